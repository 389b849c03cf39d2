#pragma once

#include <string>
#include <vector>

#include "platform/media/AudioOutput.h"

namespace platform::media {

// A headless output: nothing is heard, every clip played is recorded in order, and a clip ends
// once its length has passed on the clock that Update moves (the virtual clock in tests).
class RecordingAudioSink : public AudioOutput {
 public:
  struct Record {
    VoiceId voice = 0;
    std::string name;
    AudioClipHandle clip;   // held while it plays, so ended clips are not kept alive
    double length = 0;      // seconds
    double startedAt = 0;   // on the sink's clock
    double endedAt = -1;    // when it stopped or ran out; -1 while playing
    bool loop = false;
    bool stopped = false;   // ended by Stop rather than by reaching its end
    float volume = 1;
  };

  PlayResult Play(const AudioClipHandle& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(double seconds) override;

  double Now() const { return _now; }
  // Every clip started, in the order started.
  const std::vector<Record>& Played() const { return _played; }
  std::vector<std::string> PlayedNames() const;
  // The records still playing.
  std::vector<const Record*> Playing() const;
  // A clip that runs out needs time to pass; a looping one never ends by itself.
  bool Busy() const override {
    for (const Record* r : Playing())
      if (!r->loop) return true;
    return false;
  }

 private:
  Record* Find(VoiceId voice);
  const Record* Find(VoiceId voice) const;
  std::vector<Record> _played;
  double _now = 0;
  VoiceId _next = 1;
};

}  // namespace platform::media
