#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Keeps its rect at `aspectRatio` (width / height): one side follows the other, or the rect
// fits inside or envelopes its parent.
class AspectRatioFitter : public Component {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  void Load(const SceneValues& v) override;

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;
};

}  // namespace varko
