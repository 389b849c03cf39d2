#pragma once

#include <vector>

#include "core/model/VehicleFlaw.h"
#include "platform/runtime/Component.h"

namespace varko {

// The vehicle page's flaws. Until the flaw viewer is built it says how many flaws the vehicle
// has ("CountText") or that it has none ("NoFlawsText").
class VehicleFlawsControl : public Component {
 public:
  void Initialize(const std::vector<DatabaseModel::VehicleFlaw>& flaws, int vehicleId);
  void InitializeWithoutFlaws();
  void DestroyFlawTextures(bool fullscreenIncluded);
  void Clear();

  int flawCount() const { return static_cast<int>(_flaws.size()); }
  int vehicleId() const { return _vehicleId; }

 private:
  void ShowCount(bool hasFlaws);

  std::vector<DatabaseModel::VehicleFlaw> _flaws;
  int _vehicleId = 0;
};

}  // namespace varko
