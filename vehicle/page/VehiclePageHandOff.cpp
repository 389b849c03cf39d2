/*
 * Passes a list screen's choice to the vehicle page by looking that page up afresh on each call
 * and writing its fields directly. Nothing is kept here, so values handed over while the page
 * cannot be found are dropped after an error is logged.
 */
#include "vehicle/page/VehiclePageHandOff.h"

#include <utility>

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "vehicle/page/BuyerVehicleView.h"

namespace varko {

BuyerVehicleView* VehiclePageHandOff::Page() const {
  AppManager* app = AppManager::GetInstance(runtime());
  // Each link may be null; the first missing one makes the result null, which every setter treats
  // as nothing to do.
  InterfaceManager* im = app ? app->GetInterfaceManager() : nullptr;
  BuyerVehicleView* page = im ? im->GetInterface<BuyerVehicleView>(BuyerVehicleView::SCREEN) : nullptr;
  if (!page) Log::Error("The vehicle page is not in the scene");
  return page;
}

void VehiclePageHandOff::SetVehicle(const VehiclePageRequest& request) {
  BuyerVehicleView* page = Page();
  if (!page) return;
  page->vehicleId = request.vehicleId;
  page->previousInterface = request.previousInterface;
  page->currentVehiclePos = request.currentVehiclePos;
  page->needToLoadMoreVehicles = request.needToLoadMoreVehicles;
}

void VehiclePageHandOff::SetVehicleList(std::shared_ptr<DatabaseModel::VehiclesList> list) {
  if (BuyerVehicleView* page = Page()) page->vehicleList = std::move(list);
}

void VehiclePageHandOff::SetVehicleIds(std::shared_ptr<DatabaseModel::ObjectList> ids) {
  if (BuyerVehicleView* page = Page()) page->vehicle_ids = std::move(ids);
}

}  // namespace varko
