/*
 * Keeps the hooks as a shared service of the runtime, so callers of Of with the same runtime see
 * one object and each other's changes.
 */
#include "core/ui/widgets/WidgetHooks.h"

#include <memory>

#include "platform/runtime/Runtime.h"

namespace varko {

WidgetHooks& WidgetHooks::Of(Runtime& runtime) {
  if (auto* h = runtime.GetService<WidgetHooks>()) return *h;
  return runtime.SetService(std::make_shared<WidgetHooks>());
}

}  // namespace varko
