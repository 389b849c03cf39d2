#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::string Read(const std::filesystem::path& relative) const;
  void Write(const std::filesystem::path& relative, const std::string& content) const;

 private:
  std::filesystem::path _path;
};
