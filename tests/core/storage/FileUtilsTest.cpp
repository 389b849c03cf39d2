/*
 * Checks the FileUtils helpers, which take a full folder path from the caller instead of a
 * configured root. The tests cover numbered files, replacing and appending, refused names, and how
 * an extension is read.
 */
#include <gtest/gtest.h>

#include "core/storage/FileUtils.h"
#include "tests/core/storage/TempFolder.h"


using Quillon::FileError;
using Quillon::FileUtils;

TEST(FileUtils, WritesNumberedFilesAndReadsTheirFirstLines) {
  TempFolder dir;
  std::string folder = (dir.Path() / "log").string() + "/";
  EXPECT_TRUE(FileUtils::ReadFilesInPath(folder).empty());
  // The folder does not exist yet and is created by this write. Files are named by the next
  // number: 0.txt, then 1.txt.
  ASSERT_TRUE(FileUtils::WriteFilesInPath(folder, "first\nsecond line", "txt").ok());
  ASSERT_TRUE(FileUtils::WriteFilesInPath(folder, "another", "txt").ok());
  EXPECT_EQ(dir.Read("log/0.txt"), "first\nsecond line");
  EXPECT_EQ(dir.Read("log/1.txt"), "another");
  // Only the first line of each file comes back, in number order, so "second line" is left out.
  EXPECT_EQ(FileUtils::ReadFilesInPath(folder), (std::vector<std::string>{"first", "another"}));
}

TEST(FileUtils, WriteFileInPathReplacesOrAppends) {
  TempFolder dir;
  std::string folder = dir.Path().string() + "/notes/";
  ASSERT_TRUE(FileUtils::WriteFileInPath(folder, "a", "one", "txt", true).ok());
  // The last flag chooses between replacing (true) and appending (false); nothing is put between
  // the parts, hence "onetwo".
  ASSERT_TRUE(FileUtils::WriteFileInPath(folder, "a", "two", "txt", false).ok());
  EXPECT_EQ(FileUtils::ReadFileInPath(folder, "a", "txt").text, "onetwo");
  ASSERT_TRUE(FileUtils::WriteFileInPath(folder, "a", "three", "txt", true).ok());
  EXPECT_EQ(FileUtils::ReadFileInPath(folder, "a", "txt").text, "three");
  auto missing = FileUtils::ReadFileInPath(folder, "b", "txt");
  EXPECT_EQ(missing.text, "");
  EXPECT_EQ(missing.status.error, FileError::NotFound);
}

TEST(FileUtils, RefusesNamesThatLeaveTheFolder) {
  TempFolder dir;
  std::string folder = dir.Path().string() + "/inner/";
  // Even a/b, which would stay inside the folder, is refused: a name must be a single part.
  for (const char* bad : {"../escape", "..", "a/b", "a\\b", ""}) {
    EXPECT_EQ(FileUtils::WriteFileInPath(folder, bad, "x", "txt", true).error, FileError::InvalidPath) << bad;
    EXPECT_EQ(FileUtils::ReadFileInPath(folder, bad, "txt").status.error, FileError::InvalidPath) << bad;
  }
  // The extension is checked as well, since it becomes part of the path.
  EXPECT_EQ(FileUtils::WriteFileInPath(folder, "a", "x", "/../../x", true).error, FileError::InvalidPath);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.txt"));
}

TEST(FileUtils, FileExtension) {
  struct Case {
    const char* name;
    const char* ext;
  } cases[] = {{"pic.JPG", ".jpg"}, {"a.tar.Gz", ".gz"}, {"noext", ""}, {".hidden", ".hidden"}, {"end.", "."}};
  // The extension runs from the last dot, in lower case and with the dot. A leading dot counts
  // too, unlike in std::filesystem, so .hidden is all extension.
  for (const Case& c : cases) EXPECT_EQ(FileUtils::GetFileExtension(c.name), c.ext) << c.name;
}
