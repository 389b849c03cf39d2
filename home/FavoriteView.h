#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/model/VehicleCellDetails.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/ViewBase.h"
#include "home/FavoriteController.h"

namespace varko {

class Button;
class VehicleCell;

// The favourites screen "Favorite": one vehicle cell per favourite of the signed-in user, built at
// every opening and destroyed at every closing; tapping a cell opens the vehicle page, which walks
// through the favourites.
class FavoriteView : public View<FavoriteController> {
 public:
  static constexpr const char* CELL_TEMPLATE = "UI/VehicleCell";
  static constexpr double RETRY_SECONDS = 1;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  using ViewBase::OnClosed;

  void GetFavoriteVehicles(bool callLoading);
  void Initialize(std::optional<DatabaseModel::VehiclesList> vehicles);

  std::shared_ptr<DatabaseModel::VehiclesList> vehicleResults = std::make_shared<DatabaseModel::VehiclesList>();
  std::vector<VehicleCell*> cells() const;

 private:
  void RemoveCells();

  Object* _content = nullptr;
  Object* _noFavoriteText = nullptr;
  Object* _connectionErrorWindow = nullptr;
  Button* _connectionErrorTryAgainButton = nullptr;
  int _opening = 0;
  RetryBackoff _unreadableRetry;
};

}  // namespace varko
