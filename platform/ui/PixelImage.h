#pragma once

#include <cstdint>
#include <vector>

namespace varko {

// Pixels handed to the UI for drawing: straight-alpha RGBA, rows top to bottom.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool Valid() const {
    return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

}  // namespace varko
