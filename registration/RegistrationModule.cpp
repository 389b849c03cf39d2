/*
 * Adds the registration area's component types to a module, each under the text name it is
 * registered by, and then one start-up step. That step initialises the registration manager and
 * offers it to the application as its RegistrationContract, the interface by which a caller can
 * reach it through AppManager.
 */
#include "registration/RegistrationModule.h"

#include "core/app/AppManager.h"
#include "registration/PendingVehicleRegisterView.h"
#include "registration/RegisterStepView.h"
#include "registration/VehicleRegisterManager.h"
#include "registration/VehicleRegisterView.h"

namespace varko {

void RegisterRegistrationModule(ModuleRegistration& module) {
  module.components.Register<VehicleRegisterManager>(VehicleRegisterManager::kTypeName);
  module.components.Register<VehicleRegisterView>("VehicleRegisterView");
  module.components.Register<VehicleRegisterController>("VehicleRegisterController");
  module.components.Register<VehicleInfoStep>("VehicleInfoStep");
  module.components.Register<PriceSimulationStep>("PriceSimulationStep");
  module.components.Register<AdditionalInfoStep>("AdditionalInfoStep");
  module.components.Register<OwnerInfoStep>("OwnerInfoStep");
  module.components.Register<ContractStep>("ContractStep");
  module.components.Register<DocumentsStep>("DocumentsStep");
  module.components.Register<PicturesStep>("PicturesStep");
  module.components.Register<FlawsStep>("FlawsStep");
  module.components.Register<PanoramicInteriorStep>("PanoramicInteriorStep");
  module.components.Register<Pictures360Step>("Pictures360Step");
  module.components.Register<PendingVehicleRegisterView>("PendingVehicleRegisterView");
  module.components.Register<PendingVehicleRegisterController>("PendingVehicleRegisterController");
  module.components.Register<VehicleRegisterCell>("VehicleRegisterCell");
  // The step is named by the same kTypeName constant that registers the manager, so the two names
  // cannot drift apart.
  module.StartupStep(VehicleRegisterManager::kTypeName, [](AppManager& a) {
    auto* manager = a.Manager<VehicleRegisterManager>();
    // Init runs before Provide, so whoever obtains the contract gets a manager that is already
    // initialised.
    manager->Init();
    a.Provide<RegistrationContract>(*manager);
  });
}

}  // namespace varko
