#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

// Picks a picture's place and size by the screen's shape (width / height) at start: the last
// entry whose ratio is below the screen's wins; with none the layout stays.
class ImageResize : public Component {
 public:
  struct RatioResize {
    float ratio = 0;
    Vec2 imageSize{};
    Vec2 position{};
  };
  void Load(const SceneValues& v) override;
  std::vector<RatioResize> ratioResizes;

  // The entry for a screen shape, or none.
  const RatioResize* Pick(float screenRatio) const;

 protected:
  void Start() override;
};

}  // namespace varko
