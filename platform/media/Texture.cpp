#include "platform/media/Texture.h"

#include <algorithm>

namespace platform::media {
namespace {

std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) *
         Texture::CHANNELS;
}

}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(PixelBytes(width, height)) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(std::move(rgba)) {
  _pixels.resize(PixelBytes(width, height));
}

}  // namespace platform::media
