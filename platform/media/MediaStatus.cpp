/*
 * Maps each MediaError to a fixed English text with static lifetime.
 */
#include "platform/media/MediaStatus.h"

namespace platform::media {

const char* ToString(MediaError error) {
  switch (error) {
    case MediaError::None: return "ok";
    case MediaError::NotFound: return "not found";
    case MediaError::IoError: return "i/o error";
    case MediaError::Unsupported: return "unsupported format";
    case MediaError::Corrupt: return "corrupt data";
    case MediaError::TooLarge: return "too large";
    case MediaError::NoRoom: return "no room in the media budget";
    case MediaError::InvalidInput: return "invalid input";
  }
  // Reached only by values outside the enumerators; leaving out a default case lets compilers warn
  // about an unhandled one.
  return "unknown";
}

}  // namespace platform::media
