#pragma once

#include <functional>

namespace platform::media {

// A stand-in video player: it plays a clip of a given length on a clock that its owner advances
// (the frame loop, or a test) and reports when the clip reaches its end.
class VideoPlayer {
 public:
  void SetClipLength(double seconds);
  double Length() const { return _length; }
  double Time() const { return _time; }
  bool IsPlaying() const { return _playing; }
  bool IsLooping() const { return _looping; }
  void SetLooping(bool looping) { _looping = looping; }
  // Called each time playback reaches the end of the clip; the handler may destroy the player.
  void SetLoopPointReached(std::function<void()> handler) { _loopPointReached = std::move(handler); }

  void Play();
  void Pause();
  void Stop();
  void Advance(double deltaSeconds);

 private:
  double _length = 0.0;
  double _time = 0.0;
  bool _playing = false;
  bool _looping = false;
  std::function<void()> _loopPointReached;
};

}  // namespace platform::media
