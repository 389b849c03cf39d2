/*
 * Keeps the AppContext as a service of its runtime; Of creates and stores an empty one when none
 * is attached.
 */
#include "core/app/AppContext.h"

#include "platform/runtime/Runtime.h"

namespace varko {

AppContext& AppContext::Of(Runtime& runtime) {
  if (AppContext* c = runtime.GetService<AppContext>()) return *c;
  return runtime.SetService<AppContext>(std::make_shared<AppContext>());
}

void AppContext::Attach(Runtime& runtime, std::shared_ptr<AppContext> context) {
  runtime.SetService<AppContext>(std::move(context));
}

}  // namespace varko
