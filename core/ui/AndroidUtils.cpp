#include "core/ui/AndroidUtils.h"

#include "platform/runtime/Runtime.h"

namespace varko {

void AndroidUtils::MoveTaskBack(Runtime& runtime) { runtime.device().MoveTaskToBack(); }

}  // namespace varko
