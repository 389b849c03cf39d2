/*
 * Posts the vehicle-list and favourite requests on behalf of any controller and reads their
 * replies. Each call builds its fields and passes them to Post, which encodes them, sends them and
 * returns the raw text only while the owner is alive and active. The reply is then classified, and
 * what is not a failure is read as JSON or searched for markers. The owner is passed in each time,
 * so nothing is stored here.
 */
#include "home/HomeRequests.h"

#include <nlohmann/json.hpp>

#include "core/app/ContentManager.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/ui/ControllerBase.h"
#include "platform/runtime/BoundedJson.h"

namespace varko::HomeRequests {

void Post(ControllerBase& owner, const std::string& endpoint, const SqlParameters& fields,
          std::function<void(const std::string& reply)> onReply) {
  Database* db = owner.database();
  if (!db) {
    // Without a database the time-out reply is delivered at once, before Post returns, so callers
    // handle it in the same code as a reply from the server.
    if (onReply) onReply(std::string(ServerReply::TIME_OUT));
    return;
  }
  // The fields go into the database object's own sqlConsult and are encoded right away. Filling,
  // encoding and calling must stay in this order, since the request carries only what is in the
  // encoded string.
  for (const auto& [key, value] : fields) db->sqlConsult.Set(key, value);
  const std::string values = db->EncodeSQL();
  // The owner may be destroyed or closed while the request runs. The handle detects this and the
  // reply is dropped, so a caller cannot count on being answered.
  db->CallSQL(endpoint, [self = owner.handle(), onReply = std::move(onReply)](const std::string& reply) {
    Component* c = self.Get();
    if (!c || !c->isActiveAndEnabled() || !onReply) return;
    onReply(reply);
  }, values);
}

void ReadVehicleList(ControllerBase& owner, const std::string& reply, const OnList& onResponse,
                     const OnError& onError) {
  const auto kind = ServerReply::Classify(reply);
  if (ServerReply::IsFailure(kind)) {
    // Without onError a failure looks the same as an unreadable reply: false and no list.
    if (!onError) return onResponse(false, std::nullopt);
    Runtime& rt = owner.runtime();
    return onError(ServerReply::IsConnectionError(kind) ? ContentManager::GetStandardConnectionErrorMessage(rt)
                                                        : ContentManager::GetStandardServerErrorMessage(rt));
  }
  const nlohmann::json parsed = ParseBoundedJson(reply);
  // Here a record whose "results" is absent or null is unreadable as well; an empty array is a
  // valid, empty list.
  if (!parsed.is_object() || !parsed.contains("results") || !parsed["results"].is_array())
    return onResponse(false, std::nullopt);
  // Entries that are not vehicle records are left out; the others keep their order.
  DatabaseModel::VehiclesList list;
  for (const auto& entry : parsed["results"]) {
    auto record = DatabaseModel::FromJsonValue<DatabaseModel::VehicleCellDetails>(entry);
    // Records without a positive id are dropped even when the rest of them could be read.
    if (record && record->id > 0) list.results.push_back(std::move(*record));
  }
  onResponse(true, std::move(list));
}

void GetFavoriteVehicles(ControllerBase& owner, int userId, const std::string& language, OnList onResponse,
                         OnError onError) {
  SqlParameters fields;
  fields.Set("user_id", std::to_string(userId));
  fields.Set("language", language);
  // Capturing the owner by reference holds because Post runs this callback either before returning
  // or after its handle has found the owner alive.
  Post(owner, "Favorite/getFavoriteVehicles", fields,
       [&owner, onResponse = std::move(onResponse), onError = std::move(onError)](const std::string& reply) {
         ReadVehicleList(owner, reply, onResponse, onError);
       });
}

namespace {

// The three favourite calls differ only in endpoint and reply handling, so the field names are
// kept in one place.
void PostFavorite(ControllerBase& owner, const std::string& endpoint, int userId, int vehicleId,
                  std::function<void(const std::string&)> onReply) {
  SqlParameters fields;
  fields.Set("user_id", std::to_string(userId));
  fields.Set("vehicle_id", std::to_string(vehicleId));
  Post(owner, endpoint, fields, std::move(onReply));
}

bool Contains(const std::string& text, const char* marker) { return text.find(marker) != std::string::npos; }

}  // namespace

void AddFavorite(ControllerBase& owner, int userId, int vehicleId, OnOk onResponse) {
  PostFavorite(owner, "Favorite/addFavorite", userId, vehicleId, [onResponse](const std::string& reply) {
    if (!onResponse) return;
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) return onResponse(false);
    // A reply that is no failure but has neither marker is reported as false, so the caller gets
    // an answer whenever Post delivers a reply.
    onResponse(Contains(reply, "favorite-created") || Contains(reply, "favorite-updated"));
  });
}

void RemoveFavorite(ControllerBase& owner, int userId, int vehicleId, OnOk onResponse) {
  PostFavorite(owner, "Favorite/removeFavorite", userId, vehicleId, [onResponse](const std::string& reply) {
    if (!onResponse) return;
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) return onResponse(false);
    onResponse(Contains(reply, "favorite-deactivated"));
  });
}

void CheckFavorite(ControllerBase& owner, int userId, int vehicleId, OnOk onResponse) {
  PostFavorite(owner, "Favorite/checkFavorite", userId, vehicleId, [onResponse](const std::string& reply) {
    // A failed check stays silent instead of reporting false, because false would mean that the
    // vehicle is not a favourite. Any text other than "yes" or "no" is silent too.
    if (!onResponse || ServerReply::IsFailure(ServerReply::Classify(reply))) return;
    if (reply == "yes") onResponse(true);
    else if (reply == "no") onResponse(false);
  });
}

}  // namespace varko::HomeRequests
