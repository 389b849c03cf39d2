/*
 * Turns system error codes into file statuses and names each FileError for messages.
 */
#include "core/storage/FileStatus.h"

namespace Quillon {

FileStatus FileStatus::FromErrorCode(const std::error_code& ec, const char* what) {
  // Comparing with std::errc matches by meaning, so a platform's own code for a missing file also
  // becomes NotFound; other codes become IoError.
  FileError error = ec == std::errc::no_such_file_or_directory ? FileError::NotFound : FileError::IoError;
  return Failure(error, std::string(what) + ": " + ec.message());
}

const char* ToString(FileError error) {
  switch (error) {
    case FileError::None: return "ok";
    case FileError::NotConfigured: return "not configured";
    case FileError::InvalidPath: return "invalid path";
    case FileError::NotFound: return "not found";
    case FileError::IoError: return "i/o error";
    case FileError::DecodeFailed: return "cannot decode";
    case FileError::InvalidInput: return "invalid input";
    case FileError::TooLarge: return "too large";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace Quillon
