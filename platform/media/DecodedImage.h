#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/media/MediaBudget.h"
#include "platform/media/MediaStatus.h"
#include "platform/media/Texture.h"

namespace platform::media {

// Decoders refuse images above this many pixels rather than attempt a huge allocation that a
// damaged header may ask for.
inline constexpr std::uint64_t MAX_IMAGE_PIXELS = 8192ull * 8192ull;

// Pictures are decoded to at most this many pixels: the interior panorama (2048x1024) is the
// largest picture any screen shows, and a larger one costs memory for nothing. A JPEG past it is
// decoded at the largest reduced scale that fits (the codec scales by eighths); a PNG past it,
// which its codec cannot reduce, is refused.
inline constexpr std::uint64_t MAX_DECODED_PIXELS = 2048ull * 1024ull;

struct DecodeLimits {
  std::uint64_t maxPixels = MAX_DECODED_PIXELS;
  // The decoded pixels are reserved here before they are allocated; none: not charged.
  MediaBudget* budget = nullptr;
};

struct ImageResult {
  MediaStatus status;
  std::optional<Texture> image;
  // The decoded pixels' charge against the budget of the limits (null when none was given).
  std::shared_ptr<MediaCharge> charge;

  bool ok() const { return status.ok(); }
  static ImageResult Failure(MediaError error, std::string message) {
    return {MediaStatus::Failure(error, std::move(message)), std::nullopt};
  }
};

}  // namespace platform::media
