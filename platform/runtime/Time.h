#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace varko {

// Source of real elapsed seconds: the wall clock in the shell, a virtual clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds since an arbitrary origin
};

class WallClock : public Clock {
 public:
  double Now() const override;
};

// A clock that only moves when told to, so a 10 s wait runs in microseconds.
class VirtualClock : public Clock {
 public:
  double Now() const override { return _now; }
  void Advance(double seconds) { _now += seconds; }

 private:
  double _now = 0;
};

// Frame time: scaled and unscaled time and delta, frame count, UTC now.
class Time {
 public:
  explicit Time(std::shared_ptr<Clock> clock);

  // Called by the frame loop at the start of every frame.
  void BeginFrame();

  double time() const { return _time; }
  double unscaledTime() const { return _unscaledTime; }
  double deltaTime() const { return _deltaTime; }
  double unscaledDeltaTime() const { return _unscaledDelta; }
  double realtimeSinceStartup() const { return _clock->Now() - _origin; }
  double timeScale() const { return _timeScale; }
  void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return _frameCount; }
  // Upper bound of one frame's delta, so a stall does not turn into a huge jump.
  void SetMaximumDeltaTime(double seconds) { _maxDelta = seconds; }
  std::chrono::system_clock::time_point UtcNow() const;
  // The frame loop waited without frames since the last one: the next frame's time (scaled and
  // unscaled) takes in the whole wait, so timed waits end when due, while its delta stays
  // bounded as after any stall.
  void NoteIdleGap() { _idleGap = true; }
  Clock& clock() const { return *_clock; }

 private:
  std::shared_ptr<Clock> _clock;
  double _origin = 0;
  double _lastReal = 0;
  double _time = 0;
  double _unscaledTime = 0;
  double _deltaTime = 0;
  double _unscaledDelta = 0;
  double _timeScale = 1;
  double _maxDelta = 1.0 / 3.0;
  int64_t _frameCount = 0;
  bool _idleGap = false;
  std::chrono::system_clock::time_point _utcOrigin;
};

}  // namespace varko
