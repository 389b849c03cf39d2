#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/ObjectList.h"
#include "core/ui/ViewBase.h"
#include "home/search/SearchController.h"

namespace varko {

class Button;
class Localize;
class RangeSlider;
class Text;

// One filter row of the search screens: its title, the summary of its active values, and the
// page it opens (or, for a range row, its price slider).
class SearchCell : public Component {
 public:
  using Category = SearchController::Category;
  using Type = SearchController::SearchCellType;

  void Load(const SceneValues& values) override;

  std::string titleKey;
  Type type = Type::Checkbox;
  Category searchCategory = Category::Null;
  Category parentCategory = Category::Null;
  Category childCategory = Category::Null;

  Button* selectButton = nullptr;
  RangeSlider* valueSlider = nullptr;

  SearchController::SearchCellInfo Info() const;
  void SetSelectionText(const std::string& text);
  std::string selectionText() const;
  // The slider's two labels for the given bounds.
  void ShowRangeTexts(float low, float high);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindParts();
  void OpenPage();
  void OnSliderChanged(float low, float high);

  bool _found = false;
  Localize* _titleLocalize = nullptr;
  Text* _selectionText = nullptr;
  Text* _minValueText = nullptr;
  Text* _maxValueText = nullptr;
};

// On the price slider: the release of a touch refreshes the count and the value counts.
class RangeSliderEvent : public Component {
 protected:
  void Start() override;
};

// The screen "Search": the filter rows, the price slider, the live count of matching vehicles,
// the search and the clear buttons.
class SearchView : public View<SearchController> {
 public:
  using Category = SearchController::Category;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override {}

  void RefreshSearch(bool refreshCategories, bool callLoading);
  void ClearSearch();
  void SetRangeCategoryValues(Category categoryType, int minValue, int maxValue);
  SearchController::SearchCellInfo GetCategoryCellInfo(Category category) const;
  void RebuildLayouts() {}
  // The summary of a row's category: bounds for number rows, the chosen names otherwise.
  std::string RowSummary(const SearchCell& cell);
  void OpenResults();

  SearchController* searchController = nullptr;
  std::vector<SearchCell*> searchCells;
  std::shared_ptr<DatabaseModel::ObjectList> result_ids;
  bool refreshing = false;
  bool needToRefresh = false;

  SearchCell* valueCell() const { return _valueCell; }
  Object* connectionErrorWindow() const { return _connectionErrorWindow; }

  static constexpr double RETRY_SECONDS = 1.5;

 protected:
  void Update() override;

 private:
  void Fold(bool folded);
  void OnCount(int generation, bool refreshCategories, bool callLoading, bool ok,
               const DatabaseModel::ObjectList* list);
  void ShowError(bool shown);
  void RefreshSummaries();

  bool _resultListUpdated = false;
  // Counts the refreshes; the reply of a refresh that a later one replaced is dropped.
  int _refreshGeneration = 0;
  SearchCell* _valueCell = nullptr;
  Object* _content = nullptr;
  Object* _mainContainer = nullptr;
  Object* _advancedContainer = nullptr;
  Object* _buttonUp = nullptr;
  Object* _buttonDown = nullptr;
  Text* _searchButtonText = nullptr;
  Object* _connectionErrorWindow = nullptr;
};

// The "Search" screen's view, from any screen of the search.
SearchView* FindSearchView(InterfaceManager* interfaceManager);

}  // namespace varko
