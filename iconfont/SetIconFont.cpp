/*
 * Takes the icon name from the scene values, keeping the current one when absent.
 */
#include "iconfont/SetIconFont.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void SetIconFont::Load(const SceneValues& values) { iconName = ReadString(values, "iconName", iconName); }

}  // namespace varko
