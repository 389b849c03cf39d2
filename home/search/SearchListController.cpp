/*
 * Carries the work of the list pages over to the search screen's controller. A page gets its row
 * first, binds the link when it opens, and from then on reads, switches and loads through the
 * linked controller. Without one, reads give a fallback and changes do nothing.
 */
#include "home/search/SearchListController.h"

#include "core/ui/InterfaceManager.h"
#include "home/search/SearchListView.h"
#include "home/search/SearchView.h"

namespace varko {

void SearchListController::Configure(InterfaceManager& navigator, const std::string& screen, const Info& row) {
  if (auto* page = navigator.GetInterface<SearchListView>(screen)) page->Configure(row);
}

void SearchListController::Open(InterfaceManager& navigator, const std::string& screen, const Info& row) {
  // The row goes in before the page opens, because opening builds the list from the row's
  // category.
  Configure(navigator, screen, row);
  navigator.SetInterface(screen, true, true);
}

bool SearchListController::Bind() {
  _search.Bind(interfaceManager());
  return search() != nullptr;
}

std::string SearchListController::Translate(const std::string& key) const {
  SearchController* s = search();
  return s ? s->Translate(key) : key;
}

SearchController::Values* SearchListController::Values(Category type) const {
  SearchController* s = search();
  return s ? s->GetCategory(type) : nullptr;
}

void SearchListController::Switch(Category type, DatabaseModel::SearchValue& value, bool on) {
  SearchController* s = search();
  if (!s) return;
  // The value is an element of the controller's own list, so this flag is what later counts of
  // active values read.
  value.active = on;
  if (on)
    s->AddActiveValue(type, value);
  else
    s->RemoveActiveValue(type, value);
  _search.MarkForRefresh();
}

SearchController::SearchCellInfo SearchListController::Row(Category type) const {
  SearchView* v = _search.view();
  return v ? v->GetCategoryCellInfo(type) : Info{};
}

void SearchListController::LoadCategory(Category type, std::function<void()> onLoaded) {
  SearchController* s = search();
  // Here onLoaded never runs, so a caller can't rely on it alone to take an overlay down.
  if (!s) return;
  s->RefreshCategory(type, BindWeak(handleAs<SearchListController>(), std::move(onLoaded)));
}

void SearchListController::BackToSearch() { SearchLink::Back(interfaceManager()); }

}  // namespace varko
