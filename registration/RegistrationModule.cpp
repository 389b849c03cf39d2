#include "registration/RegistrationModule.h"

#include "core/app/AppManager.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

void RegisterRegistrationModule(ModuleRegistration& module) {
  module.components.Register<VehicleRegisterManager>(VehicleRegisterManager::kTypeName);
  module.StartupStep(VehicleRegisterManager::kTypeName, [](AppManager& a) {
    auto* manager = a.Manager<VehicleRegisterManager>();
    manager->Init();
    a.Provide<RegistrationContract>(*manager);
  });
}

}  // namespace varko
