#pragma once

#include "tools/operator-sim/HostService.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

namespace operator_sim {

// The size segment of an image address: "AUTOxAUTO", "<w>xAUTO" or "<w>x<h>" (0 for AUTO).
struct ImageSize {
  int width = 0;
  int height = 0;
  static std::optional<ImageSize> Parse(const std::string& segment);
};

// "images.localhost": GET /<folder...>/<size>/<file>.jpg answers a sample JPEG of that size.
// Each file name gets its own picture (a colour pattern taken from the name), so two names never
// give the same bytes; the stored size is STORED_WIDTH x STORED_HEIGHT.
class ImageHostService : public HostService {
 public:
  static constexpr int STORED_WIDTH = 800;
  static constexpr int STORED_HEIGHT = 600;
  static constexpr int MAX_SIDE = 4096;

  SimReply Handle(const SimRequest& request) override;

  // The JPEG served for a file name at a size (the AUTO sides resolved).
  std::string Picture(const std::string& file, int width, int height);
  // The pixel size an address asks for: AUTO sides follow the stored aspect.
  static std::pair<int, int> Resolve(const ImageSize& size);

 private:
  std::mutex _mutex;
  std::map<std::tuple<std::string, int, int>, std::string> _cache;
};

}  // namespace operator_sim
