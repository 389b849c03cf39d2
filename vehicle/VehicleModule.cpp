/*
 * Adds the vehicle page, its viewers and its widgets to the module's component registry under
 * fixed names, and publishes the page's hand-over object as a contract.
 */
#include "vehicle/VehicleModule.h"

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "platform/runtime/Runtime.h"
#include "vehicle/page/BuyerVehicleView.h"
#include "vehicle/page/VehicleController.h"
#include "vehicle/page/VehiclePageHandOff.h"
#include "vehicle/viewers/Vehicle360Control.h"
#include "vehicle/viewers/VehicleFlawsControl.h"
#include "vehicle/viewers/VehiclePicturesControl.h"
#include "vehicle/widgets/InspectionDetailsControl.h"
#include "vehicle/widgets/VehicleFipeControl.h"
#include "vehicle/widgets/VehicleItemCell.h"

namespace varko {

void RegisterVehicleModule(ModuleRegistration& module) {
  module.components.Register<BuyerVehicleView>("BuyerVehicleView");
  module.components.Register<VehicleController>("VehicleController");
  module.components.Register<VehiclePageHandOff>(VehiclePageHandOff::kTypeName);
  module.components.Register<VehicleItemCell>("VehicleItemCell");
  module.components.Register<VehicleFipeControl>("VehicleFipeControl");
  module.components.Register<InspectionDetailsControl>("InspectionDetailsControl");
  module.components.Register<Vehicle360Control>("Vehicle360Control");
  module.components.Register<VehiclePicturesControl>("VehiclePicturesControl");
  module.components.Register<VehicleFlawsControl>("VehicleFlawsControl");
  // The step dereferences the manager it looks up, so the hand-over object must exist by the time
  // the step runs. The contract is provided as a reference to that same object, so its users share
  // its state.
  module.StartupStep(VehiclePageHandOff::kTypeName, [](AppManager& a) {
    a.Provide<VehiclePageContract>(*a.Manager<VehiclePageHandOff>());
  });
  module.Require<VehiclePageContract>();
}

}  // namespace varko
