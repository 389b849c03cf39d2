/*
 * Stores interleaved samples and derives frame count and duration from them.
 */
#include "platform/media/AudioClip.h"

namespace platform::media {

AudioClip::AudioClip(int channels, int frequency, std::vector<float> samples)
    : _channels(channels), _frequency(frequency), _data(std::move(samples)) {}

std::size_t AudioClip::Samples() const {
  return _channels > 0 ? _data.size() / static_cast<std::size_t>(_channels) : 0;
}

// 96000 stereo samples at 48000 Hz are 48000 frames, so 1 second.
double AudioClip::Length() const {
  return _frequency > 0 ? static_cast<double>(Samples()) / _frequency : 0.0;
}

}  // namespace platform::media
