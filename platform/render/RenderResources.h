#pragma once

#include <filesystem>

#include "platform/render/SpriteCache.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/UiResources.h"

namespace varko {

// The UI's fonts and sprites as the renderer draws them, so that layout measures what is drawn.
class RenderResources : public UiResources {
 public:
  explicit RenderResources(std::filesystem::path spritesFolder) : sprites(std::move(spritesFolder)) {}

  Vec2 MeasureText(const Text& text, float wrapWidth) override { return textEngine.Measure(text, wrapWidth); }
  std::optional<Vec2> SpriteSize(const std::string& name) override { return sprites.SpriteSize(name); }
  float GlyphAdvance(const std::string& font, float size, char32_t ch) override {
    return textEngine.GlyphAdvance(font, size, ch);
  }

  TextEngine textEngine;
  SpriteCache sprites;
};

}  // namespace varko
