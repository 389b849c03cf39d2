#pragma once

#include <string>
#include <vector>

#include "core/storage/FileStatus.h"

namespace Quillon {

// Plain text-file operations on full folder paths; the folder is joined by concatenation, so it
// must end with "/". File names must be single safe names.
class FileUtils {
 public:
  // The first line of every file directly in the folder, in name order; empty when the folder is
  // missing.
  static std::vector<std::string> ReadFilesInPath(const std::string& path);
  // The whole text of path + filename + "." + ext; "" with NotFound when missing.
  static TextFileResult ReadFileInPath(const std::string& path, const std::string& filename, const std::string& ext);
  // Writes `value` to path + N + "." + ext, N being the number of files in the folder before.
  static FileStatus WriteFilesInPath(const std::string& path, const std::string& value, const std::string& ext);
  // Replaces the file when `overwrite`, else appends to it.
  static FileStatus WriteFileInPath(const std::string& path, const std::string& filename, const std::string& value,
                                    const std::string& ext, bool overwrite);
  // From the last "." on, dot included, lower case; "" when the name has no dot.
  static std::string GetFileExtension(const std::string& filename);
};

}  // namespace Quillon
