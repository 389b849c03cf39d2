/*
 * Loads sprite PNGs on first request and converts UI textures to cairo's pixel layout, keeping
 * both for later draws. Sprites and failed names stay as long as the cache, while a texture's copy
 * follows its source through a weak_ptr. Returned surfaces are borrowed, and Prune frees those
 * whose source has died.
 */
#include "platform/render/SpriteCache.h"

#include "platform/runtime/Log.h"

namespace varko {

namespace {
bool SafeName(const std::string& name) {
  // A leading slash would make the path join drop the folder, and an embedded NUL would end the
  // path early at c_str().
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return false;
  std::filesystem::path p(name);
  for (auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}
}  // namespace

cairo_surface_t* SpriteCache::Sprite(const std::string& name) {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second.get();
  // A name that failed once is not tried again, even if its file turns up later.
  if (_missing.count(name)) return nullptr;
  if (SafeName(name)) {
    std::filesystem::path file = _folder / (name + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      CairoSurface s(cairo_image_surface_create_from_png(file.c_str()));
      if (SurfaceOk(s)) return (_sprites[name] = std::move(s)).get();
    }
  }
  Log::Warning("sprite not found: \"" + name + "\"");
  _missing.insert(name);
  return nullptr;
}

std::optional<Vec2> SpriteCache::SpriteSize(const std::string& name) {
  cairo_surface_t* s = Sprite(name);
  if (!s) return std::nullopt;
  return Vec2{static_cast<float>(cairo_image_surface_get_width(s)), static_cast<float>(cairo_image_surface_get_height(s))};
}

cairo_surface_t* SpriteCache::Texture(const std::shared_ptr<const PixelImage>& image) {
  if (!image || !image->Valid()) return nullptr;
  auto it = _textures.find(image.get());
  if (it != _textures.end()) {
    // The key is a bare address, which a new image may reuse after the old one died; only a lock
    // giving this same image proves the copy belongs to it.
    if (it->second.source.lock() == image) return it->second.surface.get();
    _textures.erase(it);
  }
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height));
  if (!SurfaceOk(s)) return nullptr;
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < image->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    const uint8_t* src = image->rgba.data() + static_cast<size_t>(y) * image->width * 4;
    for (int x = 0; x < image->width; ++x) {
      uint32_t r = src[x * 4], g = src[x * 4 + 1], b = src[x * 4 + 2], a = src[x * 4 + 3];
      // Cairo wants colour premultiplied by alpha: 200 at alpha 128 becomes 200 * 128 / 255 = 100.
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s.get());
  cairo_surface_t* raw = s.get();
  _textures[image.get()] = {image, std::move(s)};
  return raw;
}

void SpriteCache::Prune() {
  std::erase_if(_textures, [](auto& e) { return e.second.source.expired(); });
}

}  // namespace varko
