/*
 * Opens the optional filters page with its title and, once Bind has found the search controller,
 * passes the page's request for counts on to it.
 */
#include "home/search/SearchOptionsController.h"

#include "core/ui/InterfaceManager.h"
#include "home/search/SearchOptionsView.h"

namespace varko {

void SearchOptionsController::Open(InterfaceManager& navigator, const SearchController::SearchCellInfo& row) {
  if (auto* page = navigator.GetInterface<SearchOptionsView>(SCREEN)) page->titleKey = row.titleKey;
  navigator.SetInterface(SCREEN, true, true);
}

bool SearchOptionsController::Bind() {
  _search.Bind(interfaceManager());
  return search() != nullptr;
}

// Without a bound search controller `onRefreshed` is not run at all, so the page checks for one
// before it shows its overlay.
void SearchOptionsController::Refresh(std::function<void()> onRefreshed) {
  if (SearchController* s = search())
    s->RefreshOptionalCategories(BindWeak(handleAs<SearchOptionsController>(), std::move(onRefreshed)));
}

void SearchOptionsController::BackToSearch() { SearchLink::Back(interfaceManager()); }

}  // namespace varko
