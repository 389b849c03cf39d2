/*
 * Makes the home area's screens, controllers and list cells known to the module registration, each
 * under its own type name. Views and their controllers are separate component types, so a new
 * screen needs an entry for both. The search screens are added by their own function, and the icon
 * font contract is declared as required.
 */
#include "home/HomeModule.h"

#include "core/app/AppContext.h"
#include "core/app/IconFontContract.h"
#include "home/ExperienceRateView.h"
#include "home/FavoriteView.h"
#include "home/HomeView.h"
#include "home/info/AboutView.h"
#include "home/info/ContactView.h"
#include "home/info/HowToBuyView.h"
#include "home/info/HowToSellView.h"
#include "home/lists/LoopScrollCellController.h"
#include "home/lists/VehicleCell.h"
#include "home/search/SearchModule.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterHomeModule(ModuleRegistration& module) {
  module.components.Register<HomeView>("HomeView");
  module.components.Register<HomeController>("HomeController");
  module.components.Register<FavoriteView>("FavoriteView");
  module.components.Register<FavoriteController>("FavoriteController");
  module.components.Register<VehicleCell>("VehicleCell");
  module.components.Register<LoopScrollCellController>("LoopScrollCellController");
  module.components.Register<AboutView>("AboutView");
  module.components.Register<AboutController>("AboutController");
  module.components.Register<HowToBuyView>("HowToBuyView");
  module.components.Register<HowToBuyController>("HowToBuyController");
  module.components.Register<HowToSellView>("HowToSellView");
  module.components.Register<HowToSellController>("HowToSellController");
  module.components.Register<ContactView>("ContactView");
  module.components.Register<ContactController>("ContactController");
  module.components.Register<ExperienceRateView>("ExperienceRateView");
  module.components.Register<ExperienceRateController>("ExperienceRateController");
  // The search area keeps its own list of components, so its types are added there and not here.
  RegisterSearchComponents(module);
  // The rating screen's star row is built from this contract's glyphs.
  module.Require<IconFontContract>();
}

}  // namespace varko
