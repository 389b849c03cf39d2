/*
 * Posts the vehicle page's requests and turns each reply into a typed callback. A call gathers its
 * fields in SqlParameters, hands them to Database::Post and returns; the reply handler then checks
 * for failure first and only afterwards reads the text as a record or looks for a marker. User id
 * and language are looked up anew for the calls that send them, so a sign-in or language change
 * shows in the next request. No results are kept here, and calls do not depend on one another's
 * order.
 */
#include "vehicle/page/VehicleController.h"

#include <utility>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/ContentManager.h"
#include "core/app/DebugManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"

namespace varko {

namespace {

bool Contains(const std::string& text, std::string_view marker) { return text.find(marker) != std::string::npos; }

}  // namespace

void VehicleController::Init() { _initialized = true; }

// The empty string is a signal: getVehicleItemsInfo checks for it before posting.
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

// Gives -1 when the app, the accounts contract or a signed-in user is absent. Requests are still
// sent then, with "-1" as their user_id.
int VehicleController::UserId() const {
  AppManager* a = app();
  AccountsContract* accounts = a ? a->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

// Falls back to pt_br when there is no app or localization manager, so the language field is
// filled even then.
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

void VehicleController::getVehicleInfo(int vehicleId, OnVehicle onResponse, OnError onError,
                                       std::function<void()> onNotFound) {
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(vehicleId));
  f.Add("user_id", std::to_string(UserId()));
  f.Add("language", Language());
  // The callbacks are moved into the handler because the reply may come after this method has
  // returned.
  Database::Post(*this, "Vehicle/getVehicle", f, [this, onResponse = std::move(onResponse), onError = std::move(onError),
                                 onNotFound = std::move(onNotFound)](const Reply& reply) {
    // Both error checks must precede reading, or a failed request would be logged as an unreadable
    // vehicle. An empty onError ends the handler quietly.
    if (reply.IsConnectionError()) return onError ? onError(ConnectionErrorText()) : void();
    if (reply.IsServerError()) return onError ? onError(ServerErrorText()) : void();
    // Without an onNotFound callback, this reply goes on to be read as a record like any other.
    if (reply.IsNothingFound() && onNotFound) return onNotFound();
    auto record = reply.ReadRecord<DatabaseModel::VehicleDetails>();
    if (!record) {
      LogError("Vehicle/getVehicle", "unreadable vehicle", reply.text);
      // An unreadable record reaches onResponse with false, not onError, so callers must test ok
      // before using the record.
      if (onResponse) onResponse(false, std::nullopt);
      return;
    }
    if (onResponse) onResponse(true, std::move(record));
  });
}

void VehicleController::getVehicleItemsInfo(int vehicleId, DatabaseModel::SearchCategoryType itemType,
                                            OnItems onResponse) {
  const std::string endpoint = ItemsEndpoint(itemType);
  if (endpoint.empty()) {
    // Answered at once, before the method returns and with no request sent; callers must be ready
    // for the callback to run inside their own call.
    if (onResponse) onResponse(std::nullopt);
    return;
  }
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(vehicleId));
  f.Add("language", Language());
  Database::Post(*this, endpoint, f, [this, endpoint, onResponse = std::move(onResponse)](const Reply& reply) {
    if (reply.IsFailure()) {
      if (onResponse) onResponse(std::nullopt);
      return;
    }
    auto list = reply.ReadRecord<DatabaseModel::ObjectList>();
    if (!list) LogError(endpoint, "unreadable item list", reply.text);
    // An unreadable list arrives as nothing, just like a failed request; only the log tells them
    // apart.
    if (onResponse) onResponse(std::move(list));
  });
}

void VehicleController::getVehicleInspectionDetails(int vehicleId, OnInspection onResponse) {
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(vehicleId));
  f.Add("language", Language());
  Database::Post(*this, "Vehicle/getInspectionDetails", f, [this, onResponse = std::move(onResponse)](const Reply& reply) {
    if (reply.IsFailure()) return;
    auto inspection = reply.ReadRecord<DatabaseModel::VehicleInspection>();
    // An unreadable inspection is logged, while a failed request above leaves no log entry.
    if (!inspection) return LogError("Vehicle/getInspectionDetails", "unreadable inspection", reply.text);
    if (onResponse) onResponse(std::move(*inspection));
  });
}

// The user id is the caller's and is not checked here against UserId().
void VehicleController::addFavorite(OnOk onResponse, int userId, int vehicleId) {
  SqlParameters f;
  f.Add("user_id", std::to_string(userId));
  f.Add("vehicle_id", std::to_string(vehicleId));
  Database::Post(*this, "Favorite/addFavorite", f, [this, onResponse = std::move(onResponse)](const Reply& reply) {
    // A reply that arrives without failure is not enough: its text must hold one of the two
    // markers. For example, "favorite-updated" gives true, while a reply with neither gives false
    // and is logged.
    const bool ok = !reply.IsFailure() &&
                    (Contains(reply.text, "favorite-created") || Contains(reply.text, "favorite-updated"));
    if (!ok) LogError("Favorite/addFavorite", "favourite not added", reply.text);
    if (onResponse) onResponse(ok);
  });
}

void VehicleController::removeFavorite(OnOk onResponse, int userId, int vehicleId) {
  SqlParameters f;
  f.Add("user_id", std::to_string(userId));
  f.Add("vehicle_id", std::to_string(vehicleId));
  Database::Post(*this, "Favorite/removeFavorite", f, [this, onResponse = std::move(onResponse)](const Reply& reply) {
    const bool ok = !reply.IsFailure() && Contains(reply.text, "favorite-deactivated");
    if (!ok) LogError("Favorite/removeFavorite", "favourite not removed", reply.text);
    if (onResponse) onResponse(ok);
  });
}

void VehicleController::getVehicleList(OnVehicleList onResponse, const DatabaseModel::ObjectList& vehicleIds) {
  SqlParameters f;
  // All ids travel as JSON text in one field; an empty list is posted too.
  f.Add("vehicle_ids", DatabaseModel::ToJson(vehicleIds));
  f.Add("user_id", std::to_string(UserId()));
  f.Add("language", Language());
  Database::Post(*this, "Search/getVehicles", f, [this, onResponse = std::move(onResponse)](const Reply& reply) {
    if (reply.IsFailure()) {
      if (onResponse) onResponse(false, std::nullopt);
      return;
    }
    auto list = reply.ReadRecord<DatabaseModel::VehiclesList>();
    if (!list) LogError("Search/getVehicles", "unreadable vehicle list", reply.text);
    // A moved-from std::optional still reports a value, so ok is right whichever argument is
    // evaluated first.
    if (onResponse) onResponse(list.has_value(), std::move(list));
  });
}

void VehicleController::checkConnection(std::function<void()> onResponse, OnError onError) {
  Database::Post(*this, "Vehicle/checkConnection", SqlParameters{}, [this, onResponse = std::move(onResponse), onError = std::move(onError)](const Reply& reply) {
    if (reply.IsConnectionError()) return onError ? onError(ConnectionErrorText()) : void();
    if (reply.IsServerError()) return onError ? onError(ServerErrorText()) : void();
    // The reply's text is not read: whatever is neither a connection error nor a server error
    // counts as connected.
    if (onResponse) onResponse();
  });
}

}  // namespace varko
