#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/media/AssetHandle.h"

namespace platform::media {

// Decoded PCM: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  AudioClip(int channels, int frequency, std::vector<float> samples);

  int Channels() const { return _channels; }
  int Frequency() const { return _frequency; }
  // Sample frames, one sample per channel each.
  std::size_t Samples() const;
  double Length() const;
  const std::vector<float>& Data() const { return _data; }
  // The name the clip was loaded under (its file name), for logs and playback records.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

 private:
  int _channels;
  int _frequency;
  std::vector<float> _data;
  std::string _name;
};

using AudioClipHandle = AssetHandle<AudioClip>;

}  // namespace platform::media
