#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/AssetHandle.h"

namespace platform::media {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// An RGBA image with 8 bits a channel, rows top to bottom.
class Texture {
 public:
  static constexpr int CHANNELS = 4;

  Texture(int width, int height);
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  std::vector<std::uint8_t>& Pixels() { return _pixels; }
  TextureWrapMode WrapMode() const { return _wrapMode; }
  void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
  TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
};

using TextureHandle = AssetHandle<Texture>;

}  // namespace platform::media
