/*
 * Links the result list to the search controller and the vehicle page. The list's ids come in
 * through Open, page requests go out through RequestPage, and HandOver shares the growing list and
 * its ids with the vehicle page. While Bind has found no search controller, the queries give
 * neutral values: the key, zero or an empty list.
 */
#include "home/search/SearchResultController.h"

#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/ui/InterfaceManager.h"
#include "home/search/SearchResultView.h"

namespace varko {

void SearchResultController::Open(InterfaceManager& navigator, std::shared_ptr<DatabaseModel::ObjectList> ids) {
  // The ids are placed before the screen opens, because the page's OnOpened takes its first page
  // from them.
  if (auto* page = navigator.GetInterface<SearchResultView>(SCREEN)) page->vehicle_ids = std::move(ids);
  navigator.SetInterface(SCREEN, true, true);
}

bool SearchResultController::Bind() {
  _search.Bind(interfaceManager());
  return search() != nullptr;
}

std::string SearchResultController::Translate(const std::string& key) const {
  SearchController* s = search();
  return s ? s->Translate(key) : key;
}

int SearchResultController::FiltersCount() const {
  SearchController* s = search();
  return s ? s->activeSearch.getFiltersCount() : 0;
}

std::vector<std::string> SearchResultController::FilterNames() const {
  SearchController* s = search();
  return s ? s->GetActiveFiltersName() : std::vector<std::string>{};
}

void SearchResultController::RequestPage(const DatabaseModel::ObjectList& page, SearchController::OnVehicles onResponse,
                                         SearchController::OnError onError) {
  SearchController* s = search();
  // Neither callback runs in this case, so a caller that shows a loading state has to check
  // search() beforehand.
  if (!s) return;
  auto self = handleAs<SearchResultController>();
  s->getSearchResults(BindWeak(self, std::move(onResponse)), BindWeak(self, std::move(onError)), page);
}

void SearchResultController::HandOver(const std::shared_ptr<DatabaseModel::VehiclesList>& list,
                                      const std::shared_ptr<DatabaseModel::ObjectList>& ids) {
  AppManager* application = app();
  // Without an application or a vehicle page the hand-over is skipped; the result list goes on
  // with its own pointers.
  if (auto* page = application ? application->Get<VehiclePageContract>() : nullptr) {
    page->SetVehicleList(list);
    page->SetVehicleIds(ids);
  }
}

void SearchResultController::AddTextureToUnload() {
  if (SearchController* s = search()) s->AddTextureToUnload();
}

void SearchResultController::ResetTexturesToUnload() {
  if (SearchController* s = search()) s->ResetTexturesToUnload();
}

}  // namespace varko
