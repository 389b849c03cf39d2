/*
 * Converts between PNG bytes and RGBA textures with libpng's png_image calls. Decode checks the
 * signature and end chunk, reads the header, applies the pixel limits and the budget, and only
 * then allocates and reads the pixels. Encode measures first and writes second. Both hold their
 * png_image in a wrapper whose destructor frees libpng's state on every return, and take failure
 * texts from it.
 */
#include "platform/media/PngCodec.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <png.h>

namespace platform::media {
namespace {

class PngImage {
 public:
  PngImage() {
    // libpng expects a zeroed struct with the version set, and png_image_free relies on a null
    // internal pointer when nothing was started.
    std::memset(&_image, 0, sizeof(_image));
    _image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&_image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image* get() { return &_image; }
  std::string Message() const { return _image.message; }

 private:
  png_image _image;
};

// libpng's reader stops after the image data, so a file cut before its end chunk would pass.
bool HasEndChunk(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t IEND[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  // Searches the whole buffer, so extra bytes after the end chunk are accepted.
  return std::search(data, data + size, std::begin(IEND), std::end(IEND)) != data + size;
}

}  // namespace

bool PngCodec::Sniff(const std::uint8_t* data, std::size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

ImageResult PngCodec::Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits) {
  if (!Sniff(data, size)) return ImageResult::Failure(MediaError::Unsupported, "not a PNG image");
  if (!HasEndChunk(data, size)) return ImageResult::Failure(MediaError::Corrupt, "PNG image cut short");
  PngImage image;
  if (!png_image_begin_read_from_memory(image.get(), data, size)) {
    return ImageResult::Failure(MediaError::Corrupt, image.Message());
  }
  std::uint64_t pixels = static_cast<std::uint64_t>(image.get()->width) * image.get()->height;
  if (pixels == 0 || pixels > MAX_IMAGE_PIXELS || pixels > limits.maxPixels) {
    return ImageResult::Failure(MediaError::TooLarge, "PNG image too large");
  }
  // The header read stored the file's own format here. It must be replaced before PNG_IMAGE_SIZE
  // is used, since that size, and so the charge and the buffer, follow from the format.
  image.get()->format = PNG_FORMAT_RGBA;
  std::shared_ptr<MediaCharge> charge;
  if (limits.budget) {
    charge = limits.budget->Reserve(PNG_IMAGE_SIZE(*image.get()));
    if (!charge) return ImageResult::Failure(MediaError::NoRoom, "no room for the PNG image in the media budget");
  }
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(*image.get()));
  // A row stride of 0 means tightly packed rows, which matches the buffer size; no background or
  // colour map is given.
  if (!png_image_finish_read(image.get(), nullptr, rgba.data(), 0, nullptr)) {
    return ImageResult::Failure(MediaError::Corrupt, image.Message());
  }
  int width = static_cast<int>(image.get()->width);
  int height = static_cast<int>(image.get()->height);
  return {MediaStatus::Ok(), Texture(width, height, std::move(rgba)), std::move(charge)};
}

EncodeResult PngCodec::Encode(const Texture& source) {
  if (source.Width() <= 0 || source.Height() <= 0) {
    return {MediaStatus::Failure(MediaError::InvalidInput, "empty image"), {}};
  }
  PngImage image;
  image.get()->width = static_cast<png_uint_32>(source.Width());
  image.get()->height = static_cast<png_uint_32>(source.Height());
  image.get()->format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng writes nothing and only stores the needed byte count in `size`.
  if (!png_image_write_to_memory(image.get(), nullptr, &size, 0, source.Pixels().data(), 0, nullptr)) {
    return {MediaStatus::Failure(MediaError::InvalidInput, image.Message()), {}};
  }
  EncodeResult result;
  result.bytes.resize(size);
  if (!png_image_write_to_memory(image.get(), result.bytes.data(), &size, 0, source.Pixels().data(),
                                 0, nullptr)) {
    return {MediaStatus::Failure(MediaError::InvalidInput, image.Message()), {}};
  }
  // The second call sets `size` to the bytes really written, so the vector is cut to that.
  result.bytes.resize(size);
  return result;
}

}  // namespace platform::media
