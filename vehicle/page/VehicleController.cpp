#include "vehicle/page/VehicleController.h"

#include <utility>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/ContentManager.h"
#include "core/app/DebugManager.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/text/LocalizationManager.h"

namespace varko {

namespace {

bool Contains(const std::string& text, std::string_view marker) { return text.find(marker) != std::string::npos; }

}  // namespace

void VehicleController::Init() { _initialized = true; }

std::string VehicleController::ItemsEndpoint(DatabaseModel::SearchCategoryType itemType) {
  switch (itemType) {
    case DatabaseModel::SearchCategoryType::Security:
      return "Vehicle/getSecurity";
    case DatabaseModel::SearchCategoryType::Technology:
      return "Vehicle/getTechnology";
    case DatabaseModel::SearchCategoryType::Comfort:
      return "Vehicle/getComfort";
    default:
      return "";
  }
}

int VehicleController::UserId() const {
  AppManager* a = app();
  AccountsContract* accounts = a ? a->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

std::string VehicleController::Language() const {
  AppManager* a = app();
  LocalizationManager* l = a ? a->GetLocalizationManager() : nullptr;
  return std::string(LocalizationManager::LanguageName(l ? l->CurrentLanguage() : LocalizationManager::AppLanguage::pt_br));
}

std::string VehicleController::ConnectionErrorText() const {
  return ContentManager::GetStandardConnectionErrorMessage(runtime());
}
std::string VehicleController::ServerErrorText() const { return ContentManager::GetStandardServerErrorMessage(runtime()); }

void VehicleController::LogError(const std::string& endpoint, const std::string& cause, const std::string& reply) const {
  DebugManager::LogError(endpoint + ": " + cause + " (" + ServerReply::ForLog(reply) + ")");
}

void VehicleController::Post(const std::string& endpoint, const SqlParameters& fields,
                             std::function<void(const std::string&)> onReply) {
  Database* db = database();
  if (!db || endpoint.empty()) {
    if (onReply) onReply(std::string(ServerReply::TIME_OUT));
    return;
  }
  for (const auto& [key, value] : fields) db->sqlConsult.Set(key, value);
  const std::string values = db->EncodeSQL();
  // The answer runs only while this controller (and so its screen) still exists.
  db->CallSQL(endpoint, [self = handleAs<VehicleController>(), onReply = std::move(onReply)](const std::string& reply) {
    if (self.Get() && onReply) onReply(reply);
  }, values);
}

void VehicleController::getVehicleInfo(int vehicleId, OnVehicle onResponse, OnError onError,
                                       std::function<void()> onNotFound) {
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(vehicleId));
  f.Add("user_id", std::to_string(UserId()));
  f.Add("language", Language());
  Post("Vehicle/getVehicle", f, [this, onResponse = std::move(onResponse), onError = std::move(onError),
                                 onNotFound = std::move(onNotFound)](const std::string& reply) {
    const ServerReply::Kind kind = ServerReply::Classify(reply);
    if (ServerReply::IsConnectionError(kind)) return onError ? onError(ConnectionErrorText()) : void();
    if (ServerReply::IsServerError(kind)) return onError ? onError(ServerErrorText()) : void();
    if (kind == ServerReply::Kind::NothingFound && onNotFound) return onNotFound();
    auto record = ServerReply::ReadRecord<DatabaseModel::VehicleDetails>(reply);
    if (!record) {
      LogError("Vehicle/getVehicle", "unreadable vehicle", reply);
      if (onResponse) onResponse(false, std::nullopt);
      return;
    }
    if (onResponse) onResponse(true, std::move(record));
  });
}

void VehicleController::getVehicleItemsInfo(int vehicleId, DatabaseModel::SearchCategoryType itemType,
                                            OnItems onResponse) {
  const std::string endpoint = ItemsEndpoint(itemType);
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(vehicleId));
  f.Add("language", Language());
  Post(endpoint, f, [this, endpoint, onResponse = std::move(onResponse)](const std::string& reply) {
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) {
      if (onResponse) onResponse(std::nullopt);
      return;
    }
    auto list = ServerReply::ReadRecord<DatabaseModel::ObjectList>(reply);
    if (!list) LogError(endpoint, "unreadable item list", reply);
    if (onResponse) onResponse(std::move(list));
  });
}

void VehicleController::getVehicleInspectionDetails(int vehicleId, OnInspection onResponse) {
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(vehicleId));
  f.Add("language", Language());
  Post("Vehicle/getInspectionDetails", f, [this, onResponse = std::move(onResponse)](const std::string& reply) {
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) return;
    auto inspection = ServerReply::ReadRecord<DatabaseModel::VehicleInspection>(reply);
    if (!inspection) return LogError("Vehicle/getInspectionDetails", "unreadable inspection", reply);
    if (onResponse) onResponse(std::move(*inspection));
  });
}

void VehicleController::addFavorite(OnOk onResponse, int userId, int vehicleId) {
  SqlParameters f;
  f.Add("user_id", std::to_string(userId));
  f.Add("vehicle_id", std::to_string(vehicleId));
  Post("Favorite/addFavorite", f, [this, onResponse = std::move(onResponse)](const std::string& reply) {
    const bool ok = !ServerReply::IsFailure(ServerReply::Classify(reply)) &&
                    (Contains(reply, "favorite-created") || Contains(reply, "favorite-updated"));
    if (!ok) LogError("Favorite/addFavorite", "favourite not added", reply);
    if (onResponse) onResponse(ok);
  });
}

void VehicleController::removeFavorite(OnOk onResponse, int userId, int vehicleId) {
  SqlParameters f;
  f.Add("user_id", std::to_string(userId));
  f.Add("vehicle_id", std::to_string(vehicleId));
  Post("Favorite/removeFavorite", f, [this, onResponse = std::move(onResponse)](const std::string& reply) {
    const bool ok = !ServerReply::IsFailure(ServerReply::Classify(reply)) && Contains(reply, "favorite-deactivated");
    if (!ok) LogError("Favorite/removeFavorite", "favourite not removed", reply);
    if (onResponse) onResponse(ok);
  });
}

void VehicleController::getVehicleList(OnVehicleList onResponse, const DatabaseModel::ObjectList& vehicleIds) {
  SqlParameters f;
  f.Add("vehicle_ids", DatabaseModel::ToJson(vehicleIds));
  f.Add("user_id", std::to_string(UserId()));
  f.Add("language", Language());
  Post("Search/getVehicles", f, [this, onResponse = std::move(onResponse)](const std::string& reply) {
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) {
      if (onResponse) onResponse(false, std::nullopt);
      return;
    }
    auto list = ServerReply::ReadRecord<DatabaseModel::VehiclesList>(reply);
    if (!list) LogError("Search/getVehicles", "unreadable vehicle list", reply);
    if (onResponse) onResponse(list.has_value(), std::move(list));
  });
}

void VehicleController::checkConnection(std::function<void()> onResponse, OnError onError) {
  Post("Vehicle/checkConnection", {}, [this, onResponse = std::move(onResponse), onError = std::move(onError)](const std::string& reply) {
    const ServerReply::Kind kind = ServerReply::Classify(reply);
    if (ServerReply::IsConnectionError(kind)) return onError ? onError(ConnectionErrorText()) : void();
    if (ServerReply::IsServerError(kind)) return onError ? onError(ServerErrorText()) : void();
    if (onResponse) onResponse();
  });
}

}  // namespace varko
