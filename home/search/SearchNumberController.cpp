/*
 * Carries the chosen row and the price bounds into the range page's public fields, and the page's
 * choices back to the search controller. The page must call Bind before it can reach the filters;
 * while no search controller is bound, Translate gives back the key and Values gives null.
 */
#include "home/search/SearchNumberController.h"

#include "core/ui/InterfaceManager.h"
#include "home/search/SearchNumberView.h"

namespace varko {

void SearchNumberController::Open(InterfaceManager& navigator, const SearchController::SearchCellInfo& row) {
  if (auto* page = navigator.GetInterface<SearchNumberView>(SCREEN)) {
    page->titleKey = row.titleKey;
    page->categoryType = row.searchCategory;
  }
  navigator.SetInterface(SCREEN, true, true);
}

void SearchNumberController::SetPriceLimits(InterfaceManager& navigator, int minValue, int maxValue) {
  if (auto* page = navigator.GetInterface<SearchNumberView>(SCREEN)) {
    page->minValue = minValue;
    page->maxValue = maxValue;
  }
}

// Each flag stays set until the page opens for its own category, so opening the price wheels
// leaves clearKm standing.
void SearchNumberController::ResetWheels(InterfaceManager& navigator) {
  if (auto* page = navigator.GetInterface<SearchNumberView>(SCREEN)) page->clearValue = page->clearKm = true;
}

bool SearchNumberController::Bind() {
  _search.Bind(interfaceManager());
  return search() != nullptr;
}

std::string SearchNumberController::Translate(const std::string& key) const {
  SearchController* s = search();
  return s ? s->Translate(key) : key;
}

SearchController::Values* SearchNumberController::Values(Category type) const {
  SearchController* s = search();
  return s ? s->GetCategory(type) : nullptr;
}

void SearchNumberController::TakeRange(Category type) {
  SearchController* s = search();
  SearchController::Values* range = s ? s->GetCategory(type) : nullptr;
  // Entry 0 is the lower bound and entry 1 the upper. Without both, nothing is written and no
  // refresh is marked.
  if (!range || range->size() < 2) return;
  s->SetActiveRangeValues(type, (*range)[0], (*range)[1]);
  _search.MarkForRefresh();
}

void SearchNumberController::BackToSearch() { SearchLink::Back(interfaceManager()); }

}  // namespace varko
