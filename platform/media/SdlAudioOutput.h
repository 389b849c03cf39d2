#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioOutput.h"

namespace platform::media {

// The sound device through SDL2. The main thread mixes the voices a little ahead of the device
// each Update and queues the samples (SDL_QueueAudio), so no callback thread touches the voices.
// Clips of any rate and channel count are resampled linearly to the device's stereo float stream.
class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr int FREQUENCY = 48000;
  static constexpr double AHEAD_SECONDS = 0.08;

  // Empty, with `error` set, when there is no sound device.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  PlayResult Play(const AudioClipHandle& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(double seconds) override;
  bool Busy() const override { return !_voices.empty(); }

 private:
  SdlAudioOutput() = default;
  struct Voice {
    VoiceId id;
    AudioClipHandle clip;
    float volume;
    bool loop;
    double position = 0;       // in clip sample frames
    bool mixedOut = false;     // every sample has been queued
    std::uint64_t endFrame = 0;  // device frame after its last sample
  };
  std::uint64_t PlayedFrames() const;
  void Mix(std::size_t frames);

  std::uint32_t _device = 0;
  bool _subsystem = false;
  std::vector<Voice> _voices;
  std::vector<float> _buffer;
  std::uint64_t _mixedFrames = 0;
  VoiceId _next = 1;
};

}  // namespace platform::media
