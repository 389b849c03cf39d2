/*
 * Each group of buyer data sits in its own JSON section of SimState, and the functions reach it
 * through a callback passed to WithSection. A section starts out in no particular shape, so
 * writers first turn it into the object or array they need, while readers answer with an empty
 * result. Favourites and recents are keyed by the user id as text, broken thumbnails by the
 * vehicle id, and notifications and reports are plain lists in arrival order. Results leave the
 * callback as copies, so callers can't change the stored state through them.
 */
#include "tools/operator-sim/endpoints/BuyerState.h"

#include <algorithm>

namespace operator_sim::buyer_state {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FAVORITES = "buyer.favorites";
constexpr const char* RECENTS = "buyer.recents";
constexpr const char* NOTIFICATIONS = "buyer.notifications";
constexpr const char* REPORTS = "buyer.reports";
constexpr const char* BAD_THUMBNAILS = "buyer.bad_thumbnails";
// The kinds that can be stored; "none" is left out because it is a request to clear, handled apart
// in SetBadThumbnail.
constexpr const char* BAD_KINDS[] = {"html", "truncated", "empty"};

// The entry of one user (or vehicle) in a section keyed by id, made when missing.
Json& Keyed(Json& section, int id, Json empty) {
  // Replaces whatever is there unless it is an object, since indexing by a text key needs one. The
  // reference returned points into the section, so it is for use inside the WithSection callback
  // only. Reading through this helper also leaves an empty entry behind for a new id.
  if (!section.is_object()) section = Json::object();
  const std::string key = std::to_string(id);
  if (!section.contains(key)) section[key] = std::move(empty);
  return section[key];
}

std::vector<int> Ints(const Json& list) {
  std::vector<int> ids;
  if (!list.is_array()) return ids;
  for (const auto& id : list) {
    // Entries that aren't integers are skipped, so a malformed list gives a shorter result instead
    // of a JSON type error.
    if (id.is_number_integer()) ids.push_back(id.get<int>());
  }
  return ids;
}

}  // namespace

std::vector<int> Favorites(SimState& state, int userId) {
  return state.WithSection(FAVORITES, [&](Json& section) {
    std::vector<int> ids;
    for (const auto& entry : Keyed(section, userId, Json::array())) {
      // Removed favourites stay in the list with "active" false, so they have to be filtered out
      // here.
      if (entry.value("active", false)) ids.push_back(entry.value("vehicle_id", 0));
    }
    return ids;
  });
}

bool IsFavorite(SimState& state, int userId, int vehicleId) {
  auto ids = Favorites(state, userId);
  return std::find(ids.begin(), ids.end(), vehicleId) != ids.end();
}

// Keeps one entry per vehicle. Marking 5, 7 and then 5 again leaves 7, 5 and answers
// "favorite-updated" the last time. A favourite that was removed earlier still has its entry, so
// marking it again is also an update, not a creation.
std::string AddFavorite(SimState& state, int userId, int vehicleId) {
  return state.WithSection(FAVORITES, [&](Json& section) {
    Json& list = Keyed(section, userId, Json::array());
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].value("vehicle_id", 0) != vehicleId) continue;
      // Marked again: it moves to the end, as the newest mark.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      list.push_back(Json{{"vehicle_id", vehicleId}, {"active", true}});
      // Returning at once matters: the erase and push_back above have shifted the list this loop
      // is indexing.
      return std::string("favorite-updated");
    }
    list.push_back(Json{{"vehicle_id", vehicleId}, {"active", true}});
    return std::string("favorite-created");
  });
}

bool RemoveFavorite(SimState& state, int userId, int vehicleId) {
  return state.WithSection(FAVORITES, [&](Json& section) {
    for (auto& entry : Keyed(section, userId, Json::array())) {
      if (entry.value("vehicle_id", 0) == vehicleId && entry.value("active", false)) {
        // The entry is switched off, not erased, which is how AddFavorite can later tell a
        // returning favourite from a first one. A second removal finds no active entry and returns
        // false.
        entry["active"] = false;
        return true;
      }
    }
    return false;
  });
}

Json AllFavorites(SimState& state) {
  // Takes a copy of the section, so the filtering below runs outside the callback.
  Json users = state.WithSection(FAVORITES, [](Json& section) { return section.is_object() ? section : Json::object(); });
  Json all = Json::object();
  for (const auto& [user, list] : users.items()) {
    Json ids = Json::array();
    for (const auto& entry : list) {
      if (entry.value("active", false)) ids.push_back(entry.value("vehicle_id", 0));
    }
    // Users without an active favourite are left out, including those whose empty list was only
    // made by a read through Keyed.
    if (!ids.empty()) all[user] = std::move(ids);
  }
  return all;
}

void NoteRecent(SimState& state, int userId, int vehicleId) {
  state.WithSection(RECENTS, [&](Json& section) {
    std::vector<int> ids = Ints(Keyed(section, userId, Json::array()));
    // Erasing before inserting keeps a vehicle from appearing twice: opening 8 with 3, 8, 5 stored
    // gives 8, 3, 5. At the limit of 20, a new vehicle pushes out the last, oldest one.
    std::erase(ids, vehicleId);
    ids.insert(ids.begin(), vehicleId);
    if (ids.size() > MAX_RECENTS) ids.resize(MAX_RECENTS);
    section[std::to_string(userId)] = ids;
  });
}

void SetRecents(SimState& state, int userId, std::vector<int> vehicleIds) {
  // Cuts from the end, so the first 20 ids given survive; their order is taken as most recent
  // first.
  if (vehicleIds.size() > MAX_RECENTS) vehicleIds.resize(MAX_RECENTS);
  state.WithSection(RECENTS, [&](Json& section) { Keyed(section, userId, Json::array()) = vehicleIds; });
}

std::vector<int> Recents(SimState& state, int userId) {
  return state.WithSection(RECENTS, [&](Json& section) { return Ints(Keyed(section, userId, Json::array())); });
}

Json AddNotification(SimState& state, int userId, int type, std::string content) {
  return state.WithSection(NOTIFICATIONS, [&](Json& section) {
    // Ids start at 1 and the counter lives beside the items, so both start over together when the
    // section is gone.
    if (!section.is_object()) section = Json{{"next_id", 1}, {"items", Json::array()}};
    const int id = section["next_id"].get<int>();
    section["next_id"] = id + 1;
    Json notification;
    notification["id"] = id;
    notification["user_id"] = userId;
    notification["type"] = type;
    notification["content"] = std::move(content);
    notification["viewed"] = false;
    // The time is made from the id, not the clock, which keeps runs repeatable: id 7 gives
    // 10:07:00 and id 75 gives 10:15:00. It repeats every 60 ids, so order must come from the
    // position in the list.
    notification["created_at"] = "2026-12-28 10:" + std::string(id % 60 < 10 ? "0" : "") + std::to_string(id % 60) + ":00";
    section["items"].push_back(notification);
    return notification;
  });
}

Json PendingNotifications(SimState& state, int userId, int type) {
  return state.WithSection(NOTIFICATIONS, [&](Json& section) {
    Json pending = Json::array();
    if (!section.is_object()) return pending;
    const Json& items = section["items"];
    // Items are appended as they arrive, so walking backwards yields the newest first without
    // sorting.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if ((*it)["user_id"] == userId && (*it)["type"] == type && !(*it)["viewed"].get<bool>()) pending.push_back(*it);
    }
    return pending;
  });
}

Json AllNotifications(SimState& state) {
  return state.WithSection(NOTIFICATIONS, [](Json& section) {
    return section.is_object() ? section["items"] : Json::array();
  });
}

bool SetViewed(SimState& state, int notificationId) {
  return state.WithSection(NOTIFICATIONS, [&](Json& section) {
    if (!section.is_object()) return false;
    for (auto& item : section["items"]) {
      // A notification that was already viewed still counts as found, so a repeated call returns
      // true.
      if (item["id"] == notificationId) {
        item["viewed"] = true;
        return true;
      }
    }
    return false;
  });
}

bool IsPending(SimState& state, int notificationId) {
  return state.WithSection(NOTIFICATIONS, [&](Json& section) {
    if (!section.is_object()) return false;
    for (auto& item : section["items"])
      if (item["id"] == notificationId) return !item.value("viewed", false);
    return false;
  });
}

void AddReport(SimState& state, Json report) {
  state.WithSection(REPORTS, [&](Json& section) {
    if (!section.is_array()) section = Json::array();
    section.push_back(std::move(report));
  });
}

Json Reports(SimState& state) {
  return state.WithSection(REPORTS, [](Json& section) { return section.is_array() ? section : Json::array(); });
}

bool SetBadThumbnail(SimState& state, int vehicleId, const std::string& kind) {
  const bool known = std::find(std::begin(BAD_KINDS), std::end(BAD_KINDS), kind) != std::end(BAD_KINDS);
  // "none" passes this check without being a known kind and leads to the erase below; other
  // unknown words are refused before the state is touched.
  if (!known && kind != "none") return false;
  state.WithSection(BAD_THUMBNAILS, [&](Json& section) {
    if (!section.is_object()) section = Json::object();
    if (known) {
      section[std::to_string(vehicleId)] = kind;
    } else {
      section.erase(std::to_string(vehicleId));
    }
  });
  return true;
}

std::optional<std::string> BadThumbnail(SimState& state, int vehicleId) {
  return state.WithSection(BAD_THUMBNAILS, [&](Json& section) -> std::optional<std::string> {
    const std::string key = std::to_string(vehicleId);
    // Looks before indexing, because operator[] on a missing key would add a null entry to the
    // section.
    if (!section.is_object() || !section.contains(key)) return std::nullopt;
    return section[key].get<std::string>();
  });
}

Json BadThumbnails(SimState& state) {
  return state.WithSection(BAD_THUMBNAILS, [](Json& section) { return section.is_object() ? section : Json::object(); });
}

}  // namespace operator_sim::buyer_state
