#pragma once

#include "platform/media/AudioClip.h"
#include "platform/media/MediaBudget.h"
#include "platform/media/MediaStatus.h"

namespace platform::media {

struct AudioClipResult {
  MediaStatus status;
  AudioClipHandle clip;

  bool ok() const { return status.ok(); }
};

// OGG Vorbis from memory through libvorbisfile. A stream that is cut short (no end-of-stream
// page, a partial last page), has holes, or changes its channel layout midway is Corrupt. The
// length the stream states is checked against the clip limit (and reserved in the budget, when
// given) before anything is decoded; a stream that decodes longer than it states is Corrupt.
class OggVorbisDecoder {
 public:
  // Decoded samples of one clip (48 MB of floats: over two minutes of stereo at 44.1 kHz).
  static constexpr std::size_t MAX_SAMPLES = 12u << 20;

  static AudioClipResult Decode(const Bytes& data, MediaBudget* budget = nullptr);
};

}  // namespace platform::media
