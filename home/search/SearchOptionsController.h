#pragma once

#include <functional>
#include <string>

#include "core/ui/ControllerBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchLink.h"

namespace varko {

class InterfaceManager;
class SearchOptionsView;

// The work of the optional filters page "SearchOptions": opened with its title (the typed
// hand-off), it asks for the optional values' counts through the search screen's controller.
class SearchOptionsController : public Controller<SearchOptionsView> {
 public:
  static constexpr const char* SCREEN = "SearchOptions";

  // Hands the row's title to the page, then opens it over the search screen.
  static void Open(InterfaceManager& navigator, const SearchController::SearchCellInfo& row);

  bool Bind();
  SearchController* search() const { return _search.controller(); }
  // Asks for the optional values under the current filters; `onRefreshed` runs once they are
  // merged, only while this controller lives.
  void Refresh(std::function<void()> onRefreshed);
  void BackToSearch();

 private:
  SearchLink _search;
};

}  // namespace varko
