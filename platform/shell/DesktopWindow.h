#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/media/AudioOutput.h"
#include "platform/runtime/RectTransform.h"

namespace varko {

class Input;

// A desktop window that shows the renderer's drawing and takes mouse and keyboard as finger and
// device keys. It lives in the desktop module (libvarko-desktop.so, SDL2), which only a run with
// a window loads.
class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;

  // Shows premultiplied ARGB32 pixels (cairo's layout) stretched over the window.
  virtual void Present(const unsigned char* pixels, int width, int height, int stride) = 0;
  // The window's drawable size in pixels.
  virtual Vec2 drawableSize() const = 0;
  // Turns the window to landscape (wider than tall) or portrait, swapping its sides when needed.
  virtual void TurnTo(bool landscape) = 0;
  // Restores the window when minimised and brings it to the front.
  virtual void Raise() = 0;

  struct Events {
    bool any = false;      // something came (input, a wake, a window change)
    bool closed = false;   // the window was closed
    bool exposed = false;  // the window needs its picture shown again
    int pause = 0;         // 1: minimised, -1: restored
    bool ctrl = false;     // the Ctrl key is held
  };
  // Waits at most `waitSeconds` (0: not at all; infinity: until something comes) for an event,
  // then takes in every pending one, input into `input`.
  virtual Events Pump(Input& input, double waitSeconds) = 0;
  // Wakes a waiting Pump; callable from any thread.
  virtual std::function<void()> Waker() = 0;
};

// The desktop module's entry points.
struct DesktopModule {
  // Empty, with `error` set, when there is no display or the window cannot be made.
  std::unique_ptr<DesktopWindow> (*openWindow)(const std::string& title, int width, int height, std::string& error);
  // The sound device; empty, with `error` set, when there is none.
  std::unique_ptr<platform::media::AudioOutput> (*openAudio)(std::string& error);
};
using DesktopModuleEntry = const DesktopModule* (*)();
constexpr const char* DESKTOP_MODULE = "varko-desktop";
constexpr const char* DESKTOP_MODULE_SYMBOL = "varko_desktop_module";

// The loaded desktop module, or null with `error` set.
const DesktopModule* LoadDesktopModule(std::string& error);

}  // namespace varko
