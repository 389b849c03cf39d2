#include "home/HomeModule.h"

#include "home/HomeView.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterHomeModule(ComponentRegistry& registry) { registry.Register<HomeView>("HomeView"); }

}  // namespace varko
