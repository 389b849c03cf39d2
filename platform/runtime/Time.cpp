/*
 * Derives frame times from a clock that counts real seconds; UtcNow adds the clock's elapsed time
 * to the UTC read once at construction, so it follows a virtual clock too.
 */
#include "platform/runtime/Time.h"

#include <algorithm>

namespace varko {

double WallClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Time::Time(std::shared_ptr<Clock> clock)
    : _clock(std::move(clock)), _utcOrigin(std::chrono::system_clock::now()) {
  _origin = _clock->Now();
  _lastReal = _origin;
}

void Time::BeginFrame() {
  double now = _clock->Now();
  double real = now - _lastReal;
  _lastReal = now;
  if (_frameCount == 0) real = 0;
  _unscaledDelta = std::clamp(real, 0.0, _maxDelta);
  _deltaTime = _unscaledDelta * _timeScale;
  _unscaledTime += _unscaledDelta;
  _time += _deltaTime;
  // Adds back what the clamp cut off: after a 2 s idle gap at scale 1, the delta is 1/3 by default
  // but both times advance by 2.
  if (_idleGap && real > _unscaledDelta) {
    _unscaledTime += real - _unscaledDelta;
    _time += (real - _unscaledDelta) * _timeScale;
  }
  _idleGap = false;
  ++_frameCount;
}

std::chrono::system_clock::time_point Time::UtcNow() const {
  auto elapsed = std::chrono::duration<double>(_clock->Now() - _origin);
  return _utcOrigin + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

}  // namespace varko
