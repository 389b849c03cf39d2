/*
 * Steps through a list of vehicles and decides when and which ids to fetch next, without keeping
 * any state of its own.
 */
#include "vehicle/page/VehiclePaging.h"

#include <algorithm>

namespace varko {

int VehiclePaging::Next(int position, std::size_t count) {
  if (count == 0) return 0;
  // With 5 entries, 3 gives 4 and 4 gives 0; a position outside the list also restarts at 0.
  return position >= 0 && position < static_cast<int>(count) - 1 ? position + 1 : 0;
}

int VehiclePaging::Previous(int position, std::size_t count) {
  if (count == 0) return 0;
  return position <= 0 || position >= static_cast<int>(count) ? static_cast<int>(count) - 1 : position - 1;
}

bool VehiclePaging::ShouldLoadMore(bool needToLoadMoreVehicles, int position, std::size_t loadedCount,
                                   const DatabaseModel::ObjectList& ids, bool loadingMoreVehicles) {
  // With 20 loaded, fetching starts at position 15. The signed cast lets a list shorter than
  // LOAD_AHEAD give a negative threshold.
  return needToLoadMoreVehicles && position >= static_cast<int>(loadedCount) - LOAD_AHEAD && !ids.int_values.empty() &&
         !loadingMoreVehicles && loadedCount < ids.values.size();
}

DatabaseModel::ObjectList VehiclePaging::TakePage(DatabaseModel::ObjectList& ids) {
  DatabaseModel::ObjectList page;
  // 45 waiting ids leave in pages of 20, 20 and 5.
  const auto take = std::min<std::size_t>(vehiclesToLoad, ids.int_values.size());
  page.int_values.assign(ids.int_values.begin(), ids.int_values.begin() + static_cast<std::ptrdiff_t>(take));
  ids.int_values.erase(ids.int_values.begin(), ids.int_values.begin() + static_cast<std::ptrdiff_t>(take));
  return page;
}

}  // namespace varko
