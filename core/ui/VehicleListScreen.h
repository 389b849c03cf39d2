#pragma once

#include "core/model/VehicleCellDetails.h"

namespace varko {

// A screen whose list shows vehicle cells. A cell told to show entry `index` reads it from the
// screen shown, and reports each thumbnail it releases so the screen's controller can free
// memory in batches.
class VehicleListScreen {
 public:
  virtual ~VehicleListScreen() = default;
  // The entry at `index` of the screen's list; nullptr outside the list.
  virtual const DatabaseModel::VehicleCellDetails* CellRecord(int index) const = 0;
  // A cell of this screen released one thumbnail.
  virtual void AddTextureToUnload() = 0;
};

}  // namespace varko
