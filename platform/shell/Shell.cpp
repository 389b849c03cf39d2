/*
 * Drives the runtime frame by frame, either through HeadlessShell or in a window and sound device
 * supplied by the desktop module. Each pass of the windowed loop pumps events into the runtime's
 * input, runs a frame when one is due and presents the renderer's pixels if a new drawing was
 * made. A setup failure returns early with the error set. Once the loop runs, every end goes
 * through a break with the reason set, so the teardown below it is shared.
 */
#include "platform/shell/Shell.h"

#include "platform/device/Device.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/gestures/GestureSystem.h"
#include "platform/media/AudioPlayback.h"
#include "platform/media/RecordingAudioSink.h"
#include "platform/render/UiRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/shell/FrameTrace.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/ui/UiSystem.h"

namespace varko {

ShellResult RunHeadless(Runtime& runtime, const ShellOptions& options) { return HeadlessShell(runtime, options).Run(); }

ShellResult RunWindowed(Runtime& runtime, const ShellOptions& options) {
  ShellResult result;
  const DesktopModule* desktop = LoadDesktopModule(result.error);
  if (!desktop) {
    result.reason = ShellExit::Failed;
    return result;
  }
  float scale = options.windowScale > 0 ? options.windowScale : 1;
  // Rounded and kept to at least one unit: 450 x 800 at scale 1.5 opens as 675 x 1200.
  int w = std::max(1, static_cast<int>(std::lround(options.width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(options.height * scale)));
  auto window = desktop->openWindow(options.title, w, h, result.error);
  if (!window) {
    result.reason = ShellExit::Failed;
    return result;
  }
  // Holds a raw pointer to the window, so it has to be cleared before the window is destroyed on
  // return.
  runtime.device().SetBringToFront([w = window.get()] { w->Raise(); });
  auto& ui = UiSystem::Of(runtime);
  UiRenderer& renderer = UiRenderer::Install(runtime, RenderOptions{options.spritesFolder, true, Color::Black()});
  std::string soundError;
  if (auto sound = desktop->openAudio(soundError)) {
    AudioPlayback::Install(runtime, std::move(sound));
  } else {
    Log::Warning("no sound device, clips play silently: " + soundError);
    AudioPlayback::Install(runtime, std::make_unique<platform::media::RecordingAudioSink>());
  }
  FrameTrace trace(options.frameTrace);
  // An action posted from another thread wakes the waiting loop.
  if (options.idle) runtime.dispatcher().SetWakeHandler(window->Waker());
  using clock = std::chrono::steady_clock;
  auto period = std::chrono::duration<double>(options.fps > 0 ? 1.0 / options.fps : 0);
  auto next = clock::now();
  double start = runtime.time().clock().Now();
  uint64_t shown = 0;
  // Survives the `continue` below, so a wait made in an earlier pass is still known when a frame
  // finally runs.
  bool waited = false;
  for (;;) {
    ScreenOrientation o = runtime.device().screenOrientation();
    window->TurnTo(o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight);
    ui.SetScreenSize(window->drawableSize());
    double wait = 0;
    if (options.idle) {
      wait = runtime.SecondsUntilFrame();
      // Waits no longer than the time left: with 5 seconds allowed and 4.8 gone, at most 0.2. Past
      // the limit this is negative, hence the max with zero in Pump.
      if (options.timeoutSeconds > 0) wait = std::min(wait, start + options.timeoutSeconds - runtime.time().clock().Now());
      waited = waited || wait > 0;
    }
    DesktopWindow::Events events = window->Pump(runtime.input(), std::max(0.0, wait));
    if (events.pause != 0) runtime.device().ReportApplicationPause(events.pause > 0);
    // A window uncovered or resized shows the last frame again; it is not drawn anew.
    if (events.exposed) window->Present(renderer.pixels(), renderer.width(), renderer.height(), renderer.stride());
    if (events.any) runtime.RequestFrame();
    // Ctrl held turns a mouse drag into a two-finger pinch for the gesture recognisers.
    if (auto* gestures = GestureSystem::Find(runtime)) gestures->SetPinchModifier(events.ctrl);
    if (events.closed) {
      result.reason = ShellExit::Closed;
      break;
    }
    // Checked before the frame too, since an idle pass with no frame due never reaches the check
    // further down.
    if (options.timeoutSeconds > 0 && runtime.time().clock().Now() - start >= options.timeoutSeconds) {
      result.reason = ShellExit::Timeout;
      break;
    }
    if (options.idle && runtime.SecondsUntilFrame() > 0) continue;
    // After a wait the old deadline lies in the past; restarting it from now keeps the first frame
    // paced like the others.
    if (waited) {
      runtime.time().NoteIdleGap();
      next = clock::now();
      waited = false;
    }
    trace.Begin(runtime.time().clock().Now(), PointerMoves(runtime.input()));
    runtime.RunFrame();
    ++result.frames;
    if (renderer.drawings() != shown) {
      window->Present(renderer.pixels(), renderer.width(), renderer.height(), renderer.stride());
      shown = renderer.drawings();
    }
    trace.End();
    if (options.afterFrame) options.afterFrame();
    if (options.until && options.until()) {
      result.reason = ShellExit::Until;
      break;
    }
    if (options.maxFrames > 0 && result.frames >= options.maxFrames) {
      result.reason = ShellExit::FrameLimit;
      break;
    }
    if (options.timeoutSeconds > 0 && runtime.time().clock().Now() - start >= options.timeoutSeconds) {
      result.reason = ShellExit::Timeout;
      break;
    }
    // The deadline advances by whole periods, so a late wake-up shortens the next sleep. At 60 fps
    // a 10 ms frame sleeps about 6.7 ms; a frame that overruns moves the deadline to now, which
    // avoids a burst of catch-up frames.
    next += std::chrono::duration_cast<clock::duration>(period);
    auto now = clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  if (options.idle) runtime.dispatcher().SetWakeHandler({});
  runtime.device().SetBringToFront({});
  if (!options.screenshot.empty()) result.screenshotWritten = renderer.SaveSnapshot(options.screenshot);
  // The sound device closes with the window; anything played later is only recorded.
  AudioPlayback::Install(runtime, std::make_unique<platform::media::RecordingAudioSink>());
  return result;
}

}  // namespace varko
