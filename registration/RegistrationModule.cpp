#include "registration/RegistrationModule.h"

#include "core/app/AppManager.h"
#include "registration/CaptureRegistrationProvider.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

void RegisterRegistrationModule(ModuleRegistration& module) {
  module.components.Register<VehicleRegisterManager>(VehicleRegisterManager::kTypeName);
  module.StartupStep(VehicleRegisterManager::kTypeName, [](AppManager& a) {
    auto* manager = a.Manager<VehicleRegisterManager>();
    manager->Init();
    a.Provide<RegistrationContract>(*manager);
    // What the capture screens ask of the registration, kept as long as the manager.
    auto* capture = manager->GetComponent<CaptureRegistrationProvider>();
    if (!capture) capture = manager->AddComponent<CaptureRegistrationProvider>();
    capture->SetManager(*manager);
    a.Provide<CaptureRegistrationContract>(*capture);
  });
}

}  // namespace varko
