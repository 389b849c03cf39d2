/*
 * Picks the PNG or JPEG codec by the leading bytes and adds file reading and writing around it.
 * Loading runs from ReadFile through Decode to a texture handle, and saving encodes in memory
 * before WriteFile. Failures at each step come back as a MediaStatus.
 */
#include "platform/media/ImageCodec.h"

#include <fstream>
#include <system_error>

#include "platform/media/JpegCodec.h"
#include "platform/media/PngCodec.h"

namespace platform::media {
namespace {

MediaStatus ReadFile(const std::filesystem::path& file, Bytes& out) {
  std::error_code ec;
  // The error_code overload does not throw; a directory or a failed query also counts as not
  // found.
  if (!std::filesystem::is_regular_file(file, ec)) {
    return MediaStatus::Failure(MediaError::NotFound, "no such file");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return MediaStatus::Failure(MediaError::IoError, "cannot open file");
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return MediaStatus::Failure(MediaError::IoError, "cannot read file");
  return MediaStatus::Ok();
}

MediaStatus WriteFile(const Bytes& bytes, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return MediaStatus::Failure(MediaError::IoError, "cannot create file");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the stream state tested next.
  out.close();
  if (!out) return MediaStatus::Failure(MediaError::IoError, "cannot write file");
  return MediaStatus::Ok();
}

}  // namespace

bool ImageCodec::IsImage(const std::uint8_t* data, std::size_t size) {
  return PngCodec::Sniff(data, size) || JpegCodec::Sniff(data, size);
}

ImageResult ImageCodec::Decode(const Bytes& data, const DecodeLimits& limits) {
  if (PngCodec::Sniff(data.data(), data.size())) return PngCodec::Decode(data.data(), data.size(), limits);
  if (JpegCodec::Sniff(data.data(), data.size())) return JpegCodec::Decode(data.data(), data.size(), limits);
  // Bytes matching neither signature, empty input included, are refused before a decoder runs.
  return ImageResult::Failure(MediaError::Unsupported, "neither PNG nor JPEG");
}

TextureResult ImageCodec::DecodeTexture(const Bytes& data, TextureWrapMode wrapMode, const DecodeLimits& limits) {
  ImageResult decoded = Decode(data, limits);
  if (!decoded.ok()) return {decoded.status, {}};
  decoded.image->SetWrapMode(wrapMode);
  // The budget charge moves into the handle with the pixels, so it lasts as long as the texture
  // and ends when that is destroyed.
  return {MediaStatus::Ok(), TextureHandle::Create(std::move(*decoded.image), std::move(decoded.charge))};
}

TextureResult ImageCodec::LoadTexture(const std::filesystem::path& file, TextureWrapMode wrapMode,
                                      const DecodeLimits& limits) {
  Bytes data;
  MediaStatus read = ReadFile(file, data);
  if (!read.ok()) return {read, {}};
  return DecodeTexture(data, wrapMode, limits);
}

EncodeResult ImageCodec::EncodeToJpg(const Texture& image, int quality) {
  return JpegCodec::Encode(image, quality);
}

EncodeResult ImageCodec::EncodeToPng(const Texture& image) { return PngCodec::Encode(image); }

MediaStatus ImageCodec::SaveJpgFile(const Texture& image, int quality, const std::filesystem::path& file) {
  EncodeResult encoded = EncodeToJpg(image, quality);
  // The file is opened only after encoding succeeded, so a failed encode leaves an existing file
  // untouched.
  return encoded.ok() ? WriteFile(encoded.bytes, file) : encoded.status;
}

MediaStatus ImageCodec::SavePngFile(const Texture& image, const std::filesystem::path& file) {
  EncodeResult encoded = EncodeToPng(image);
  return encoded.ok() ? WriteFile(encoded.bytes, file) : encoded.status;
}

}  // namespace platform::media
