/*
 * Looks up the "Search" screen at each binding and keeps only a handle to its view, so later calls
 * resolve it afresh and do nothing or give nullptr when it has gone.
 */
#include "home/search/SearchLink.h"

#include "home/search/SearchController.h"
#include "home/search/SearchView.h"

namespace varko {

void SearchLink::Bind(InterfaceManager* navigator) {
  SearchView* view = navigator ? navigator->GetInterface<SearchView>(SearchController::SCREEN) : nullptr;
  // A failed lookup stores an empty handle, so an earlier binding doesn't linger.
  _view = view ? view->handleAs<SearchView>() : Handle<SearchView>();
}

SearchController* SearchLink::controller() const {
  SearchView* v = view();
  return v ? v->controller() : nullptr;
}

void SearchLink::MarkForRefresh() const {
  if (SearchView* v = view()) v->needToRefresh = true;
}

void SearchLink::Back(InterfaceManager* navigator) {
  if (navigator) navigator->SetInterface(SearchController::SCREEN, false, true);
}

}  // namespace varko
