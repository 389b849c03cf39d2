#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Object.h"

namespace varko {

class Runtime;
class UiSystem;

struct ToastRecord {
  std::string text;
  double shownAt = 0;  // unscaled time of the Show call
  bool longDuration = false;
};

// Short messages in an overlay label near the bottom of the screen, one at a time, each for its
// duration; they do not take touches. Every message shown is recorded for tests.
class Toasts {
 public:
  static constexpr double SHORT_SECONDS = 2.0;
  static constexpr double LONG_SECONDS = 3.5;
  explicit Toasts(UiSystem& ui) : _ui(ui) {}

  void Show(std::string text, bool longDuration = false);
  const std::vector<ToastRecord>& shown() const { return _shown; }
  // The text on screen now, "" when none.
  std::string visibleText() const;
  void ClearHistory() { _shown.clear(); }
  // Seconds until the toast on screen ends (0 when one waits to show; infinity when none).
  double secondsLeft(double now) const;
  // Advances the queue; run once a frame before the layout pass.
  void Update();

 private:
  void Present(const ToastRecord& r);
  Object* Overlay();
  UiSystem& _ui;
  std::vector<ToastRecord> _shown;
  std::deque<ToastRecord> _queue;
  Handle<Object> _canvas;
  Handle<Object> _current;
  std::string _currentText;
  double _endsAt = 0;
};

// Shows a toast on the runtime's UI.
struct Toast {
  static void Show(Runtime& runtime, const std::string& text, bool longDuration = false);
};

}  // namespace varko
