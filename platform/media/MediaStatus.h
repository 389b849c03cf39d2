#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::media {

using Bytes = std::vector<std::uint8_t>;

enum class MediaError {
  None,
  NotFound,      // the file does not exist
  IoError,       // the file could not be read or written
  Unsupported,   // not a format this layer decodes
  Corrupt,       // truncated or damaged data
  TooLarge,      // dimensions or length beyond what is accepted
  NoRoom,        // fine in itself, but the media budget has no room for it now
  InvalidInput,  // arguments that cannot be encoded (empty image, bad quality)
};

struct MediaStatus {
  MediaError error = MediaError::None;
  std::string message;

  bool ok() const { return error == MediaError::None; }
  static MediaStatus Ok() { return {}; }
  static MediaStatus Failure(MediaError error, std::string message) {
    return {error, std::move(message)};
  }
};

const char* ToString(MediaError error);

struct EncodeResult {
  MediaStatus status;
  Bytes bytes;

  bool ok() const { return status.ok(); }
};

}  // namespace platform::media
