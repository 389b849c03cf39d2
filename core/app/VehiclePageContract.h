#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/model/ObjectList.h"
#include "core/model/VehicleCellDetails.h"

namespace varko {

// What a list screen (home feed, favourites, search results, the user's vehicles) hands the
// vehicle page before it opens the screen "BuyerVehicle".
struct VehiclePageRequest {
  int vehicleId = 0;
  // The list screen the page returns to.
  std::string previousInterface;
  // The entry's index in the list handed over; -1 opens the vehicle alone (no previous or next).
  int currentVehiclePos = -1;
  // Whether the page may fetch further pages of the list's pending ids.
  bool needToLoadMoreVehicles = false;
};

// The vehicle page's side of the hand-over. The lists are the list screen's own objects (not
// copies): the page walks through them and appends the pages it fetches.
struct VehiclePageContract {
  static constexpr std::string_view kName = "VehiclePageContract";
  static constexpr const char* SCREEN = "BuyerVehicle";
  virtual ~VehiclePageContract() = default;
  // The vehicle to show, set just before "BuyerVehicle" opens.
  virtual void SetVehicle(const VehiclePageRequest& request) = 0;
  // The list the page pages through (`vehicleList`), and the ids still to fetch (`vehicle_ids`).
  virtual void SetVehicleList(std::shared_ptr<DatabaseModel::VehiclesList> list) = 0;
  virtual void SetVehicleIds(std::shared_ptr<DatabaseModel::ObjectList> ids) = 0;
};

}  // namespace varko
