#include "tools/operator-sim/ImageHostService.h"

#include "platform/media/JpegCodec.h"
#include "platform/media/Texture.h"

#include <charconv>
#include <functional>

namespace operator_sim {

namespace {

std::optional<int> Side(std::string_view text) {
  if (text == "AUTO") return 0;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ImageSize> ImageSize::Parse(const std::string& segment) {
  auto x = segment.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto width = Side(std::string_view(segment).substr(0, x));
  auto height = Side(std::string_view(segment).substr(x + 1));
  if (!width || !height || (*width == 0 && *height != 0)) return std::nullopt;
  return ImageSize{*width, *height};
}

std::pair<int, int> ImageHostService::Resolve(const ImageSize& size) {
  if (size.width == 0) return {STORED_WIDTH, STORED_HEIGHT};
  if (size.height == 0) return {size.width, std::max(1, size.width * STORED_HEIGHT / STORED_WIDTH)};
  return {size.width, size.height};
}

std::string ImageHostService::Picture(const std::string& file, int width, int height) {
  auto key = std::make_tuple(file, width, height);
  {
    std::lock_guard lock(_mutex);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
  }
  size_t seed = std::hash<std::string>{}(file);
  auto base = [seed](int shift) { return static_cast<int>((seed >> shift) & 0xFF); };
  platform::media::Texture texture(width, height);
  auto& pixels = texture.Pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      size_t i = (static_cast<size_t>(y) * width + x) * 4;
      pixels[i] = static_cast<uint8_t>((base(0) + x * 255 / width) & 0xFF);
      pixels[i + 1] = static_cast<uint8_t>((base(8) + y * 255 / height) & 0xFF);
      pixels[i + 2] = static_cast<uint8_t>(base(16));
      pixels[i + 3] = 255;
    }
  }
  auto encoded = platform::media::JpegCodec::Encode(texture, 85);
  std::string bytes(encoded.bytes.begin(), encoded.bytes.end());
  std::lock_guard lock(_mutex);
  _cache.emplace(key, bytes);
  return bytes;
}

SimReply ImageHostService::Handle(const SimRequest& request) {
  if (request.method != "GET" && request.method != "HEAD") return SimReply::Status(405, "GET only");
  auto slash = request.path.rfind('/');
  if (slash == std::string::npos || slash == 0) return SimReply::Status(404, "not found");
  std::string file = request.path.substr(slash + 1);
  auto previous = request.path.rfind('/', slash - 1);
  if (previous == std::string::npos || previous == 0) return SimReply::Status(404, "not found");
  auto size = ImageSize::Parse(request.path.substr(previous + 1, slash - previous - 1));
  if (!size || file.empty()) return SimReply::Status(404, "not found");
  auto [width, height] = Resolve(*size);
  if (width > MAX_SIDE || height > MAX_SIDE) return SimReply::Status(400, "size too large");
  return SimReply::Text(Picture(file, width, height), "image/jpeg");
}

}  // namespace operator_sim
