#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/storage/AtomicFile.h"
#include "tests/core/storage/TempFolder.h"


using Quillon::AtomicFile;
using Quillon::FileError;

namespace {

std::size_t EntryCount(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it) ++count;
  return count;
}

// Limits the size of files this process may write, so that a write fails part-way as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, _saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _oldHandler);
  }

 private:
  rlimit _saved{};
  void (*_oldHandler)(int);
};

}  // namespace

TEST(AtomicFile, ReplacesTheWholeFile) {
  TempFolder dir;
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "a.json", "a long first version of the file").ok());
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "a.json", "short").ok());
  EXPECT_EQ(dir.Read("a.json"), "short");
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "a.json", "").ok());
  EXPECT_EQ(dir.Read("a.json"), "");
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder dir;
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "user.json", "good content").ok());
  {
    FileSizeLimit limit(64);
    auto status = AtomicFile::Write(dir.Path() / "user.json", std::string(4096, 'x'));
    EXPECT_EQ(status.error, FileError::IoError);
  }
  EXPECT_EQ(dir.Read("user.json"), "good content");
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFile, AFailedCopyLeavesNoPartialTarget) {
  TempFolder dir;
  dir.Write("big.jpg", std::string(8192, 'j'));
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(AtomicFile::Copy(dir.Path() / "big.jpg", dir.Path() / "copy.jpg").ok());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "copy.jpg"));
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
  ASSERT_TRUE(AtomicFile::Copy(dir.Path() / "big.jpg", dir.Path() / "copy.jpg").ok());
  EXPECT_EQ(dir.Read("copy.jpg"), std::string(8192, 'j'));
}

TEST(AtomicFile, AFolderInTheWayOrAMissingFolderIsAStatus) {
  TempFolder dir;
  std::filesystem::create_directories(dir.Path() / "taken" / "inner");
  EXPECT_FALSE(AtomicFile::Write(dir.Path() / "taken", "x").ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken" / "inner"));
  EXPECT_EQ(AtomicFile::Write(dir.Path() / "missing" / "a.json", "x").error, FileError::NotFound);
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
  EXPECT_EQ(AtomicFile::Copy(dir.Path() / "nothing", dir.Path() / "b").error, FileError::NotFound);
}

// A write killed between creating its new file and the rename leaves a ".tmp-" file beside the
// target; the start-up sweep removes those, at any depth, and nothing else.
TEST(AtomicFile, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
  TempFolder dir;
  std::filesystem::create_directories(dir.Path() / "images/7");
  ASSERT_TRUE(AtomicFile::Write(dir.Path() / "user.json", "kept").ok());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Killed midway: the stream's new file is written and never committed nor removed.
    auto* stream = new AtomicFile::Stream(dir.Path() / "images/7/a.jpg");
    stream->Append("half a picture");
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::vector<std::string> kept = {"a.tmp-0123456789abcdef", ".a.tmp-0123456789abcde", ".a.tmp-0123456789ABCDEF",
                                         ".a.tmp-0123456789abcdefg", ".tmp-0123456789abcdef.json", "notes.tmp"};
  for (const auto& name : kept) std::ofstream(dir.Path() / name) << "x";
  std::ofstream(dir.Path() / ".user.json.tmp-00112233445566ff") << "half";
  EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.Path()), 2);
  EXPECT_EQ(EntryCount(dir.Path() / "images/7"), 0u);
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.Path() / name)) << name;
  EXPECT_EQ(dir.Read("user.json"), "kept");
  EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.Path() / "missing"), 0);
}
