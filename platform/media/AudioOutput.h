#pragma once

#include <cstdint>

#include "platform/media/AudioClip.h"
#include "platform/media/MediaStatus.h"

namespace platform::media {

using VoiceId = std::uint64_t;

struct PlayResult {
  MediaStatus status;
  VoiceId voice = 0;  // 0 when nothing plays
  bool ok() const { return status.ok(); }
};

// Where clips are played: the sound device in the window, a recording sink headless. Main thread
// only; Update runs once a frame with the frame's real duration.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts a clip from its beginning. An empty or destroyed clip handle plays nothing.
  virtual PlayResult Play(const AudioClipHandle& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // False once the voice was stopped, its clip was destroyed, or a clip that does not loop has
  // played for its whole length.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void Update(double seconds) = 0;
  // Whether some voice still needs Update to move it on (an idle frame loop keeps its frames).
  virtual bool Busy() const { return false; }
};

}  // namespace platform::media
