#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Fades and gates a whole subtree: its alpha multiplies the subtree's, and `interactable` and
// `blocksRaycasts` off switch input off for every widget below (unless a lower group ignores
// the parent groups).
class CanvasGroup : public Component {
 public:
  void Load(const SceneValues& v) override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace varko
