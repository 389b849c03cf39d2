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
  Database* db = app->GetDatabase();
  if (!accounts || !accounts->HasUser() || !db) {
    if (onResponse) onResponse(false);
    return;
  }
  db->sqlConsult.Set("user_id", std::to_string(accounts->UserId()));
  db->CallSQL("VehicleRegister/getRegisterInfo", [self = handle(), onResponse, onError](const std::string& reply) {
    Component* c = self.Get();
    if (!c) return;
    const auto kind = ServerReply::Classify(reply);
    if (ServerReply::IsFailure(kind)) {
      if (onError)
        onError(ServerReply::IsConnectionError(kind) ? ContentManager::GetStandardConnectionErrorMessage(c->runtime())
                                                     : ContentManager::GetStandardServerErrorMessage(c->runtime()));
      return;
    }
    const bool has = kind != ServerReply::Kind::NothingFound &&
                     ServerReply::ReadRecord<DatabaseModel::VehicleRegisterInfo>(reply).has_value();
    if (onResponse) onResponse(has);
  }, db->EncodeSQL());
}

}  // namespace varko
