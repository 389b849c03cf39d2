#include "registration/VehicleRegisterManager.h"

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"

namespace varko {

void VehicleRegisterManager::Init() {}

void VehicleRegisterManager::GoToVehicleRegister() {
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return;
  Log::Info("VehicleRegisterManager: entering the selling flow");
  auto* accounts = app->Get<AccountsContract>();
  if (accounts && accounts->HasUser())
    app->GetInterfaceManager()->SetInterface("PendingVehicleRegister", false, false);
  else
    app->GetInterfaceManager()->SetInterface("VehicleRegister", false, true);
}

}  // namespace varko
