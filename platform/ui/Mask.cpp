/*
 * Loads the mask's one setting, with its current value as fallback.
 */
#include "platform/ui/Mask.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void Mask::Load(const SceneValues& v) { showMaskGraphic = ReadBool(v, "showMaskGraphic", showMaskGraphic); }

}  // namespace varko
