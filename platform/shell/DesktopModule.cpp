// The desktop module: the SDL2 window, input and sound device behind DesktopModule, built as
// libvarko-desktop.so and loaded by the first run that opens a window.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/media/SdlAudioOutput.h"
#include "platform/runtime/Input.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/SdlInput.h"
#include "platform/shell/SdlWindow.h"

namespace varko {

namespace {

// Joins the SDL window and the input mapper; window changes, input and wakes all arrive through
// the one SDL queue that Pump drains.
class SdlDesktopWindow : public DesktopWindow {
 public:
  explicit SdlDesktopWindow(std::unique_ptr<SdlWindow> window) : _window(std::move(window)) {
    // An event type of its own lets Waker end a wait in Pump. SDL returns (Uint32)-1 when no type
    // is left, and the waker then does nothing.
    _wakeEvent = SDL_RegisterEvents(1);
  }
  void Present(const unsigned char* pixels, int width, int height, int stride) override {
    _window->Present(pixels, width, height, stride);
  }
  Vec2 drawableSize() const override { return _window->drawableSize(); }
  void TurnTo(bool landscape) override { _window->TurnTo(landscape); }
  void Raise() override { _window->Raise(); }

  Events Pump(Input& input, double waitSeconds) override {
    Events out;
    const float ratio = _window->pixelRatio();
    const auto take = [&](const SDL_Event& e) {
      out.any = true;
      if (e.type == _wakeEvent) return;
      if (e.type == SDL_WINDOWEVENT) {
        // When one pump takes in both a minimise and a restore, the later event decides.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.pause = 1;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.pause = -1;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.exposed = true;
      }
      // Window events reach the mapper too, since it is what recognises the window's close event.
      // Later events in the same pump do not reset the flag.
      if (!_mapper.Translate(e, input, ratio)) out.closed = true;
    };
    SDL_Event e;
    // Rounding up turns 0.0004 s into 1 ms, not a 0 that would return at once. A finite wait is
    // capped at an hour, so a longer one can end with no event; infinity becomes -1, a wait
    // without limit. The wait takes one event at most, and the loop after it drains the rest
    // without blocking.
    if (waitSeconds > 0) {
      // Nothing to do until an event or the next timed task: the process sleeps in the wait.
      const int ms = std::isfinite(waitSeconds) ? static_cast<int>(std::min(std::ceil(waitSeconds * 1000), 3600000.0)) : -1;
      if (ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, ms)) take(e);
    }
    while (SDL_PollEvent(&e)) take(e);
    // Read after the queue is drained, so the state includes the key events just taken in.
    out.ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
    return out;
  }

  std::function<void()> Waker() override {
    const Uint32 type = _wakeEvent;
    // Copies the event type instead of holding this, so the callback does not touch the window
    // object.
    return [type] {
      if (type == static_cast<Uint32>(-1)) return;
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    };
  }

 private:
  std::unique_ptr<SdlWindow> _window;
  SdlInputMapper _mapper;
  Uint32 _wakeEvent = 0;
};

std::unique_ptr<DesktopWindow> OpenWindow(const std::string& title, int width, int height, std::string& error) {
  auto window = SdlWindow::Open(title, width, height, error);
  if (!window) return nullptr;
  return std::make_unique<SdlDesktopWindow>(std::move(window));
}

std::unique_ptr<platform::media::AudioOutput> OpenAudio(std::string& error) {
  return platform::media::SdlAudioOutput::Open(error);
}

const DesktopModule MODULE{&OpenWindow, &OpenAudio};

}  // namespace

}  // namespace varko

// C linkage keeps the name unmangled, so the loader can find it as DESKTOP_MODULE_SYMBOL; default
// visibility exports it.
extern "C" __attribute__((visibility("default"))) const varko::DesktopModule* varko_desktop_module() {
  return &varko::MODULE;
}
