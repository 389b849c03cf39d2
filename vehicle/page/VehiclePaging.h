#pragma once

#include <cstddef>

#include "core/model/ObjectList.h"

namespace varko {

// Walking through the list the vehicle page was opened from, and taking the next page of ids
// still to fetch.
struct VehiclePaging {
  // Ids asked for in one page request.
  static constexpr int vehiclesToLoad = 20;
  // Within this many entries of the end of the loaded list, the next page is asked for.
  static constexpr int LOAD_AHEAD = 5;

  // The following and the preceding position, wrapping at both ends; 0 for an empty list.
  static int Next(int position, std::size_t count);
  static int Previous(int position, std::size_t count);
  // Whether a further page of the list is to be fetched now.
  static bool ShouldLoadMore(bool needToLoadMoreVehicles, int position, std::size_t loadedCount,
                             const DatabaseModel::ObjectList& ids, bool loadingMoreVehicles);
  // A page request with the first ids still to fetch (at most `vehiclesToLoad`), which leave
  // `ids.int_values`.
  static DatabaseModel::ObjectList TakePage(DatabaseModel::ObjectList& ids);
};

}  // namespace varko
