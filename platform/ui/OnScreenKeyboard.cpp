/*
 * Turns showing and hiding into a pixel height and tells the listeners only when that height
 * differs from the last one.
 */
#include "platform/ui/OnScreenKeyboard.h"

#include <cmath>

#include "platform/ui/UiSystem.h"

namespace varko {

void OnScreenKeyboard::Show() {
  _visible = true;
  SetHeight(static_cast<int>(std::lround(_ui.screenSize().y * heightFraction)));
}

void OnScreenKeyboard::Hide() {
  _visible = false;
  SetHeight(0);
}

void OnScreenKeyboard::SetHeight(int height) {
  if (height == _height) return;
  _height = height;
  // The loop walks a copy, so a listener may add or remove listeners while being called.
  auto listeners = _listeners;
  for (auto& l : listeners)
    if (l.fn) l.fn(height);
}

int OnScreenKeyboard::AddHeightListener(std::function<void(int)> listener) {
  int id = _nextId++;
  _listeners.push_back({id, std::move(listener)});
  return id;
}

void OnScreenKeyboard::RemoveHeightListener(int id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace varko
