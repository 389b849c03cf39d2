#include "registration/RegistrationModule.h"

#include "core/app/AppManager.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

void RegisterRegistrationModule(ComponentRegistry& registry) {
  registry.Register<VehicleRegisterManager>("VehicleRegisterManager");
  AppManager::RegisterStartupStep("VehicleRegisterManager",
                                  [](AppManager& a) { a.GetVehicleRegisterManager()->Init(); });
}

}  // namespace varko
