#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/media/DecodedImage.h"

namespace platform::media {

// JPEG through libjpeg-turbo. Damaged or truncated data (libjpeg warnings included) is a
// Corrupt status, never a partly grey image.
class JpegCodec {
 public:
  static bool Sniff(const std::uint8_t* data, std::size_t size);
  static ImageResult Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits = {});
  // `quality` from 1 to 100; the alpha channel is dropped.
  static EncodeResult Encode(const Texture& image, int quality);
};

}  // namespace platform::media
