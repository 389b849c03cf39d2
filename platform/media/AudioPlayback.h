#pragma once

#include <memory>

#include "platform/media/AudioOutput.h"
#include "platform/media/RecordingAudioSink.h"

namespace varko {

class Runtime;

// The runtime's audio output, moved on once a frame by the frame's real duration. Without an
// installed output (headless runs, tests) a recording sink is used.
class AudioPlayback {
 public:
  static AudioPlayback& Of(Runtime& runtime);
  // Replaces the output; voices of the previous one end with it.
  static AudioPlayback& Install(Runtime& runtime, std::unique_ptr<platform::media::AudioOutput> output);

  AudioPlayback(Runtime& runtime, std::unique_ptr<platform::media::AudioOutput> output);
  ~AudioPlayback();
  AudioPlayback(const AudioPlayback&) = delete;
  AudioPlayback& operator=(const AudioPlayback&) = delete;

  platform::media::AudioOutput& output() { return *_output; }
  // The recording sink, when that is the output.
  platform::media::RecordingAudioSink* recording() {
    return dynamic_cast<platform::media::RecordingAudioSink*>(_output.get());
  }

 private:
  Runtime& _runtime;
  std::unique_ptr<platform::media::AudioOutput> _output;
  int _hook = 0;
  int _wakeSource = 0;
};

}  // namespace varko
