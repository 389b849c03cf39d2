#include "vehicle/VehicleModule.h"

#include "core/app/AppContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/SkyboxImage.h"
#include "vehicle/gestures/Fingers360.h"
#include "vehicle/gestures/FingersPanZoom.h"
#include "vehicle/viewers/TextureImage.h"
#include "vehicle/viewers/Vehicle360Control.h"
#include "vehicle/viewers/VehicleFlawsControl.h"
#include "vehicle/viewers/VehiclePicturesControl.h"

namespace varko {

void RegisterVehicleModule(ModuleRegistration& module) {
  RegisterScene3dComponents(module.components);
  module.components.Register<FingersSwipe>("FingersSwipe");
  module.components.Register<FingersUI>("FingersUI");
  module.components.Register<Fingers360>("Fingers360");
  module.components.Register<TextureImage>("TextureImage");
  module.components.Register<Vehicle360Control>("Vehicle360Control");
  module.components.Register<VehiclePicturesControl>("VehiclePicturesControl");
  module.components.Register<VehicleFlawsControl>("VehicleFlawsControl");
}

}  // namespace varko
