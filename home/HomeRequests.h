#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/model/VehicleCellDetails.h"
#include "core/net/SqlParameters.h"

namespace varko {

class ControllerBase;

// The server calls of the home area's controllers. Replies reach the callback only while the
// controller is alive and its screen shown: a reply for a closed screen is dropped.
namespace HomeRequests {

using OnList = std::function<void(bool ok, std::optional<DatabaseModel::VehiclesList> list)>;
using OnOk = std::function<void(bool ok)>;
using OnError = std::function<void(const std::string& message)>;

void Post(ControllerBase& owner, const std::string& endpoint, const SqlParameters& fields,
          std::function<void(const std::string& reply)> onReply);

// A vehicle list reply ("results"): failures give onResponse(false) or, when `onError` is given,
// onError with the standard text; a reply without a "results" list is unreadable: onResponse(false).
void ReadVehicleList(ControllerBase& owner, const std::string& reply, const OnList& onResponse,
                     const OnError& onError = {});

// "Favorite/getFavoriteVehicles" with "user_id" and "language".
void GetFavoriteVehicles(ControllerBase& owner, int userId, const std::string& language, OnList onResponse,
                         OnError onError = {});
// "Favorite/addFavorite": ok for a reply holding "favorite-created" or "favorite-updated".
void AddFavorite(ControllerBase& owner, int userId, int vehicleId, OnOk onResponse);
// "Favorite/removeFavorite": ok for a reply holding "favorite-deactivated".
void RemoveFavorite(ControllerBase& owner, int userId, int vehicleId, OnOk onResponse);
// "Favorite/checkFavorite": onResponse(true) for "yes", (false) for "no"; nothing otherwise.
void CheckFavorite(ControllerBase& owner, int userId, int vehicleId, OnOk onResponse);

}  // namespace HomeRequests

}  // namespace varko
