/*
 * Checks how FileManager removes, lists, copies and moves entries below its roots. The tests plant
 * files straight on the disk, call the manager, then compare both the returned status and what is
 * left on the disk. Two rules recur: removing something that is already gone succeeds, and a copy
 * or move onto an existing file succeeds without touching it.
 */
#include "tests/core/storage/FileManagerFixture.h"

using namespace varko;

using Quillon::FileError;

TEST_F(FileManagerTest, RemoveFolderWithEmptyPathEmptiesOnlyItsOwnRoot) {
  WriteDocument("a/b/c.txt", "1");
  WriteDocument("top.txt", "2");
  _folder.Write("cache/kept.jpg", "3");
  _folder.Write("beside.txt", "4");
  // An empty path means the documents root itself: its content goes but the folder stays, and the
  // sibling cache root and the file beside both roots must survive.
  ASSERT_TRUE(_files.RemoveFolder("").ok());
  EXPECT_TRUE(std::filesystem::is_directory(Documents()));
  EXPECT_EQ(EntriesUnder(Documents()), 0u);
  EXPECT_EQ(_folder.Read("cache/kept.jpg"), "3");
  EXPECT_EQ(_folder.Read("beside.txt"), "4");
}

TEST_F(FileManagerTest, RemoveFolderRefusesUnsafeRoots) {
  for (const char* root : {"", "/", "relative/docs"}) {
    FileManager files;
    // Both roots get the same value, so whichever one a call picks, it meets the refused root.
    files.SetRoots(root, root);
    EXPECT_FALSE(files.RemoveFolder("").ok()) << root;
    EXPECT_FALSE(files.RemoveFolder("", true).ok()) << root;
  }
  WriteDocument("keep.txt", "1");
  EXPECT_EQ(_files.RemoveFolder("..").error, FileError::InvalidPath);
  // This names a folder that does exist, so the error comes from the path rule and not from a
  // missing target.
  EXPECT_EQ(_files.RemoveFolder("../cache").error, FileError::InvalidPath);
  EXPECT_EQ(ReadDocument("keep.txt"), "1");
}

TEST_F(FileManagerTest, RemoveFolderWithAPathRemovesThatFolder) {
  WriteDocument("images/5/a.jpg", "1");
  WriteDocument("images/6/b.jpg", "2");
  ASSERT_TRUE(_files.RemoveFolder("images/5").ok());
  EXPECT_FALSE(std::filesystem::exists(Documents() / "images/5"));
  EXPECT_EQ(ReadDocument("images/6/b.jpg"), "2");
  EXPECT_TRUE(_files.RemoveFolder("images/absent").ok());
}

TEST_F(FileManagerTest, RemoveOnlyFilesAndOnlyFolders) {
  WriteDocument("x/top.txt", "1");
  WriteDocument("x/sub/deep.txt", "2");
  ASSERT_TRUE(_files.RemoveOnlyFiles("x").ok());
  EXPECT_TRUE(std::filesystem::is_directory(Documents() / "x/sub"));
  // Of the three entries only the folder sub is left: deep.txt went too, so files are removed at
  // every depth while folders stay.
  EXPECT_EQ(EntriesUnder(Documents() / "x"), 1u);

  WriteDocument("y/top.txt", "1");
  WriteDocument("y/sub/deep.txt", "2");
  ASSERT_TRUE(_files.RemoveOnlyFolders("y").ok());
  EXPECT_EQ(ReadDocument("y/top.txt"), "1");
  // The one entry left is top.txt; sub was removed together with the file in it.
  EXPECT_EQ(EntriesUnder(Documents() / "y"), 1u);
}

TEST_F(FileManagerTest, ListFilesWalksSubfolders) {
  WriteDocument("l/a.txt", "12");
  WriteDocument("l/s/b.txt", "345");
  auto listed = _files.ListFiles("l");
  ASSERT_TRUE(listed.status.ok());
  ASSERT_EQ(listed.files.size(), 2u);
  // The expected order puts the folder's own file before the one in its subfolder. Names come
  // without the subfolder part, and sizes are bytes: "345" gives 3.
  EXPECT_EQ(listed.files[0].name, "a.txt");
  EXPECT_EQ(listed.files[0].size, 2u);
  EXPECT_EQ(listed.files[1].name, "b.txt");
  EXPECT_EQ(listed.files[1].size, 3u);
  EXPECT_EQ(_files.FileContentLength("l/s/b.txt").size, 3u);
  EXPECT_FALSE(_files.FileContentLength("l/none").status.ok());
  EXPECT_TRUE(_files.ListFiles("absent").files.empty());
}

TEST_F(FileManagerTest, CopyNeverOverwritesAndDoesNotNeedTheSourceThen) {
  WriteDocument("src.jpg", "source");
  WriteDocument("dst/existing.jpg", "kept");
  ASSERT_TRUE(_files.CopyFile("src.jpg", "dst/existing.jpg").ok());
  EXPECT_EQ(ReadDocument("dst/existing.jpg"), "kept");
  // An existing target settles the call before the source matters, so repeating a copy succeeds
  // even when the source is gone.
  EXPECT_TRUE(_files.CopyFile("no-such-source.jpg", "dst/existing.jpg").ok());
  EXPECT_TRUE(_files.CopyExternalFile("/no/such/picture.jpg", "dst/existing.jpg").ok());
  EXPECT_EQ(ReadDocument("dst/existing.jpg"), "kept");

  ASSERT_TRUE(_files.CopyFile("src.jpg", "new/folder/copy.jpg").ok());
  EXPECT_EQ(ReadDocument("new/folder/copy.jpg"), "source");
  _folder.Write("gallery/picked.jpg", "picked");
  ASSERT_TRUE(_files.CopyExternalFile(_folder.Path() / "gallery/picked.jpg", "images/1/picked.jpg").ok());
  EXPECT_EQ(ReadDocument("images/1/picked.jpg"), "picked");
  // Without a target in place the source is needed, and the failed copy must not leave an empty
  // other.jpg behind.
  EXPECT_EQ(_files.CopyFile("missing.jpg", "other.jpg").error, FileError::NotFound);
  EXPECT_FALSE(std::filesystem::exists(Documents() / "other.jpg"));
  EXPECT_FALSE(_files.CopyExternalFile("relative.jpg", "x.jpg").ok());
}

TEST_F(FileManagerTest, MoveFileCreatesTheTargetFolderAndNeverReplaces) {
  WriteDocument("a.jpg", "a");
  WriteDocument("b.jpg", "b");
  ASSERT_TRUE(_files.MoveFile("a.jpg", "moved/a.jpg").ok());
  EXPECT_EQ(ReadDocument("moved/a.jpg"), "a");
  EXPECT_FALSE(_files.HasFile("a.jpg"));
  // Success here does not mean that the file moved: with the target taken, both files stay as they
  // were.
  ASSERT_TRUE(_files.MoveFile("b.jpg", "moved/a.jpg").ok());
  EXPECT_EQ(ReadDocument("moved/a.jpg"), "a");
  EXPECT_EQ(ReadDocument("b.jpg"), "b");
  EXPECT_FALSE(_files.MoveFile("b.jpg", "../escaped.jpg").ok());
}

TEST_F(FileManagerTest, RemoveFileAndFolderHelpers) {
  WriteDocument("r/x.txt", "1");
  ASSERT_TRUE(_files.RemoveFile("r/x.txt").ok());
  EXPECT_FALSE(_files.HasFile("r/x.txt"));
  // A file that is already gone counts as removed, while a folder or an empty name is refused, so
  // this call cannot take away a folder.
  EXPECT_TRUE(_files.RemoveFile("r/x.txt").ok());
  EXPECT_FALSE(_files.RemoveFile("r").ok());
  EXPECT_FALSE(_files.RemoveFile("").ok());
  EXPECT_TRUE(std::filesystem::is_directory(Documents() / "r"));

  ASSERT_TRUE(_files.CheckDirectory("c/d", true).ok());
  EXPECT_TRUE(std::filesystem::is_directory(Cache() / "c/d"));
  // Takes a full path that ends in a file name and creates the folders above that file.
  ASSERT_TRUE(_files.CheckPathfileHasFolder(Cache() / "e/f/file.bin").ok());
  EXPECT_TRUE(std::filesystem::is_directory(Cache() / "e/f"));
  EXPECT_EQ(FileManager::GetFilename("vehicles/7/cell/pic.jpg"), "pic.jpg");
  EXPECT_EQ(FileManager::GetFilename("pic.jpg"), "pic.jpg");
}
