#pragma once

namespace varko {

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // y grows downwards on screen
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

// The UI layout of an object, in the engine's rect model: anchors and pivot are normalised to
// the parent's rect with (0, 0) at the bottom left; positions and sizes are in canvas units.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float rotation = 0;  // degrees about the screen normal
  // Computed by the layout pass: the rect on screen, in pixels, before scale and rotation.
  Rect screenRect{};
};

}  // namespace varko
