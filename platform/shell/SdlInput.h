#pragma once

#include <SDL.h>

#include "platform/runtime/Input.h"

namespace varko {

// Turns SDL events into the runtime's input: the left mouse button and finger as touches
// (moves while pressed are drags), the wheel as scrolling at the pointer, typed text into the
// focused input, Backspace and Enter, and Escape or the Android back key as the device's back key.
class SdlInputMapper {
 public:
  static constexpr float WHEEL_STEP = 40;  // canvas units per wheel notch

  // `pixelRatio` converts window coordinates to the drawn pixels. Returns false for a request
  // to close the window.
  bool Translate(const SDL_Event& e, Input& input, float pixelRatio);

 private:
  bool _down = false;
  Vec2 _last{};
};

}  // namespace varko
