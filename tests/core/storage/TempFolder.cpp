/*
 * Creates, fills, reads and finally removes the private folder that the storage tests work in.
 */
#include "tests/core/storage/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>


TempFolder::TempFolder() {
  // mkdtemp replaces the six X characters in place, so the same string holds the real path
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "storage-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  _path = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

// A missing file reads as an empty string.
std::string TempFolder::Read(const std::filesystem::path& relative) const {
  std::ifstream in(_path / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& content) const {
  std::filesystem::create_directories((_path / relative).parent_path());
  std::ofstream(_path / relative, std::ios::binary) << content;
}
