#pragma once

#include <cstdint>
#include <string>

namespace varko {

// One file to fetch: where from, where to and how to store it.
struct DownloadAndSave {
  std::string url;
  std::string saveOnPath;
  // "" takes the last component of the address's path.
  std::string filename;
  // Known length in bytes; a negative length asks the server first.
  int size = 0;
  // Appended to a given filename unchanged; it carries its own ".".
  std::string extension;
  bool isTemporary = false;
  bool encode = false;
  bool isPresignedUrl = false;
  int id = 0;
  bool isQuerying = false;
  // The most bytes the file may have; a larger one fails without retry. 0 takes the
  // configuration's "limits.downloadBytes".
  int64_t maxBytes = 0;

  DownloadAndSave(std::string url, std::string saveOnPath);
  DownloadAndSave(std::string url, std::string saveOnPath, int size);
  DownloadAndSave(std::string url, std::string saveOnPath, std::string filename);
  DownloadAndSave(std::string url, std::string saveOnPath, int size, std::string filename);
  DownloadAndSave(std::string url, std::string saveOnPath, int size, std::string filename, bool encode);
  DownloadAndSave(std::string url, std::string saveOnPath, std::string filename, std::string extension);
  DownloadAndSave(std::string url, std::string saveOnPath, int size, std::string filename, std::string extension);

  bool Exists(const std::string& otherUrl) const { return otherUrl == url; }
  // The name written: filename + extension when a filename is given, else "" (the address names it).
  std::string GivenName() const { return filename.empty() ? std::string() : filename + extension; }
};

// A record of one copy: where a file came from and where it went.
struct CopyFile {
  std::string url;
  std::string originPath;
  std::string finalPath;

  CopyFile(std::string url, std::string originPath, std::string finalPath)
      : url(std::move(url)), originPath(std::move(originPath)), finalPath(std::move(finalPath)) {}
};

}  // namespace varko
