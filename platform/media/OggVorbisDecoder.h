#pragma once

#include "platform/media/AudioClip.h"
#include "platform/media/MediaStatus.h"

namespace platform::media {

struct AudioClipResult {
  MediaStatus status;
  AudioClipHandle clip;

  bool ok() const { return status.ok(); }
};

// OGG Vorbis from memory through libvorbisfile. A stream that is cut short (no end-of-stream
// page, a partial last page), has holes, or changes its channel layout midway is Corrupt.
class OggVorbisDecoder {
 public:
  static constexpr std::size_t MAX_SAMPLES = 64u << 20;

  static AudioClipResult Decode(const Bytes& data);
};

}  // namespace platform::media
