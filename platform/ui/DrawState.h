#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/RectTransform.h"
#include "platform/ui/PixelImage.h"

namespace varko {

class DrawList;
class UiSystem;

// What a draw list puts on the screen, in a form cheap to compare: one key for each item that
// draws something (everything its drawing reads, hashed) and the screen rect it can touch. Two
// states with equal keys draw the same pixels; where they differ, Damage says which part of the
// screen to draw again. A state holds the pictures its items show, so that the address of a
// picture it compares by is not reused while it lives.
struct DrawState {
  std::vector<uint64_t> keys;
  std::vector<Rect> bounds;
  std::vector<std::shared_ptr<const PixelImage>> pictures;
  uint64_t screenKey = 0;  // screen size and the on-screen keyboard
  bool animated = false;   // something draws differently at every moment (a spinner)

  static DrawState Capture(const DrawList& list, const UiSystem& ui, double realSeconds);
  // The screen area that differs between two states: none when they draw the same, the whole
  // screen when the screen itself changed.
  static std::optional<Rect> Damage(const DrawState& before, const DrawState& after, Vec2 screen);
};

}  // namespace varko
