#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/model/VehicleCellDetails.h"
#include "core/net/Reply.h"
#include "core/net/SqlParameters.h"

namespace varko {

class Runtime;

// How the home area's controllers read the replies of their vehicle-list and favourite requests
// (the requests themselves are the controllers' own Database::Post calls).
namespace HomeReplies {

using OnList = std::function<void(bool ok, std::optional<DatabaseModel::VehiclesList> list)>;
using OnOk = std::function<void(bool ok)>;
using OnError = std::function<void(const std::string& message)>;

// A vehicle list reply ("results"): failures give onResponse(false) or, when `onError` is given,
// onError with the standard text; a record without "results" (or with null) lists nothing:
// onResponse(true, nothing); anything else that is not a record with a "results" list is
// unreadable: onResponse(false).
void ReadVehicleList(Runtime& runtime, const Reply& reply, const OnList& onResponse, const OnError& onError = {});

// The fields of the favourite calls: "user_id" and "vehicle_id".
SqlParameters FavoriteFields(int userId, int vehicleId);
// "Favorite/addFavorite": whether the reply holds "favorite-created" or "favorite-updated".
bool Added(const Reply& reply);
// "Favorite/removeFavorite": whether the reply holds "favorite-deactivated".
bool Removed(const Reply& reply);
// "Favorite/checkFavorite": true for "yes", false for "no", nothing for anything else.
std::optional<bool> Checked(const Reply& reply);

}  // namespace HomeReplies

}  // namespace varko
