#pragma once

#include "tools/operator-sim/SimState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// The buyer-side state that the REST calls change and the control API sets or lists: favourites
// and recently opened vehicles per user, in-app notifications, abuse reports and the vehicles whose
// list thumbnail is served broken. All of it lives in SimState, so a reset forgets it.
namespace buyer_state {

// Favourites of a user, in the order they were (last) marked.
std::vector<int> Favorites(SimState& state, int userId);
bool IsFavorite(SimState& state, int userId, int vehicleId);
// "favorite-created" for a first mark, "favorite-updated" for one marked again.
std::string AddFavorite(SimState& state, int userId, int vehicleId);
// True when the vehicle was a favourite and no longer is.
bool RemoveFavorite(SimState& state, int userId, int vehicleId);
// {"<user id>": [vehicle ids], ...}
nlohmann::ordered_json AllFavorites(SimState& state);

// Vehicles a user opened, the most recent first, at most MAX_RECENTS.
constexpr size_t MAX_RECENTS = 20;
void NoteRecent(SimState& state, int userId, int vehicleId);
void SetRecents(SimState& state, int userId, std::vector<int> vehicleIds);
std::vector<int> Recents(SimState& state, int userId);

// A stored notification: {"id", "user_id", "type", "content" (a JSON text), "viewed", "created_at"}.
nlohmann::ordered_json AddNotification(SimState& state, int userId, int type, std::string content);
// The notifications of a user and type not yet viewed, the newest first.
nlohmann::ordered_json PendingNotifications(SimState& state, int userId, int type);
nlohmann::ordered_json AllNotifications(SimState& state);
bool SetViewed(SimState& state, int notificationId);
// Whether the notification is stored and not viewed yet.
bool IsPending(SimState& state, int notificationId);

void AddReport(SimState& state, nlohmann::ordered_json report);
nlohmann::ordered_json Reports(SimState& state);

// "html", "truncated" or "empty"; "none" clears it.
bool SetBadThumbnail(SimState& state, int vehicleId, const std::string& kind);
std::optional<std::string> BadThumbnail(SimState& state, int vehicleId);
nlohmann::ordered_json BadThumbnails(SimState& state);

}  // namespace buyer_state

}  // namespace operator_sim
