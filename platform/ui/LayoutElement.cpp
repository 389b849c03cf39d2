/*
 * Fills the layout overrides from scene values, passing each field's current value as the
 * fallback; on a fresh element that is the -1 that stands for "not set".
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void LayoutElement::Load(const SceneValues& v) {
  ignoreLayout = ReadBool(v, "ignoreLayout", ignoreLayout);
  minWidth = ReadFloat(v, "minWidth", minWidth);
  minHeight = ReadFloat(v, "minHeight", minHeight);
  preferredWidth = ReadFloat(v, "preferredWidth", preferredWidth);
  preferredHeight = ReadFloat(v, "preferredHeight", preferredHeight);
  flexibleWidth = ReadFloat(v, "flexibleWidth", flexibleWidth);
  flexibleHeight = ReadFloat(v, "flexibleHeight", flexibleHeight);
}

}  // namespace varko
