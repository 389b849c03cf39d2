#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "main/DriverScript.h"
#include "platform/runtime/RectTransform.h"

namespace varko {

class Object;
class Runtime;

// Plays a drive script in the running program, one frame at a time: it is called after every
// frame and queues the input of the next one, so taps and drags reach the event system as a
// pointer's would, in the window as headless. Coordinates are canvas units of the 450x800
// reference, scaled to the screen. A failed step is reported with its line and ends the run.
class Driver {
 public:
  static constexpr float REFERENCE_WIDTH = 450;
  static constexpr float REFERENCE_HEIGHT = 800;

  // A label on the screen as a user reads it.
  struct VisibleText {
    Object* object;
    std::string text;
    Rect rect;  // screen pixels, cut to what is shown
  };
  // The labels that are drawn, not empty and not hidden under an opaque fill drawn after them
  // (a screen or bar over another), icons left out, in reading order (rows top to bottom, left to
  // right in a row).
  static std::vector<VisibleText> VisibleTexts(Runtime& runtime);

  Driver(Runtime& runtime, DriverScript script, std::function<std::string()> screenName, std::ostream& out,
         std::ostream& err);

  // Opens a screen by its name, as a link into the app would; false when no screen has that name.
  // Without one the step "open" fails.
  void SetScreenOpener(std::function<bool(const std::string&)> opener) { _openScreen = std::move(opener); }

  // Runs the steps that can run after this frame; true once the script has ended.
  bool Tick();
  bool finished() const { return _index >= _script.steps.size() || _failed; }
  bool failed() const { return _failed; }

 private:
  enum class Outcome { Done, Pending, Failed };
  Outcome Run(const DriverStep& step);
  Outcome Fail(const std::string& why);
  Vec2 ToScreen(double x, double y) const;
  void Pointer(int phase, Vec2 at);
  Outcome TapAt(Vec2 at);
  bool ShowsText(const std::string& text);
  double Now() const;

  Runtime& _runtime;
  DriverScript _script;
  std::function<std::string()> _screenName;
  std::function<bool(const std::string&)> _openScreen;
  std::ostream& _out;
  std::ostream& _err;
  size_t _index = 0;
  bool _started = false;
  int _phase = 0;
  double _t0 = 0;
  Vec2 _at{};
  bool _failed = false;
};

}  // namespace varko
