#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/media/DecodedImage.h"

namespace platform::media {

// PNG through libpng's simplified API, which turns every libpng error into a failed call.
class PngCodec {
 public:
  static bool Sniff(const std::uint8_t* data, std::size_t size);
  static ImageResult Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits = {});
  static EncodeResult Encode(const Texture& image);
};

}  // namespace platform::media
