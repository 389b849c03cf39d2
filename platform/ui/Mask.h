#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Clips the object's children to its rect. The object's own graphic is drawn only when
// `showMaskGraphic` is set (it still takes touches).
class Mask : public Component {
 public:
  void Load(const SceneValues& v) override;
  bool showMaskGraphic = true;
};

// Clips the object's children to its rect; draws nothing itself.
class RectMask2D : public Component {};

}  // namespace varko
