/*
 * Drives the runtime frame by frame without a window. The input helpers hand over their events and
 * run a frame through Step, so the effect is there when they return; Run repeats frames until a
 * condition, a frame count or a time-out ends it. Step is paced by the virtual clock when there is
 * one, else by sleeping on the steady clock. Between frames an idle run sleeps on a shared flag
 * that the runtime's dispatcher sets to wake it.
 */
#include "platform/shell/HeadlessShell.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/render/UiRenderer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace varko {

HeadlessShell::HeadlessShell(Runtime& runtime, ShellOptions options)
    : _runtime(runtime), _options(std::move(options)), _trace(_options.frameTrace) {
  float scale = _options.windowScale > 0 ? _options.windowScale : 1;
  UiSystem::Of(runtime).SetScreenSize({std::round(static_cast<float>(_options.width) * scale),
                                       std::round(static_cast<float>(_options.height) * scale)});
}

void HeadlessShell::Pace() {
  // Without a frame rate the period is 0: frames run back to back and a virtual clock stands
  // still.
  double period = _options.fps > 0 ? 1.0 / _options.fps : 0;
  if (_options.virtualClock) {
    _options.virtualClock->Advance(period);
    return;
  }
  using clock = std::chrono::steady_clock;
  double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
  if (_nextFrameAt > now) std::this_thread::sleep_for(std::chrono::duration<double>(_nextFrameAt - now));
  // Counting from the planned slot keeps small oversleeps from adding up. A late frame counts from
  // now, so missed frames are not caught up in a burst: at 50 fps, with the slot at 10.00 and now
  // at 10.05, the next is 10.07.
  _nextFrameAt = std::max(now, _nextFrameAt) + period;
}

void HeadlessShell::Step() {
  Pace();
  _runtime.RunFrame();
  ++_frames;
  if (_options.afterFrame) _options.afterFrame();
}

void HeadlessShell::Steps(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool HeadlessShell::Idle(double start) {
  if (!_options.idle || _options.virtualClock || _options.maxFrames > 0) return false;
  double wait = _runtime.SecondsUntilFrame();
  // The time left shortens the wait, so an idle run times out even when no frame falls due.
  if (_options.timeoutSeconds > 0) wait = std::min(wait, start + _options.timeoutSeconds - _runtime.time().clock().Now());
  if (wait <= 0) return false;
  std::unique_lock lock(_wake->mutex);
  // Checked under the mutex, so a wake that came before the wait is not lost; it skips the wait
  // and is used up below.
  if (!_wake->woken) {
    if (std::isfinite(wait)) _wake->cv.wait_for(lock, std::chrono::duration<double>(wait), [&] { return _wake->woken; });
    else _wake->cv.wait(lock, [&] { return _wake->woken; });
  }
  _wake->woken = false;
  _waited = true;
  return true;
}

ShellResult HeadlessShell::Run() {
  ShellResult result;
  double start = _runtime.time().clock().Now();
  int64_t first = _frames;
  const bool idle = _options.idle && !_options.virtualClock && _options.maxFrames == 0;
  if (idle) {
    _wake = std::make_shared<Wake>();
    // The handler shares ownership of the wake state, so that state lives as long as either side
    // still holds it.
    _runtime.dispatcher().SetWakeHandler([wake = _wake] {
      std::lock_guard lock(wake->mutex);
      wake->woken = true;
      wake->cv.notify_one();
    });
  }
  for (;;) {
    if (Idle(start)) {
      if (_options.timeoutSeconds > 0 && _runtime.time().clock().Now() - start >= _options.timeoutSeconds) {
        result.reason = ShellExit::Timeout;
        break;
      }
      // A wake does not mean that a frame is due, so the loop asks Idle again before running one.
      continue;
    }
    if (_waited) {
      // The sleep is reported to the runtime's time as an idle gap, and clearing the slot makes
      // Pace start a new schedule from now.
      _runtime.time().NoteIdleGap();
      _nextFrameAt = 0;
      _waited = false;
    }
    _trace.Begin(_runtime.time().clock().Now(), PointerMoves(_runtime.input()));
    Step();
    _trace.End();
    // The end conditions are tested after the frame, so the frame that meets one still counts.
    // When several hold at once, the first in this order gives the reason.
    if (_options.until && _options.until()) {
      result.reason = ShellExit::Until;
      break;
    }
    if (_options.maxFrames > 0 && _frames - first >= _options.maxFrames) {
      result.reason = ShellExit::FrameLimit;
      break;
    }
    if (_options.timeoutSeconds > 0 && _runtime.time().clock().Now() - start >= _options.timeoutSeconds) {
      result.reason = ShellExit::Timeout;
      break;
    }
  }
  if (idle) _runtime.dispatcher().SetWakeHandler({});
  // Counts this run's frames alone; _frames also includes earlier steps.
  result.frames = _frames - first;
  if (!_options.screenshot.empty()) result.screenshotWritten = SaveScreenshot(_options.screenshot);
  return result;
}

void HeadlessShell::Press(Vec2 p) {
  _runtime.input().Pointer({PointerPhase::Down, p, {}});
  Step();
}

void HeadlessShell::Release(Vec2 p) {
  _runtime.input().Pointer({PointerPhase::Up, p, {}});
  Step();
}

void HeadlessShell::MoveTo(Vec2 p) {
  _runtime.input().Pointer({PointerPhase::Move, p, {}});
  Step();
}

void HeadlessShell::Tap(Vec2 p) {
  Press(p);
  Release(p);
}

bool HeadlessShell::TapObject(const std::string& path) {
  // Brings screenRect up to date first, since objects may have changed after the last frame's
  // layout.
  UiSystem::Of(_runtime).UpdateLayout();
  Object* o = _runtime.FindObject(path);
  if (!o || !o->activeInHierarchy()) return false;
  const Rect& r = o->rect().screenRect;
  Tap(Vec2{r.x + r.width / 2, r.y + r.height / 2});
  return true;
}

void HeadlessShell::Drag(Vec2 from, Vec2 to, int steps) {
  Press(from);
  // Fewer than one step counts as one. From x 0 to 100 in 4 steps the moves go to 25, 50, 75 and
  // 100; with press and release that makes 6 frames.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  Release(to);
}

void HeadlessShell::Type(const std::string& text) {
  _runtime.input().Text(text);
  Step();
}

void HeadlessShell::Backspace(int count) {
  // All the deletions go into a single frame.
  for (int i = 0; i < count; ++i) _runtime.input().KeyBackspace();
  Step();
}

void HeadlessShell::Enter() {
  _runtime.input().KeyEnter();
  Step();
}

void HeadlessShell::Back() {
  _runtime.input().PressBack();
  Step();
}

UiRenderer& HeadlessShell::renderer() {
  if (!_renderer) {
    _renderer = &UiRenderer::OfOrInstall(_runtime, RenderOptions{_options.spritesFolder, false, Color::Black()});
  }
  return *_renderer;
}

bool HeadlessShell::SaveScreenshot(const std::filesystem::path& path) { return renderer().SaveSnapshot(path); }

}  // namespace varko
