/*
 * Loads the signed-in user's favourites and shows them as cells, asking again by timer until a
 * list arrives. Opening the screen starts a request; its reply leads either to Initialize, which
 * rebuilds the cells, or to a delayed new request. Opening and closing both advance a counter that
 * each request remembers, which is how replies and timers of an earlier showing are dropped.
 */
#include "home/FavoriteView.h"

#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/TransformExtensions.h"
#include "home/lists/VehicleCell.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"

namespace varko {

void FavoriteView::OnInit() {
  controller()->Init();
  _content = FindChildObject("ScrollView/Viewport/Content");
  _noFavoriteText = FindChildObject("NoFavoriteText");
  _connectionErrorWindow = FindChildObject("ConnectionErrorWindow");
  _connectionErrorTryAgainButton = FindChild<Button>("ConnectionErrorWindow/Window/OkButton");
  if (_connectionErrorTryAgainButton) {
    // The listener holds a handle instead of this, so a click after the view is gone finds null
    // and does nothing.
    auto self = handleAs<FavoriteView>();
    _connectionErrorTryAgainButton->onClick.AddListener([self] {
      if (FavoriteView* v = self.Get()) v->interfaceManager()->SetLoading(true, "", false);
    });
  }
}

void FavoriteView::OnOpened() {
  ++_opening;
  _unreadableRetry.Reset();
  if (_connectionErrorWindow) _connectionErrorWindow->SetActive(false);
  GetFavoriteVehicles(true);
}

void FavoriteView::GetFavoriteVehicles(bool callLoading) {
  if (callLoading) interfaceManager()->SetLoading(true, "loading-favorites", false);
  auto self = handleAs<FavoriteView>();
  const int opening = _opening;
  // Gives the view only while it exists and the counter is unchanged. A request sent at count 1 is
  // ignored after closing (2) and also after reopening (3), when a newer request is already on its
  // way.
  auto current = [self, opening]() -> FavoriteView* {
    FavoriteView* v = self.Get();
    return v && v->_opening == opening ? v : nullptr;
  };
  controller()->getFavoriteVehicles(
      controller()->UserId(),
      [current](bool ok, std::optional<DatabaseModel::VehiclesList> list) {
        FavoriteView* v = current();
        if (!v) return;
        // Failed requests go to the second callback, so a false here means the reply came but
        // could not be read. The overlay stays up and the wait comes from the backoff.
        if (!ok) {
          v->interfaceManager()->SetLoading(true, "loading-favorites", false);
          v->Invoke([current] {
            if (FavoriteView* view = current()) view->GetFavoriteVehicles(true);
          }, v->_unreadableRetry.Next());
          return;
        }
        v->_unreadableRetry.Reset();
        if (v->_connectionErrorWindow) v->_connectionErrorWindow->SetActive(false);
        v->Initialize(std::move(list));
      },
      [current](const std::string&) {
        FavoriteView* v = current();
        if (!v) return;
        // The overlay goes away so that the error window can be seen; the retry passes false and
        // therefore runs behind that window without bringing the overlay back.
        v->interfaceManager()->SetLoading(false, "", false);
        v->Invoke([current] {
          if (FavoriteView* view = current()) view->GetFavoriteVehicles(false);
        }, RETRY_SECONDS);
        if (v->_connectionErrorWindow) v->_connectionErrorWindow->SetActive(true);
      });
}

void FavoriteView::Initialize(std::optional<DatabaseModel::VehiclesList> vehicles) {
  interfaceManager()->SetLoading(false, "", false);
  if (_connectionErrorWindow) _connectionErrorWindow->SetActive(false);
  RemoveCells();
  if (!vehicles) {
    if (_noFavoriteText) _noFavoriteText->SetActive(true);
    return;
  }
  if (_noFavoriteText) _noFavoriteText->SetActive(false);
  // A new list object is made for each load, so whoever still holds the previous shared pointer
  // keeps an unchanged list.
  vehicleResults = std::make_shared<DatabaseModel::VehiclesList>(std::move(*vehicles));
  if (vehicleResults->results.empty()) {
    if (_noFavoriteText) _noFavoriteText->SetActive(true);
    return;
  }
  if (auto* page = app() ? app()->Get<VehiclePageContract>() : nullptr) page->SetVehicleList(vehicleResults);
  const bool alone = vehicleResults->results.size() == 1;
  for (size_t i = 0; i < vehicleResults->results.size(); ++i) {
    Object* o = runtime().InstantiateTemplate(CELL_TEMPLATE, _content);
    auto* cell = o ? o->GetComponent<VehicleCell>() : nullptr;
    if (!cell) continue;
    cell->Initialize(vehicleResults->results[i]);
    // The index is the position in the list, not a count of cells: if the second of three cannot
    // be built, the others still get 0 and 2. A single favourite gets -1.
    cell->cellIndex = alone ? -1 : static_cast<int>(i);
  }
}

std::vector<VehicleCell*> FavoriteView::cells() const {
  std::vector<VehicleCell*> out;
  if (!_content) return out;
  for (const auto& child : _content->children())
    if (!child->destroyed())
      if (auto* cell = child->GetComponent<VehicleCell>()) out.push_back(cell);
  return out;
}

void FavoriteView::RemoveCells() {
  if (!_content) return;
  TransformExtensions::RemoveChilds(_content);
}

void FavoriteView::OnClosed() {
  ++_opening;
  if (_noFavoriteText) _noFavoriteText->SetActive(false);
  RemoveCells();
}

}  // namespace varko
