/*
 * Reads the group's settings from scene values; DrawList combines them down the tree when it
 * builds its items.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void CanvasGroup::Load(const SceneValues& v) {
  alpha = ReadFloat(v, "alpha", alpha);
  interactable = ReadBool(v, "interactable", interactable);
  blocksRaycasts = ReadBool(v, "blocksRaycasts", blocksRaycasts);
  ignoreParentGroups = ReadBool(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace varko
