#include <cstddef>
#include <cstdint>

#include "platform/media/ImageCodec.h"
#include "platform/media/JpegCodec.h"
#include "platform/media/PngCodec.h"

using namespace platform::media;

// JPEG and PNG from outside, decoded as the app decodes them: within the pixel cap and charged to
// a budget. The first byte picks a smaller cap now and then, so the reduced scales are reached by
// small inputs too; whatever decodes must have the size its limits allow.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::uint64_t CAPS[] = {MAX_DECODED_PIXELS, 64 * 64, 17 * 9, 1};
  // A budget of 1 MB refuses the larger outputs before they are allocated, as the app's budget
  // does when full, which keeps the target fast; the cap's arithmetic still sees every header.
  MediaBudget budget(1u << 20);
  const DecodeLimits limits{CAPS[data[0] % 4], &budget};
  const Bytes bytes(data + 1, data + size);
  const ImageResult result = ImageCodec::Decode(bytes, limits);
  if (result.ok()) {
    const Texture& image = *result.image;
    const std::uint64_t pixels = static_cast<std::uint64_t>(image.Width()) * image.Height();
    if (pixels == 0 || pixels > limits.maxPixels) __builtin_trap();
    if (image.Pixels().size() != pixels * Texture::CHANNELS) __builtin_trap();
    if (!result.charge || budget.Used() != image.Pixels().size()) __builtin_trap();
  } else if (budget.Used() != 0) {
    __builtin_trap();
  }
  return 0;
}
