#include "home/HomeModule.h"

#include "core/app/AppContext.h"
#include "home/FavoriteView.h"
#include "home/HomeView.h"
#include "home/lists/LoopScrollCellController.h"
#include "home/lists/VehicleCell.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterHomeModule(ModuleRegistration& module) {
  module.components.Register<HomeView>("HomeView");
  module.components.Register<HomeController>("HomeController");
  module.components.Register<FavoriteView>("FavoriteView");
  module.components.Register<FavoriteController>("FavoriteController");
  module.components.Register<VehicleCell>("VehicleCell");
  module.components.Register<LoopScrollCellController>("LoopScrollCellController");
}

}  // namespace varko
