/*
 * Interprets the server's replies to vehicle-list and favourite requests, keeping no state. A list
 * reply is checked for failure first, then for its JSON shape, and its entries are converted one
 * by one. The favourite replies are plain text in which fixed markers or words are looked for.
 */
#include "home/HomeReplies.h"

#include <nlohmann/json.hpp>

#include "core/app/ContentManager.h"
#include "platform/runtime/BoundedJson.h"

namespace varko::HomeReplies {

// Exactly one callback is called, once, before returning. onResponse is called without a test, so
// it must be set even when onError is given.
void ReadVehicleList(Runtime& runtime, const Reply& reply, const OnList& onResponse, const OnError& onError) {
  if (reply.IsFailure()) {
    if (!onError) return onResponse(false, std::nullopt);
    return onError(reply.IsConnectionError() ? ContentManager::GetStandardConnectionErrorMessage(runtime)
                                             : ContentManager::GetStandardServerErrorMessage(runtime));
  }
  const nlohmann::json parsed = ParseBoundedJson(reply.text);
  if (!parsed.is_object()) return onResponse(false, std::nullopt);
  // A readable record without its list (absent or null) is an answer of its own: nothing listed.
  if (!parsed.contains("results") || parsed["results"].is_null()) return onResponse(true, std::nullopt);
  if (!parsed["results"].is_array()) return onResponse(false, std::nullopt);
  // Entries that are not vehicle records are left out; the others keep their order.
  DatabaseModel::VehiclesList list;
  for (const auto& entry : parsed["results"]) {
    auto record = DatabaseModel::FromJsonValue<DatabaseModel::VehicleCellDetails>(entry);
    // Ids must be positive. From entries with ids 7, 0 and 9 the list keeps 7 and 9; if none
    // remain the answer is an empty list, which differs from no list.
    if (record && record->id > 0) list.results.push_back(std::move(*record));
  }
  onResponse(true, std::move(list));
}

SqlParameters FavoriteFields(int userId, int vehicleId) {
  SqlParameters fields;
  fields.Set("user_id", std::to_string(userId));
  fields.Set("vehicle_id", std::to_string(vehicleId));
  return fields;
}

namespace {

// The marker may stand anywhere in the reply, so text around it does no harm.
bool Contains(const std::string& text, const char* marker) { return text.find(marker) != std::string::npos; }

}  // namespace

// An update counts as success too, as when the favourite already had a record.
bool Added(const Reply& reply) {
  return !reply.IsFailure() && (Contains(reply.text, "favorite-created") || Contains(reply.text, "favorite-updated"));
}

bool Removed(const Reply& reply) { return !reply.IsFailure() && Contains(reply.text, "favorite-deactivated"); }

std::optional<bool> Checked(const Reply& reply) {
  if (reply.IsFailure()) return std::nullopt;
  // The whole text must match here; "yes" followed by a line break gives no answer.
  if (reply.text == "yes") return true;
  if (reply.text == "no") return false;
  return std::nullopt;
}

}  // namespace varko::HomeReplies
