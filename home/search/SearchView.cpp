/*
 * Drives the search screen: the price slider edits the controller's filter, other rows open their
 * own pages, and a refresh asks the controller for the matching ids and writes the count, slider
 * and row summaries. RefreshSearch starts a request under a new generation number, OnCount takes
 * the reply, and Update removes the loading overlay once the count has come and the filter
 * vocabulary has loaded or failed. OnInit must run first, since it sets the controller and
 * collects the rows the other steps walk. Dragging the slider only changes the filter; releasing
 * it asks for a new count.
 */
#include "home/search/SearchView.h"

#include "core/app/Country.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/ui/InterfaceManager.h"
#include "home/search/SearchListController.h"
#include "home/search/SearchNumberController.h"
#include "home/search/SearchOptionsController.h"
#include "home/search/SearchResultController.h"
#include "home/search/SearchText.h"
#include "platform/runtime/SceneRead.h"
#include "platform/ui/Button.h"
#include "platform/ui/RangeSlider.h"
#include "platform/ui/Text.h"

namespace varko {

using searchtext::JoinComma;
using searchtext::Lower;
using searchtext::Upper;

SearchView* FindSearchView(InterfaceManager* interfaceManager) {
  return interfaceManager ? interfaceManager->GetInterface<SearchView>(SearchController::SCREEN) : nullptr;
}

// ---- SearchCell ----

void SearchCell::Load(const SceneValues& values) {
  titleKey = ReadString(values, "titleKey", titleKey);
  type = static_cast<Type>(ReadInt(values, "cellType", static_cast<int>(type)));
  searchCategory = static_cast<Category>(ReadInt(values, "searchCategory", static_cast<int>(searchCategory)));
  parentCategory = static_cast<Category>(ReadInt(values, "parentCategory", static_cast<int>(parentCategory)));
  childCategory = static_cast<Category>(ReadInt(values, "childCategory", static_cast<int>(childCategory)));
}

// The flag is set before the lookups, so parts missing on the first call stay null and later calls
// do not search again.
void SearchCell::FindParts() {
  if (_found) return;
  _found = true;
  Object& o = object();
  if (Object* b = o.Find("SelectButton")) selectButton = b->GetComponent<Button>();
  if (Object* t = o.Find("TitleText")) _titleLocalize = t->GetComponent<Localize>();
  if (Object* s = o.Find("SelectionText")) _selectionText = s->GetComponent<Text>();
  if (Object* r = o.Find("RangeSlider")) {
    valueSlider = r->GetComponent<RangeSlider>();
    if (Object* m = r->Find("MinValueText")) _minValueText = m->GetComponent<Text>();
    if (Object* m = r->Find("MaxValueText")) _maxValueText = m->GetComponent<Text>();
  }
}

void SearchCell::Awake() {
  FindParts();
  if (_titleLocalize && !titleKey.empty()) _titleLocalize->SetText(titleKey);
  SetSelectionText("");
  if (valueSlider) {
    // The slider starts hidden for every row type; Start shows it again for Range rows alone. Its
    // 0 to 500000 span is provisional: OnCount writes the price row's real bounds.
    valueSlider->object().SetActive(false);
    valueSlider->SetValuesWithoutNotify(0, 500000);
  }
  // A row that depends on a parent category starts hidden; SearchView::OnOpened shows it once the
  // parent has an active value.
  if (parentCategory != Category::Null) object().SetActive(false);
}

void SearchCell::Start() {
  if (searchCategory == Category::VarkoWarranty && CurrentCountry(runtime()) == DatabaseModel::CountryCode::PE) {
    object().SetActive(false);
    return;
  }
  if (type == Type::Range) {
    if (valueSlider) {
      valueSlider->object().SetActive(true);
      valueSlider->onValueChanged.AddListener([this](float low, float high) { OnSliderChanged(low, high); });
    }
    if (selectButton) selectButton->object().SetActive(false);
    if (_selectionText) _selectionText->object().SetActive(false);
    return;
  }
  if (selectButton) selectButton->onClick.AddListener([this] { OpenPage(); });
}

SearchController::SearchCellInfo SearchCell::Info() const {
  return {titleKey, type, searchCategory, parentCategory, childCategory};
}

void SearchCell::SetSelectionText(const std::string& text) {
  if (_selectionText) _selectionText->SetText(text);
}

std::string SearchCell::selectionText() const { return _selectionText ? _selectionText->text() : std::string(); }

// The cast drops the fraction, so 1999.9 is shown as 1999; without a localization manager the
// plain digits appear with no currency format.
void SearchCell::ShowRangeTexts(float low, float high) {
  AppManager* app = AppManager::GetInstance(runtime());
  LocalizationManager* l = app ? app->GetLocalizationManager() : nullptr;
  auto text = [&](float v) {
    const auto value = static_cast<std::int64_t>(v);
    return l ? l->FixCountryCurrency(value, false) : std::to_string(value);
  };
  if (_minValueText) _minValueText->SetText(text(low));
  if (_maxValueText) _maxValueText->SetText(text(high));
}

// Stores the range at each reported change but asks for no count; RangeSliderEvent does that at
// release.
void SearchCell::OnSliderChanged(float low, float high) {
  ShowRangeTexts(low, high);
  AppManager* app = AppManager::GetInstance(runtime());
  if (SearchView* view = FindSearchView(app ? app->GetInterfaceManager() : nullptr))
    view->SetRangeCategoryValues(searchCategory, static_cast<int>(low), static_cast<int>(high));
}

void SearchCell::OpenPage() {
  AppManager* app = AppManager::GetInstance(runtime());
  InterfaceManager* im = app ? app->GetInterfaceManager() : nullptr;
  if (!im) return;
  switch (type) {
    case Type::Checkbox: SearchListController::Open(*im, SearchListController::CHECKBOX_SCREEN, Info()); break;
    case Type::Radio: SearchListController::Open(*im, SearchListController::RADIO_SCREEN, Info()); break;
    case Type::Number: SearchNumberController::Open(*im, Info()); break;
    case Type::Options: SearchOptionsController::Open(*im, Info()); break;
    case Type::Range: break;
  }
}

// ---- RangeSliderEvent ----

void RangeSliderEvent::Start() {
  auto* slider = GetComponent<RangeSlider>();
  if (!slider) return;
  // The callback tests this handle before it uses the captured pointer, so a release reported
  // after the component is gone touches nothing.
  Handle<Component> self = handle();
  slider->onPointerUp.AddListener([this, self] {
    if (!self) return;
    AppManager* app = AppManager::GetInstance(runtime());
    if (SearchView* view = FindSearchView(app ? app->GetInterfaceManager() : nullptr)) view->RefreshSearch(true, true);
  });
}

// ---- SearchView ----

void SearchView::OnInit() {
  searchController = controller();
  searchController->Init();
  _content = FindChildObject("ScrollView/Viewport/Content");
  _mainContainer = _content ? _content->Find("SearchParamsContainer") : nullptr;
  _advancedContainer = _mainContainer ? _mainContainer->Find("AdvancedSearchContainer") : nullptr;
  _buttonUp = FindChildObject("AdvancedSearch/ButtonUp");
  // Each fold button may sit under the view itself or under the parameters container; the second
  // path is tried only when the first finds nothing.
  if (!_buttonUp && _mainContainer) _buttonUp = _mainContainer->Find("AdvancedSearch/ButtonUp");
  _buttonDown = FindChildObject("AdvancedSearch/ButtonDown");
  if (!_buttonDown && _mainContainer) _buttonDown = _mainContainer->Find("AdvancedSearch/ButtonDown");
  _searchButtonText = FindChild<Text>("SearchButton/Text");
  _connectionErrorWindow = FindChildObject("ConnectionErrorWindow");
  _resultListUpdated = refreshing = needToRefresh = false;

  searchCells.clear();
  // Looks at direct children only. The price row is accepted from the main container alone, and
  // with several the last would be kept.
  auto collect = [this](Object* container, bool main) {
    if (!container) return;
    for (const auto& child : container->children()) {
      auto* cell = child->GetComponent<SearchCell>();
      if (!cell) continue;
      searchCells.push_back(cell);
      if (main && cell->searchCategory == Category::Value) _valueCell = cell;
    }
  };
  // The main rows go in ahead of the advanced ones; GetCategoryCellInfo walks backwards, so an
  // advanced row wins when both hold one category.
  collect(_mainContainer, true);
  collect(_advancedContainer, false);

  auto bind = [](Object* o, std::function<void()> fn) {
    if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->onClick.AddListener(std::move(fn));
  };
  bind(_buttonUp, [this] { Fold(true); });
  bind(_buttonDown, [this] { Fold(false); });
  bind(FindChildObject("SearchButton"), [this] { OpenResults(); });
  bind(FindChildObject("ClearButton"), [this] { ClearSearch(); });
  // The button only brings the overlay back; the repeated request comes from the timer started in
  // RefreshSearch's error callback.
  if (_connectionErrorWindow)
    bind(_connectionErrorWindow->Find("Window/OkButton"), [this] { interfaceManager()->SetLoading(true, "", false); });
}

void SearchView::Fold(bool folded) {
  if (_advancedContainer) _advancedContainer->SetActive(!folded);
  if (_buttonUp) _buttonUp->SetActive(!folded);
  if (_buttonDown) _buttonDown->SetActive(folded);
}

void SearchView::ShowError(bool shown) {
  if (_connectionErrorWindow) _connectionErrorWindow->SetActive(shown);
}

void SearchView::OnOpened() {
  ShowError(false);
  const std::string previous = interfaceManager()->GetPreviousInterface();
  // Coming from outside the search, or with no previous screen, starts folded with a refresh.
  // Returning from a screen whose name contains "Search", such as "SearchResult", keeps the fold
  // and refreshes only if needToRefresh was set.
  if (previous.empty() || previous.find("Search") == std::string::npos) {
    Fold(true);
    RefreshSearch(false, true);
  } else if (needToRefresh) {
    for (SearchCell* cell : searchCells) {
      if (cell->parentCategory == Category::Null) continue;
      // A child row is shown while its parent has active values or ids. Otherwise the child's own
      // values are removed too, before the refresh below asks for a count, so a hidden row does
      // not narrow the result.
      const bool parentChosen = !searchController->GetActiveValuesOfCategory(cell->parentCategory).empty() ||
                                !searchController->GetActiveIds(cell->parentCategory)->empty();
      cell->object().SetActive(parentChosen);
      if (!parentChosen) searchController->RemoveAllActiveValues(cell->searchCategory);
    }
    RefreshSearch(true, true);
    needToRefresh = false;
  }
  RebuildLayouts();
}

void SearchView::RefreshSearch(bool refreshCategories, bool callLoading) {
  // The flags and the generation are set before the request goes out, so a reply that arrived at
  // once would not be overwritten.
  refreshing = true;
  _resultListUpdated = false;
  const int generation = ++_refreshGeneration;
  // Replies and timers can outlive the view, so they hold a handle and look it up again when they
  // run.
  Handle<SearchView> self = handleAs<SearchView>();
  if (callLoading) {
    interfaceManager()->SetLoading(true, "verifying-results", false);
    // The overlay never holds the buyer longer than the limit; the answers fill the screen
    // when they come.
    StartCoroutine([](Handle<SearchView> h, int n) -> Task {
      // Handle and number come in as parameters because a coroutine copies those into its frame;
      // captures would die with this temporary lambda.
      co_await WaitForSeconds(SearchController::OVERLAY_LIMIT_SECONDS);
      SearchView* v = h.Get();
      if (!v || n != v->_refreshGeneration || !v->refreshing) co_return;
      // Only the waiting ends here: the generation stays the same, so OnCount still accepts a late
      // reply.
      v->refreshing = false;
      v->_resultListUpdated = false;
      v->interfaceManager()->SetLoading(false, "", false);
    }(self, generation));
  }
  searchController->getSearchInfo(
      [self, generation, refreshCategories, callLoading](bool ok, const DatabaseModel::ObjectList* list) {
        if (SearchView* v = self.Get()) v->OnCount(generation, refreshCategories, callLoading, ok, list);
      },
      [self, generation, refreshCategories, callLoading](const std::string&) {
        SearchView* v = self.Get();
        if (!v || generation != v->_refreshGeneration) return;
        if (callLoading) v->interfaceManager()->SetLoading(false, "", false);
        v->ShowError(true);
        // The retry runs without the overlay and repeats after each failure. It sets refreshing
        // again, so Update hides the error window once a reply is taken.
        v->StartCoroutine([](Handle<SearchView> h, bool categories) -> Task {
          if (SearchView* w = h.Get()) w->interfaceManager()->SetLoading(false, "", false);
          co_await WaitForSeconds(RETRY_SECONDS);
          if (SearchView* w = h.Get()) w->RefreshSearch(categories, false);
        }(self, refreshCategories));
      });
  if (refreshCategories) searchController->RefreshCheckboxAndRadioCategories();
}

void SearchView::OnCount(int generation, bool refreshCategories, bool callLoading, bool ok,
                         const DatabaseModel::ObjectList* list) {
  // A count asked for filters that have changed since is dropped: the latest refresh decides.
  if (generation != _refreshGeneration) return;
  if (ok && list) {
    // Reached by a silent retry before the vocabulary has loaded: an opening calls
    // RefreshSearch(false, true), and if that fails the retry is RefreshSearch(false, false).
    if (!refreshCategories && !callLoading && !searchController->searchUpdated)
      searchController->InitCheckboxAndRadioCategories();
    // A new list is made for each count because OpenResults hands this pointer out; whoever holds
    // an earlier one keeps its ids.
    result_ids = std::make_shared<DatabaseModel::ObjectList>(*list);
    result_ids->MakeInt();
    // The label carries the live count of matching vehicles.
    if (_searchButtonText)
      _searchButtonText->SetText(Upper(searchController->Translate("search-vehicles")) + " (" +
                                 std::to_string(result_ids->values.size()) + ")");
    // Bounds that arrive the wrong way round are put in order.
    int limitMin = list->limit_min_value, limitMax = list->limit_max_value;
    if (limitMin > limitMax) std::swap(limitMin, limitMax);
    int low = list->min_value, high = list->max_value;
    if (low > high) std::swap(low, high);
    if (_valueCell && _valueCell->valueSlider) {
      // Written from code, the handles do not touch the price filter: only a drag does. With a
      // price filter set (by a drag or by the price page) the handles and their labels show that
      // filter, so the slider and the price row never tell two different ranges.
      RangeSlider* slider = _valueCell->valueSlider;
      // The track is widened by 1000 at each end and unfiltered handles by 100: limits of 20000
      // and 90000 give a track from 19000 to 91000, and values of 25000 and 80000 ask for handles
      // at 24900 and 80100.
      slider->SetBounds(static_cast<float>(limitMin - 1000), static_cast<float>(limitMax + 1000));
      const std::vector<int>* price = searchController->GetActiveIds(Category::Value);
      const bool filtered = price && price->size() >= 2;
      const float shownLow = static_cast<float>(filtered ? (*price)[0] : low - 100);
      const float shownHigh = static_cast<float>(filtered ? (*price)[1] : high + 100);
      slider->SetValuesWithoutNotify(shownLow, shownHigh);
      // With a filter the labels show its own numbers; without one they read back what the slider
      // holds after the write.
      _valueCell->ShowRangeTexts(filtered ? shownLow : slider->lowValue(), filtered ? shownHigh : slider->highValue());
    }
    SearchNumberController::SetPriceLimits(*interfaceManager(), limitMin, limitMax);
    RefreshSummaries();
    RebuildLayouts();
  }
  // Set for an unsuccessful reply too, so Update can release the overlay; the earlier ids and
  // labels then stay as they were.
  _resultListUpdated = true;
}

void SearchView::RefreshSummaries() {
  for (SearchCell* cell : searchCells) {
    if (cell->type == SearchController::SearchCellType::Options) continue;
    if (!cell->selectButton || !cell->selectButton->interactable()) continue;
    cell->SetSelectionText(RowSummary(*cell));
  }
}

std::string SearchView::RowSummary(const SearchCell& cell) {
  if (cell.type == SearchController::SearchCellType::Number) {
    const std::vector<int>* ids = searchController->GetActiveIds(cell.searchCategory);
    if (!ids || ids->size() < 2) return "";
    const std::string L = SearchController::ThousandsMark((*ids)[0]);
    const std::string U = SearchController::ThousandsMark((*ids)[1]);
    const std::string T = Lower(searchController->Translate("to"));
    if (cell.searchCategory == Category::Km) return L + "  " + T + " " + U + " km";
    if (cell.searchCategory == Category::Value) {
      AppManager* app = this->app();
      LocalizationManager* l = app ? app->GetLocalizationManager() : nullptr;
      // Parentheses are stripped from the label, so "(R$)" would read "R$", which is also the text
      // used without a localization manager.
      std::string C = l ? l->GetValueByCountry("currency-label") : "R$";
      std::erase(C, '(');
      std::erase(C, ')');
      return C + " " + L + "  " + T + " " + C + " " + U;
    }
    return L + "  " + T + " " + U;
  }
  return searchController->ActiveNamesSummary(cell.searchCategory);
}

void SearchView::Update() {
  if (!refreshing || !_resultListUpdated) return;
  // The vocabulary's own failure does not hold the screen: its load is retried in the background.
  if (!searchController->searchUpdated && !searchController->vocabularyFailed) return;
  ShowError(false);
  interfaceManager()->SetLoading(false, "", false);
  refreshing = false;
  _resultListUpdated = false;
}

void SearchView::ClearSearch() {
  searchController->ClearSearch();
  Fold(true);
  SearchNumberController::ResetWheels(*interfaceManager());
  // Clearing leaves no parent chosen, so rows that depend on one are hidden without the check
  // OnOpened makes.
  for (SearchCell* cell : searchCells)
    if (cell->parentCategory != Category::Null) cell->object().SetActive(false);
  RefreshSearch(false, true);
  RebuildLayouts();
}

void SearchView::SetRangeCategoryValues(Category categoryType, int minValue, int maxValue) {
  auto* list = searchController->GetCategory(categoryType);
  // The category must hold two entries, the low bound first; otherwise nothing changes. The
  // entries are edited in place and then given to the controller as the active range, without a
  // refresh.
  if (!list || list->size() < 2) return;
  (*list)[0].id = minValue;
  (*list)[1].id = maxValue;
  (*list)[0].active = (*list)[1].active = true;
  searchController->SetActiveRangeValues(categoryType, (*list)[0], (*list)[1]);
}

SearchController::SearchCellInfo SearchView::GetCategoryCellInfo(Category category) const {
  for (auto it = searchCells.rbegin(); it != searchCells.rend(); ++it)
    if ((*it)->searchCategory == category) return (*it)->Info();
  // Without a matching row, the caller gets a description whose three categories are Brand rather
  // than Null.
  SearchController::SearchCellInfo zero;
  zero.searchCategory = zero.parentCategory = zero.childCategory = Category::Brand;
  return zero;
}

void SearchView::OpenResults() {
  // Null until the first successful count, so a press before that does nothing.
  if (!result_ids) return;
  result_ids->MakeInt();
  SearchResultController::Open(*interfaceManager(), result_ids);
}

}  // namespace varko
