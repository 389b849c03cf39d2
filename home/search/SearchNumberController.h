#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchLink.h"

namespace varko {

class InterfaceManager;
class SearchNumberView;

// The work of the range wheel page "SearchNumber": opened with the row that asks for it (the
// typed hand-off), it writes the chosen bounds into the filters through the search screen's
// controller, reached by the link bound at each opening.
class SearchNumberController : public Controller<SearchNumberView> {
 public:
  using Category = SearchController::Category;

  static constexpr const char* SCREEN = "SearchNumber";

  // Hands the row's title and category to the page, then opens it over the search screen.
  static void Open(InterfaceManager& navigator, const SearchController::SearchCellInfo& row);
  // The outer price bounds of the last count (`limit_min_value`, `limit_max_value`).
  static void SetPriceLimits(InterfaceManager& navigator, int minValue, int maxValue);
  // After a clear: both wheels rebuilt and reset at the next opening.
  static void ResetWheels(InterfaceManager& navigator);

  bool Bind();
  SearchController* search() const { return _search.controller(); }
  std::string Translate(const std::string& key) const;
  SearchController::Values* Values(Category type) const;
  // Writes the two bounds of a range category into the filters and marks the search screen for
  // a refresh.
  void TakeRange(Category type);
  void MarkForRefresh() { _search.MarkForRefresh(); }
  void BackToSearch();

 private:
  SearchLink _search;
};

}  // namespace varko
