#include "platform/shell/Shell.h"

#include "platform/device/Device.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/gestures/GestureSystem.h"
#include "platform/media/AudioPlayback.h"
#include "platform/media/RecordingAudioSink.h"
#include "platform/render/UiRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/shell/SdlInput.h"
#include "platform/shell/SdlWindow.h"
#include "platform/ui/UiSystem.h"

namespace varko {

ShellResult RunHeadless(Runtime& runtime, const ShellOptions& options) { return HeadlessShell(runtime, options).Run(); }

ShellResult RunWindowed(Runtime& runtime, const ShellOptions& options) {
  ShellResult result;
  float scale = options.windowScale > 0 ? options.windowScale : 1;
  int w = std::max(1, static_cast<int>(std::lround(options.width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(options.height * scale)));
  auto window = SdlWindow::Open(options.title, w, h, result.error);
  if (!window) {
    result.reason = ShellExit::Failed;
    return result;
  }
  auto& ui = UiSystem::Of(runtime);
  UiRenderer& renderer = UiRenderer::Install(runtime, RenderOptions{options.spritesFolder, true, Color::Black()});
  AudioPlayback::InstallDevice(runtime);
  SdlInputMapper mapper;
  using clock = std::chrono::steady_clock;
  auto period = std::chrono::duration<double>(options.fps > 0 ? 1.0 / options.fps : 0);
  auto next = clock::now();
  double start = runtime.time().clock().Now();
  bool open = true;
  while (open) {
    ScreenOrientation o = runtime.device().screenOrientation();
    window->TurnTo(o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight);
    ui.SetScreenSize(window->drawableSize());
    float ratio = window->pixelRatio();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        runtime.device().ReportApplicationPause(true);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
        runtime.device().ReportApplicationPause(false);
      if (!mapper.Translate(e, runtime.input(), ratio)) open = false;
    }
    // Ctrl held turns a mouse drag into a two-finger pinch for the gesture recognisers.
    if (auto* gestures = GestureSystem::Find(runtime)) gestures->SetPinchModifier((SDL_GetModState() & KMOD_CTRL) != 0);
    if (!open) {
      result.reason = ShellExit::Closed;
      break;
    }
    runtime.RunFrame();
    ++result.frames;
    window->Present(renderer.pixels(), renderer.width(), renderer.height(), renderer.stride());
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
    next += std::chrono::duration_cast<clock::duration>(period);
    auto now = clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  if (!options.screenshot.empty()) result.screenshotWritten = renderer.SaveSnapshot(options.screenshot);
  // The sound device closes with the window; anything played later is only recorded.
  AudioPlayback::Install(runtime, std::make_unique<platform::media::RecordingAudioSink>());
  return result;
}

}  // namespace varko
