#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Overrides the sizes a layout group reads from an object; negative values mean "not set".
class LayoutElement : public Component {
 public:
  void Load(const SceneValues& v) override;

  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace varko
