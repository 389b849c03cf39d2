#pragma once

#include <functional>
#include <vector>

namespace varko {

class UiSystem;

// The simulated on-screen keyboard: shown while a text input has focus, with a height that is
// a fraction of the screen. Listeners hear every height change, in screen pixels (0: hidden).
class OnScreenKeyboard {
 public:
  static constexpr float DEFAULT_HEIGHT_FRACTION = 0.4f;
  explicit OnScreenKeyboard(UiSystem& ui) : _ui(ui) {}

  void Show();
  void Hide();
  bool visible() const { return _visible; }
  int height() const { return _height; }
  float heightFraction = DEFAULT_HEIGHT_FRACTION;

  int AddHeightListener(std::function<void(int)> listener);
  void RemoveHeightListener(int id);

 private:
  void SetHeight(int height);
  struct Listener {
    int id;
    std::function<void(int)> fn;
  };
  UiSystem& _ui;
  bool _visible = false;
  int _height = 0;
  std::vector<Listener> _listeners;
  int _nextId = 1;
};

}  // namespace varko
