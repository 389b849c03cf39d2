/*
 * Translates SDL events into the runtime's input: the left mouse button acts as a finger, the
 * wheel scrolls at the last pointer position, and a few keys become editing or back actions. The
 * result is false for a quit or a window close, and true for everything else, including events it
 * ignores.
 */
#include "platform/shell/SdlInput.h"

namespace varko {

bool SdlInputMapper::Translate(const SDL_Event& e, Input& input, float ratio) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      return e.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // Mouse coordinates come in window units, and the ratio turns them into drawable pixels:
      // (100, 50) at ratio 2 becomes (200, 100).
      _last = {static_cast<float>(e.button.x) * ratio, static_cast<float>(e.button.y) * ratio};
      _down = true;
      input.Pointer({PointerPhase::Down, _last, {}});
      break;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was not seen here is dropped, so an Up never comes without its Down.
      if (e.button.button != SDL_BUTTON_LEFT || !_down) break;
      _last = {static_cast<float>(e.button.x) * ratio, static_cast<float>(e.button.y) * ratio};
      _down = false;
      input.Pointer({PointerPhase::Up, _last, {}});
      break;
    case SDL_MOUSEMOTION:
      // Updated even with no button held, because the wheel case below uses it as its position.
      _last = {static_cast<float>(e.motion.x) * ratio, static_cast<float>(e.motion.y) * ratio};
      input.Pointer({PointerPhase::Move, _last, {}});
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its amounts with the opposite sign; this undoes it.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Vec2 delta{static_cast<float>(e.wheel.x) * dir * WHEEL_STEP, static_cast<float>(e.wheel.y) * dir * WHEEL_STEP};
      input.Pointer({PointerPhase::Scroll, _last, delta});
      break;
    }
    case SDL_TEXTINPUT:
      input.Text(e.text.text);
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          input.PressBack();
          break;
        case SDLK_BACKSPACE:
          input.KeyBackspace();
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          input.KeyEnter();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace varko
