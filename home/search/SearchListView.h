#pragma once

#include <string>
#include <vector>

#include "core/ui/ViewBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchListController.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Task.h"

namespace varko {

class InputField;
class Text;
class ToggleGroup;

// The page listing the values of one list category with their counts so the buyer can switch
// them on and off. "SearchCheckbox" takes several values, "SearchRadio" one. Choosing a value of
// a category with a dependent one (brand, model, version) loads the dependent values and moves
// on to their page. Its filters and requests are its controller's.
class SearchListView : public View<SearchListController> {
 public:
  using Category = SearchController::Category;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  void Initialize();

  // Set by the hand-off (SearchListController::Open).
  std::string titleKey;
  Category categoryType = Category::Null;
  Category parentCategoryType = Category::Null;
  Category childCategoryType = Category::Null;

  // The visible rows when the list was built.
  int visibleCount() const { return _visibleCount; }
  const std::vector<Handle<Object>>& cells() const { return _cellsList; }
  InputField* searchInput() const { return _searchInput; }
  // Shows the rows whose name holds `query` (any letter case) and that have a match or are
  // chosen; an empty query shows every row.
  void FilterRows(const std::string& query);
  void OnToggle(int index, bool on);
  // Takes the row's title and categories.
  void Configure(const SearchController::SearchCellInfo& info);

  static constexpr int SEARCH_BOX_THRESHOLD = 7;

 protected:
  virtual bool radio() const = 0;
  virtual const char* pageName() const = 0;
  virtual const char* otherPageName() const = 0;
  std::string RowPrefix() const { return radio() ? "RadioCell" : "CheckboxCell"; }

 private:
  void ClearRows();
  Task LoadChildCategory();
  Task LimitOverlay(int request);
  void SetSelectAllLabel(bool anyActive);

  std::vector<DatabaseModel::SearchValue>* category = nullptr;
  std::vector<Handle<Object>> _cellsList;
  int _visibleCount = 0;
  // Counts the moves to a dependent category; one that outlived its overlay is not finished.
  int _childRequest = 0;
  Object* _content = nullptr;
  Text* _titleText = nullptr;
  Text* _selectAllText = nullptr;
  InputField* _searchInput = nullptr;
  ToggleGroup* _radioToggleGroup = nullptr;
};

class SearchCheckboxView : public SearchListView {
 protected:
  bool radio() const override { return false; }
  const char* pageName() const override { return SearchListController::CHECKBOX_SCREEN; }
  const char* otherPageName() const override { return SearchListController::RADIO_SCREEN; }
};

class SearchRadioView : public SearchListView {
 protected:
  bool radio() const override { return true; }
  const char* pageName() const override { return SearchListController::RADIO_SCREEN; }
  const char* otherPageName() const override { return SearchListController::CHECKBOX_SCREEN; }
};

}  // namespace varko
