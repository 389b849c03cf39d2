#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

void VideoPlayer::SetClipLength(double seconds) {
  _length = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
  _time = std::min(_time, _length);
}

void VideoPlayer::Play() {
  if (_time >= _length) _time = 0.0;
  _playing = true;
}

void VideoPlayer::Pause() { _playing = false; }

void VideoPlayer::Stop() {
  _playing = false;
  _time = 0.0;
}

void VideoPlayer::Advance(double deltaSeconds) {
  if (!_playing || !(deltaSeconds > 0.0)) return;
  _time += deltaSeconds;
  if (_time < _length) return;
  if (_looping && _length > 0.0) {
    _time = std::fmod(_time, _length);
  } else {
    _time = _length;
    _playing = false;
  }
  // Last statement: the handler may destroy this player.
  if (_loopPointReached) {
    auto handler = _loopPointReached;
    handler();
  }
}

}  // namespace platform::media
