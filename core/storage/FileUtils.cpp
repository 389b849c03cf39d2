/*
 * Reads and writes small text files in a folder given as a full path, building each file's path by
 * plain concatenation. Names and extensions pass IsSafeFileName before they are joined, and the
 * writers create the folder first. Replacing a file goes through AtomicFile, while appending
 * writes straight to the file.
 */
#include "core/storage/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/storage/AtomicFile.h"
#include "core/storage/StoragePath.h"

namespace Quillon {
namespace {

namespace fs = std::filesystem;

FileStatus EnsureFolder(const std::string& path) { return AtomicFile::CreateFolders(path); }

// Subfolders are not entered, and a folder that cannot be listed gives an empty result. The order
// is that of text, not of numbers: "10.txt" comes before "2.txt".
std::vector<fs::path> FilesIn(const std::string& path) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The explicit length 3 keeps the NUL in the set of refused characters; built from the bare
// literal, the string would end before it.
bool IsSafeFileName(const std::string& filename, const std::string& ext) {
  return StoragePath::IsSafeName(filename) && ext.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::vector<std::string> FileUtils::ReadFilesInPath(const std::string& path) {
  std::vector<std::string> lines;
  for (const fs::path& file : FilesIn(path)) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // A file that cannot be opened adds no line, whereas an empty file adds an empty one.
    if (!in) continue;
    std::getline(in, line);
    // The file is opened in binary mode, so a Windows line ending leaves its "\r" at the end of
    // the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

TextFileResult FileUtils::ReadFileInPath(const std::string& path, const std::string& filename, const std::string& ext) {
  if (!IsSafeFileName(filename, ext)) return {FileStatus::Failure(FileError::InvalidPath, "unsafe file name"), ""};
  fs::path file = path + filename + "." + ext;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {FileStatus::Failure(FileError::NotFound, "no such file"), ""};
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return {FileStatus::Failure(FileError::IoError, "cannot read file"), ""};
  return {FileStatus::Ok(), std::move(text)};
}

FileStatus FileUtils::WriteFilesInPath(const std::string& path, const std::string& value, const std::string& ext) {
  FileStatus folder = EnsureFolder(path);
  if (!folder.ok()) return folder;
  // The count taken before the write becomes the name: with 0.txt, 1.txt and 2.txt present, the
  // next file is 3.txt. Files of any extension are counted.
  std::string name = std::to_string(FilesIn(path).size());
  if (!IsSafeFileName(name, ext)) return FileStatus::Failure(FileError::InvalidPath, "unsafe extension");
  return AtomicFile::Write(path + name + "." + ext, value);
}

FileStatus FileUtils::WriteFileInPath(const std::string& path, const std::string& filename, const std::string& value,
                                      const std::string& ext, bool overwrite) {
  if (!IsSafeFileName(filename, ext)) return FileStatus::Failure(FileError::InvalidPath, "unsafe file name");
  FileStatus folder = EnsureFolder(path);
  if (!folder.ok()) return folder;
  std::string file = path + filename + "." + ext;
  if (overwrite) return AtomicFile::Write(file, value);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) return FileStatus::Failure(FileError::IoError, "cannot open file");
  out << value;
  // Closing flushes the buffer, so a write that fails only at that point still shows in the stream
  // state tested next.
  out.close();
  return out ? FileStatus::Ok() : FileStatus::Failure(FileError::IoError, "cannot write file");
}

// "Photo.PNG" gives ".png" and "a.tar.gz" gives ".gz". Only A to Z are lowered, so the result does
// not depend on the locale and other bytes pass unchanged.
std::string FileUtils::GetFileExtension(const std::string& filename) {
  std::size_t dot = filename.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = filename.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
  return ext;
}

}  // namespace Quillon
