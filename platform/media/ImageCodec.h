#pragma once

#include <filesystem>

#include "platform/media/DecodedImage.h"

namespace platform::media {

struct TextureResult {
  MediaStatus status;
  TextureHandle texture;

  bool ok() const { return status.ok(); }
};

// Decoding by content (PNG or JPEG, whatever the file name says) and encoding to bytes or files.
class ImageCodec {
 public:
  // True when the bytes start with a PNG or JPEG signature.
  static bool IsImage(const std::uint8_t* data, std::size_t size);
  static ImageResult Decode(const Bytes& data, const DecodeLimits& limits = {});
  static TextureResult DecodeTexture(const Bytes& data, TextureWrapMode wrapMode = TextureWrapMode::Clamp,
                                     const DecodeLimits& limits = {});
  static TextureResult LoadTexture(const std::filesystem::path& file,
                                   TextureWrapMode wrapMode = TextureWrapMode::Clamp, const DecodeLimits& limits = {});

  static EncodeResult EncodeToJpg(const Texture& image, int quality);
  static EncodeResult EncodeToPng(const Texture& image);
  static MediaStatus SaveJpgFile(const Texture& image, int quality, const std::filesystem::path& file);
  static MediaStatus SavePngFile(const Texture& image, const std::filesystem::path& file);
};

}  // namespace platform::media
