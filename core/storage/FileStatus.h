#pragma once

#include <string>
#include <system_error>

namespace Quillon {

enum class FileError {
  None,
  NotConfigured,  // no root or no cipher was given
  InvalidPath,    // a path or name that would leave its root, or that names nothing
  NotFound,       // the file or folder does not exist
  IoError,        // the file system refused the operation
  DecodeFailed,   // a state file that is neither enciphered text nor Base64
  InvalidInput,   // nothing to write
  TooLarge,       // a state file past its kind's cap, refused without being read
};

// Outcome of a file-store operation. Messages never hold file contents.
struct FileStatus {
  FileError error = FileError::None;
  std::string message;

  bool ok() const { return error == FileError::None; }
  static FileStatus Ok() { return {}; }
  static FileStatus Failure(FileError error, std::string message) { return {error, std::move(message)}; }
  static FileStatus FromErrorCode(const std::error_code& ec, const char* what);
};

const char* ToString(FileError error);

struct TextFileResult {
  FileStatus status;
  std::string text;

  bool ok() const { return status.ok(); }
};

}  // namespace Quillon
