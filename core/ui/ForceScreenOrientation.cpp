/*
 * Passes the wanted orientation on to the runtime's device, keeping no state itself.
 */
#include "core/ui/ForceScreenOrientation.h"

#include "platform/runtime/Runtime.h"

namespace varko {

void ForceScreenOrientation::SetScreenOrientation(Runtime& runtime, ScreenOrientation orientation) {
  runtime.device().SetScreenOrientation(orientation);
}

}  // namespace varko
