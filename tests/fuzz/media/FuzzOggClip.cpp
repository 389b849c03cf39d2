#include <cstddef>
#include <cstdint>

#include "platform/media/OggVorbisDecoder.h"

using namespace platform::media;

// OGG Vorbis clips from outside, read as the narration clips are: against a budget, the stated
// length checked before anything is decoded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MediaBudget budget(4u << 20);
  const AudioClipResult result = OggVorbisDecoder::Decode(Bytes(data, data + size), &budget);
  if (result.ok()) {
    const AudioClip& clip = *result.clip;
    if (clip.Channels() <= 0 || clip.Frequency() <= 0) __builtin_trap();
    if (budget.Used() < clip.Data().size() * sizeof(float)) __builtin_trap();
  } else if (budget.Used() != 0) {
    __builtin_trap();
  }
  return 0;
}
