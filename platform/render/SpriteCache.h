#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/render/CairoHandles.h"
#include "platform/runtime/RectTransform.h"
#include "platform/ui/PixelImage.h"

namespace varko {

// Sprite pictures by name ("icons/back" is <folder>/icons/back.png), loaded once; and cairo
// copies of textures handed to the UI. A missing or unreadable sprite reads as none (logged
// once); names that would leave the sprite folder are refused.
class SpriteCache {
 public:
  explicit SpriteCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

  cairo_surface_t* Sprite(const std::string& name);
  std::optional<Vec2> SpriteSize(const std::string& name);
  // A premultiplied copy of a texture, kept while the texture lives.
  cairo_surface_t* Texture(const std::shared_ptr<const PixelImage>& image);
  // Drops copies of textures that are gone.
  void Prune();

 private:
  std::filesystem::path _folder;
  std::map<std::string, CairoSurface> _sprites;
  std::set<std::string> _missing;
  struct TextureEntry {
    std::weak_ptr<const PixelImage> source;
    CairoSurface surface;
  };
  std::map<const PixelImage*, TextureEntry> _textures;
};

}  // namespace varko
