#include "home/HomeModule.h"

#include "home/HomeView.h"
#include "home/search/SearchModule.h"
#include "core/app/AppContext.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterHomeModule(ModuleRegistration& module) { 
  module.components.Register<HomeView>("HomeView");
  module.components.Register<HomeController>("HomeController");
  RegisterSearchComponents(module);
}

}  // namespace varko
