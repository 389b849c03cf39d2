#pragma once

#include <optional>
#include <string>

#include "platform/runtime/RectTransform.h"

namespace varko {

class Text;

// What the layout needs to know of fonts and sprites. The renderer installs the real one (pango
// text layout, sprite files); without a renderer an estimate stands in.
class UiResources {
 public:
  virtual ~UiResources() = default;
  // The laid-out size of the label's text in canvas units; wrapWidth <= 0 lays it out unwrapped.
  virtual Vec2 MeasureText(const Text& text, float wrapWidth) = 0;
  virtual std::optional<Vec2> SpriteSize(const std::string& name) = 0;
  // The advance of one character in that font and size; 0 when the font has no glyph for it.
  virtual float GlyphAdvance(const std::string& font, float size, char32_t ch) = 0;
};

// A fixed-width estimate: 0.55 em per character, lines of 1.2 em.
class EstimatedUiResources : public UiResources {
 public:
  Vec2 MeasureText(const Text& text, float wrapWidth) override;
  std::optional<Vec2> SpriteSize(const std::string&) override { return std::nullopt; }
  float GlyphAdvance(const std::string&, float size, char32_t ch) override;
};

}  // namespace varko
