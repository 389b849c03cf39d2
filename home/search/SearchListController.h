#pragma once

#include <functional>
#include <string>

#include "core/ui/ControllerBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchLink.h"

namespace varko {

class InterfaceManager;
class SearchListView;

// The work of the two filter list pages ("SearchCheckbox", "SearchRadio"): opened with the row
// that asks for them (the typed hand-off), they change the filters and load a dependent category
// through the search screen's controller, reached by the link bound at each opening.
class SearchListController : public Controller<SearchListView> {
 public:
  using Category = SearchController::Category;
  using Info = SearchController::SearchCellInfo;

  static constexpr const char* CHECKBOX_SCREEN = "SearchCheckbox";
  static constexpr const char* RADIO_SCREEN = "SearchRadio";

  // Hands the row's title and categories to the page `screen`, then opens it over the search
  // screen (history recorded).
  static void Open(InterfaceManager& navigator, const std::string& screen, const Info& row);
  // Hands the row to the page `screen` without opening it (the move on to a dependent category
  // opens it once its values are in).
  static void Configure(InterfaceManager& navigator, const std::string& screen, const Info& row);

  // Binds the link to the search screen; false when there is none.
  bool Bind();
  SearchController* search() const { return _search.controller(); }
  std::string Translate(const std::string& key) const;
  // The values list of a category, the controller's own; nullptr without one.
  SearchController::Values* Values(Category type) const;
  // Takes the switch of one value into the filters and marks the search screen for a refresh.
  void Switch(Category type, DatabaseModel::SearchValue& value, bool on);
  // The search screen's row of a category.
  Info Row(Category type) const;
  // Loads the values of a dependent category; `onLoaded` runs when they are in (and only while
  // this page's controller lives).
  void LoadCategory(Category type, std::function<void()> onLoaded);
  void BackToSearch();

 private:
  SearchLink _search;
};

}  // namespace varko
