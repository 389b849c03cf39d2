#pragma once

#include <string>
#include <vector>

#include "platform/runtime/RectTransform.h"

namespace varko {

enum class PointerPhase { Down, Move, Up, Scroll };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{};  // screen pixels, origin at the top left
  Vec2 scroll{};
};

// Input gathered by the shell (or a test) for the coming frame; cleared after the frame.
class Input {
 public:
  void PressBack() { _back = true; }
  bool backKeyDown() const { return _back; }
  void Pointer(PointerEvent e) { _pointer.push_back(e); }
  void Text(std::string text) { _text += text; }
  void KeyBackspace() { ++_backspaces; }
  void KeyEnter() { _enter = true; }

  const std::vector<PointerEvent>& pointerEvents() const { return _pointer; }
  const std::string& text() const { return _text; }
  int backspaces() const { return _backspaces; }
  bool enter() const { return _enter; }

  void EndFrame() {
    _back = false;
    _enter = false;
    _backspaces = 0;
    _pointer.clear();
    _text.clear();
  }

 private:
  bool _back = false;
  bool _enter = false;
  int _backspaces = 0;
  std::vector<PointerEvent> _pointer;
  std::string _text;
};

}  // namespace varko
