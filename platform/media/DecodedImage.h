#pragma once

#include <cstdint>
#include <optional>

#include "platform/media/MediaStatus.h"
#include "platform/media/Texture.h"

namespace platform::media {

// Decoders refuse images above this many pixels rather than attempt a huge allocation that a
// damaged header may ask for.
inline constexpr std::uint64_t MAX_IMAGE_PIXELS = 8192ull * 8192ull;

struct ImageResult {
  MediaStatus status;
  std::optional<Texture> image;

  bool ok() const { return status.ok(); }
  static ImageResult Failure(MediaError error, std::string message) {
    return {MediaStatus::Failure(error, std::move(message)), std::nullopt};
  }
};

}  // namespace platform::media
