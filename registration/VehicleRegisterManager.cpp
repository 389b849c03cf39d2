#include "registration/VehicleRegisterManager.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/model/VehicleRegisterInfo.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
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

void VehicleRegisterManager::ClearDocumentsOnboardReading() {
  readingCnhOnBoard = false;
  readingCrlvOnBoard = false;
}

ContractAnswer VehicleRegisterManager::GetRegisterInfoByVehicleId(int, std::function<void(bool)>,
                                                                  std::function<void(const std::string&)>) {
  return NotAvailable("RegistrationContract::GetRegisterInfoByVehicleId");
}

ContractAnswer VehicleRegisterManager::RedoExterior360(int) {
  return NotAvailable("RegistrationContract::RedoExterior360");
}

ContractAnswer VehicleRegisterManager::RedoPanoramicInterior(int, std::function<void()>) {
  return NotAvailable("RegistrationContract::RedoPanoramicInterior");
}

void VehicleRegisterManager::GetRegisterInfo(std::function<void(bool)> onResponse,
                                             std::function<void(const std::string&)> onError) {
  AppManager* app = AppManager::GetInstance(runtime());
  auto* accounts = app->Get<AccountsContract>();
  if (!accounts || !accounts->HasUser()) {
    if (onResponse) onResponse(false);
    return;
  }
  SqlParameters fields;
  fields.Set("user_id", std::to_string(accounts->UserId()));
  Database::Post(*this, "VehicleRegister/getRegisterInfo", fields, [this, onResponse, onError](const Reply& reply) {
    if (reply.IsFailure()) {
      if (onError)
        onError(reply.IsConnectionError() ? ContentManager::GetStandardConnectionErrorMessage(runtime())
                                          : ContentManager::GetStandardServerErrorMessage(runtime()));
      return;
    }
    const bool has = !reply.IsNothingFound() && reply.ReadRecord<DatabaseModel::VehicleRegisterInfo>().has_value();
    if (onResponse) onResponse(has);
  });
}

}  // namespace varko
