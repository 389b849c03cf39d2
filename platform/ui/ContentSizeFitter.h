#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Sizes its own rect to the minimum or preferred size of its content on each axis.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  void Load(const SceneValues& v) override;

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace varko
