#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/runtime/RectTransform.h"
#include "platform/shell/FrameTrace.h"
#include "platform/shell/ShellOptions.h"

namespace varko {

class Object;
class Runtime;
class UiRenderer;

// The frame loop without a window, for tests and `--headless`: sets the UI's screen size,
// drives input like a finger on the screen, and draws on demand. The renderer (and with it the
// font configuration) is installed only when something is drawn, so a run that never draws
// does not pay for it; until then the layout measures text with the UI's estimate.
class HeadlessShell {
 public:
  HeadlessShell(Runtime& runtime, ShellOptions options);

  // One frame (the virtual clock, when given, moves by one frame first).
  void Step();
  void Steps(int frames);
  // Frames until `until`, the frame limit or the time-out; writes the screenshot when asked.
  ShellResult Run();

  void Press(Vec2 screen);
  void Release(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Tap(Vec2 screen);
  // Taps the centre of the active object at this path (a root-based path or a name); false
  // when there is no such object.
  bool TapObject(const std::string& path);
  void Drag(Vec2 from, Vec2 to, int steps = 10);
  void Type(const std::string& text);
  void Backspace(int count = 1);
  void Enter();
  void Back();

  bool SaveScreenshot(const std::filesystem::path& path);
  // The renderer, installed on first use.
  UiRenderer& renderer();
  Runtime& runtime() { return _runtime; }
  int64_t frames() const { return _frames; }

 private:
  void Pace();
  // Waits while no frame is due (idle runs only); true when it waited.
  bool Idle(double start);
  struct Wake {
    std::mutex mutex;
    std::condition_variable cv;
    bool woken = false;
  };
  Runtime& _runtime;
  ShellOptions _options;
  FrameTrace _trace;
  std::shared_ptr<Wake> _wake;
  bool _waited = false;
  UiRenderer* _renderer = nullptr;
  int64_t _frames = 0;
  double _nextFrameAt = 0;
};

}  // namespace varko
