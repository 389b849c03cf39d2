/*
 * Gives each test its own FileManager whose documents and cache roots are sibling folders inside
 * one temporary folder, so a test can plant files and check the disk without going through the
 * manager.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/storage/FileManager.h"
#include "core/storage/SerializeUtility.h"
#include "tests/core/storage/TempFolder.h"

using namespace varko;

// A file store over two fresh roots, with the documented test cipher.
class FileManagerTest : public ::testing::Test {
 protected:
  FileManagerTest() {
    std::filesystem::create_directories(_folder.Path() / "documents");
    std::filesystem::create_directories(_folder.Path() / "cache");
    // One root ends in a slash and the other does not, so both spellings must work.
    _files.SetRoots((_folder.Path() / "documents").string() + "/", (_folder.Path() / "cache").string());
    _files.SetSecurity(Quillon::Utils::SecurityUtils("correct horse battery staple", "0123456789abc"));
  }

  std::filesystem::path Documents() const { return _folder.Path() / "documents"; }
  std::filesystem::path Cache() const { return _folder.Path() / "cache"; }
  std::string ReadDocument(const std::string& relative) const { return _folder.Read("documents/" + relative); }
  void WriteDocument(const std::string& relative, const std::string& content) const {
    _folder.Write("documents/" + relative, content);
  }
  // Counts files and folders alike at every depth: a folder holding sub/deep.txt gives 2.
  std::size_t EntriesUnder(const std::filesystem::path& folder) const {
    std::size_t n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      ++n;
    }
    return n;
  }

  // Declared before _files, so the folder is made first and removed last.
  TempFolder _folder;
  FileManager _files;
};
