/*
 * Builds one row per value of the configured category, turns each toggle into a filter change, and
 * either stays, returns to the search screen or moves on to the dependent category. Row i stands
 * for value i of the controller's list, and filtering relies on that pairing. A move to a
 * dependent category is a coroutine under the loading overlay, raced by a second one that limits
 * the wait; a shared request number decides which of them finishes it.
 */
#include "home/search/SearchListView.h"

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "home/search/SearchText.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace varko {

using searchtext::Lower;
using searchtext::Upper;

namespace {
constexpr const char* CONTENT = "Container/ScrollView/Viewport/Content";
constexpr double FIRST_WAIT = 0.5;
constexpr double OVERLAY_WAIT = 0.1;

Text* ChildText(Object* o, const char* path) {
  Object* c = o ? o->Find(path) : nullptr;
  return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

void SearchListView::OnInit() {
  _content = FindChildObject(CONTENT);
  _titleText = FindChild<Text>("TopBar/TitleText");
  _selectAllText = FindChild<Text>("SelectAllButton/Text");
  _searchInput = FindChild<InputField>("Container/SearchInput");
  // Stays null on the checkbox page; later code tests this pointer to tell whether rows belong to
  // a group.
  if (radio() && _content) _radioToggleGroup = _content->GetComponent<ToggleGroup>();
  if (_searchInput) _searchInput->onValueChanged.AddListener([this](const std::string& q) { FilterRows(q); });
  // Both buttons simply go back: each toggle has already changed the filters, so there is nothing
  // left to confirm.
  auto back = [this] { controller()->BackToSearch(); };
  if (auto* b = FindChild<Button>("TopBar/BackButton")) b->onClick.AddListener(back);
  if (auto* b = FindChild<Button>("SelectAllButton")) b->onClick.AddListener(back);
}

void SearchListView::OnOpened() {
  controller()->Bind();
  Initialize();
}

void SearchListView::OnClosed() { ClearRows(); }

void SearchListView::ClearRows() {
  // Set without notifying, otherwise emptying the box would run FilterRows over rows about to be
  // destroyed.
  if (_searchInput) _searchInput->SetTextWithoutNotify("");
  for (Handle<Object>& h : _cellsList) {
    if (Object* o = h.Get()) {
      if (Toggle* t = o->Find("Toggle") ? o->Find("Toggle")->GetComponent<Toggle>() : nullptr) {
        // The toggle leaves its group and loses its listeners before the row is switched off and
        // destroyed, so tearing a list down can't reach OnToggle and change filters.
        if (_radioToggleGroup) _radioToggleGroup->UnregisterToggle(t);
        t->onValueChanged.RemoveAllListeners();
      }
      o->SetActive(false);
      o->SetParent(nullptr);
      runtime().Destroy(o);
    }
  }
  _cellsList.clear();
  if (auto* scroll = FindChild<ScrollRect>("Container/ScrollView")) scroll->SetNormalizedPosition({0, 1});
  if (_content) _content->rect().anchoredPosition = {0, 0};
}

void SearchListView::SetSelectAllLabel(bool anyActive) {
  if (!_selectAllText) return;
  _selectAllText->SetText(Upper(controller()->Translate(anyActive ? "select-filters" : "select-all")));
}

void SearchListView::Initialize() {
  SearchListController* c = controller();
  if (!c->search()) return;
  if (_titleText) _titleText->SetText(c->Translate("filter-by") + " " + Lower(c->Translate(titleKey)));
  // Points into the controller's list, not to a copy. It is null for a category without a list,
  // and then no rows are built.
  category = c->Values(categoryType);
  _cellsList.clear();
  _visibleCount = 0;
  const bool anyActive = category && !SearchController::GetActiveSearchValuesOfSpecificCategory(*category).empty();
  SetSelectAllLabel(anyActive);
  if (category && _content) {
    const std::string templ = radio() ? "UI/RadioCell" : "UI/CheckboxCell";
    for (size_t i = 0; i < category->size(); ++i) {
      const DatabaseModel::SearchValue& value = (*category)[i];
      Object* row = runtime().InstantiateTemplate(templ, _content);
      // Stopping, rather than skipping one row, keeps row and value indices equal for FilterRows.
      if (!row) break;
      row->SetName(RowPrefix() + std::to_string(value.id));
      if (Text* t = ChildText(row, "TitleText")) t->SetText(value.nome);
      if (Text* t = ChildText(row, "QttText")) t->SetText("(" + std::to_string(value.quantity) + ")");
      Object* toggleObject = row->Find("Toggle");
      if (Toggle* toggle = toggleObject ? toggleObject->GetComponent<Toggle>() : nullptr) {
        // Building the list changes no filter.
        toggle->SetIsOnWithoutNotify(value.active);
        if (_radioToggleGroup) toggle->SetGroup(_radioToggleGroup);
        // The listener keeps an index instead of a reference to the value; OnToggle checks it
        // against the list's size at the time of the click.
        const int index = static_cast<int>(i);
        toggle->onValueChanged.AddListener([this, index](bool on) { OnToggle(index, on); });
      }
      _cellsList.push_back(row->handle());
      // A value without vehicles stays visible while it is active, so the buyer can still switch
      // it off. With quantities 5, 0 and 0 and only the last one active, two rows show and
      // _visibleCount is 2; the hidden row still takes its place in _cellsList.
      if (value.quantity > 0 || value.active)
        ++_visibleCount;
      else
        row->SetActive(false);
    }
  }
  if (_searchInput) {
    // Seven visible rows leave the search box hidden; the eighth brings it up.
    const bool shown = _visibleCount > SEARCH_BOX_THRESHOLD;
    _searchInput->object().SetActive(shown);
    if (shown) _searchInput->ActivateInputField();
  }
}

void SearchListView::OnToggle(int index, bool on) {
  if (!category || !controller()->search() || index < 0 || index >= static_cast<int>(category->size())) return;
  DatabaseModel::SearchValue& value = (*category)[index];
  // A notification that repeats the stored state is dropped, so the filter isn't added or removed
  // twice.
  if (value.active == on) return;
  controller()->Switch(categoryType, value, on);
  // Only switching on leads to the dependent category; switching off falls through to the label
  // and count below.
  if (on && childCategoryType != Category::Null) {
    StartCoroutine(LoadChildCategory());
    return;
  }
  const int n = static_cast<int>(SearchController::GetActiveSearchValuesOfSpecificCategory(*category).size());
  if (!radio() && n == 0) {
    SetSelectAllLabel(false);
    return;
  }
  SetSelectAllLabel(true);
  // A radio page can pass through a moment with nothing chosen; this keeps zero chosen from
  // counting as all chosen when _visibleCount is 0 too.
  if (n == 0) return;
  // Once as many values are active as rows were visible, nothing is left to choose. With three
  // visible rows, the second choice stays on the page and the third returns to the search.
  if (n >= _visibleCount) controller()->BackToSearch();
}

void SearchListView::FilterRows(const std::string& query) {
  if (!category) return;
  const std::string q = Lower(query);
  for (size_t i = 0; i < _cellsList.size() && i < category->size(); ++i) {
    Object* row = _cellsList[i].Get();
    if (!row) continue;
    if (q.empty()) {
      row->SetActive(true);
      continue;
    }
    Text* t = ChildText(row, "TitleText");
    const DatabaseModel::SearchValue& v = (*category)[i];
    // Plain containment: quotes, "%" and any other character are matched as themselves.
    const bool match = t && Lower(t->text()).find(q) != std::string::npos && (v.quantity > 0 || v.active);
    row->SetActive(match);
  }
}

void SearchListView::Configure(const SearchController::SearchCellInfo& info) {
  titleKey = info.titleKey;
  categoryType = info.searchCategory;
  parentCategoryType = info.parentCategory;
  childCategoryType = info.childCategory;
}

Task SearchListView::LoadChildCategory() {
  co_await WaitForSeconds(FIRST_WAIT);
  interfaceManager()->SetLoading(true, "", false);
  co_await WaitForSeconds(OVERLAY_WAIT);
  // Bound again because the waits above let other code run, and the search screen may have gone
  // meanwhile.
  if (!controller()->Bind()) {
    interfaceManager()->SetLoading(false, "", false);
    co_return;
  }
  const SearchController::SearchCellInfo info = controller()->Row(childCategoryType);
  const bool toRadio = info.type == SearchController::SearchCellType::Radio;
  const bool toCheckbox = info.type == SearchController::SearchCellType::Checkbox;
  // Only the two list pages can show the dependent values; for a row of another type the overlay
  // goes and the page stays as it is.
  if (!toRadio && !toCheckbox) {
    interfaceManager()->SetLoading(false, "", false);
    co_return;
  }
  Handle<Component> self = handle();
  // Whoever finishes first raises the number and so disarms the other. If this request is 4, a
  // reply in time makes it 5 and LimitOverlay(4) ends without effect; if the limit comes first, it
  // makes it 5 and the late reply for 4 moves nothing.
  const int request = ++_childRequest;
  StartCoroutine(LimitOverlay(request));
  if (toRadio == radio()) {
    // The dependent category is shown by this page itself.
    Configure(info);
    // Also empties _cellsList, which is how LimitOverlay knows that the rows must be rebuilt.
    ClearRows();
    controller()->LoadCategory(categoryType, [this, self, request] {
      // The handle is tested before the member is read, since the callback holds a bare this and
      // the view may be gone.
      if (!self || request != _childRequest) return;
      ++_childRequest;
      Initialize();
      interfaceManager()->SetLoading(false, "", false);
    });
    co_return;
  }
  if (!interfaceManager()->GetInterface<SearchListView>(otherPageName())) {
    interfaceManager()->SetLoading(false, "", false);
    co_return;
  }
  // The other page gets its row now but opens only when the values are in, so its opening step
  // finds them.
  SearchListController::Configure(*interfaceManager(), otherPageName(), info);
  controller()->LoadCategory(info.searchCategory, [this, self, request] {
    if (!self || request != _childRequest) return;
    ++_childRequest;
    interfaceManager()->SetInterface(otherPageName(), true, true);
    ClearRows();
    object().SetActive(false);
    interfaceManager()->SetLoading(false, "", false);
  });
}

Task SearchListView::LimitOverlay(int request) {
  co_await WaitForSeconds(SearchController::OVERLAY_LIMIT_SECONDS);
  // The number has moved on, so a reply or a newer request now owns the overlay.
  if (request != _childRequest) co_return;
  ++_childRequest;
  // The rows of the category at hand come back when they were cleared for the dependent one.
  if (_cellsList.empty()) Initialize();
  interfaceManager()->SetLoading(false, "", false);
}

}  // namespace varko
