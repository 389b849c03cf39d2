/*
 * Fills the result list page by page from the ids of the last count. TakePage cuts a page off the
 * pending ids, GetResultVehicles asks for it, and OnPage merges the answer into the shared vehicle
 * list and raises the list's total; scrolling near the end starts the next round. `_loading` stays
 * set from the request until a readable answer, through failures and waits, so scrolling cannot
 * start a second page meanwhile. Closing raises `_generation`, which makes late answers void, and
 * gives an unfinished page back to the pending ids.
 */
#include "home/search/SearchResultView.h"

#include <algorithm>
#include <set>

#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "home/search/SearchController.h"
#include "home/search/SearchText.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace varko {

using searchtext::Lower;
using searchtext::Upper;

namespace {
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
Text* ChildText(Object* o, const char* path) {
  Object* c = o ? o->Find(path) : nullptr;
  return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

// Removes the page from the front of `int_values` and leaves `values` whole, as the title and
// OnScroll use that for the full count. If vehiclesToLoad were 10, 25 ids would give pages of 10,
// 10 and 5, then empty ones.
DatabaseModel::ObjectList SearchResultView::TakePage(DatabaseModel::ObjectList& ids) {
  DatabaseModel::ObjectList page;
  const size_t n = std::min<size_t>(ids.int_values.size(), vehiclesToLoad);
  page.int_values.assign(ids.int_values.begin(), ids.int_values.begin() + static_cast<std::ptrdiff_t>(n));
  ids.int_values.erase(ids.int_values.begin(), ids.int_values.begin() + static_cast<std::ptrdiff_t>(n));
  return page;
}

void SearchResultView::OnInit() {
  _filtersContainer = FindChildObject("FiltersContainer");
  _showFiltersText = FindChild<Text>("ShowFilters/Text");
  Object* up = FindChildObject("ShowFilters/Up/Button");
  Object* down = FindChildObject("ShowFilters/Down/Button");
  _upParent = up ? up->parent() : nullptr;
  _downParent = down ? down->parent() : nullptr;
  _titleText = FindChild<Text>("TopBar/TitleText");
  _list = FindChild<RecyclingListView>("VehiclesScroll");
  _loadingIndicator = FindChildObject("Loading");
  _connectionErrorWindow = FindChildObject("ConnectionErrorWindow");
  _loading = false;
  if (Button* b = up ? up->GetComponent<Button>() : nullptr)
    b->onClick.AddListener([this] {
      Show(_filtersContainer, false);
      Show(_downParent, true);
      Show(_upParent, false);
    });
  if (Button* b = down ? down->GetComponent<Button>() : nullptr)
    b->onClick.AddListener([this] {
      Show(_filtersContainer, true);
      Show(_upParent, true);
      Show(_downParent, false);
    });
  if (_list) _list->onValueChanged.AddListener([this](Vec2 p) { OnScroll(p.y); });
  if (Button* b = FindChild<Button>("ConnectionErrorWindow/Window/OkButton"))
    b->onClick.AddListener([this] { interfaceManager()->SetLoading(true, "", false); });
}

void SearchResultView::OnOpened() {
  Show(_connectionErrorWindow, false);
  if (Object* search = interfaceManager()->GetInterface(SearchController::SCREEN); search && !search->activeSelf())
    search->SetActive(true);
  controller()->Bind();
  Initialize();
}

void SearchResultView::OnClosed() {
  for (Object* row : _filterRows) {
    row->SetParent(nullptr);
    runtime().Destroy(row);
  }
  _filterRows.clear();
  if (_list) {
    // Read before the cells are cleared, as Initialize uses it to restore the place after a visit
    // to a vehicle.
    _returnOffset = _list->scrollOffset();
    _list->ClearCells();
    _list->SetTotalCount(0);
  }
  controller()->ResetTexturesToUnload();
  // A page still on its way is given back to the pending ids, so the vehicle page or the next
  // opening fetches it; its reply, arriving for a closed screen, is dropped.
  if (_loading) {
    // Put back at the front to keep the order: with 4, 5, 6 on the way and 7, 8 pending, the
    // result is 4, 5, 6, 7, 8. This also holds during a retry wait, when `_loading` is still set.
    auto& pending = vehicle_ids->int_values;
    pending.insert(pending.begin(), _pendingPage.int_values.begin(), _pendingPage.int_values.end());
    _loading = false;
  }
  // Answers carry the number they were asked under, so those still on the way no longer match.
  // Stopping the coroutines ends a retry that is waiting.
  ++_generation;
  StopAllCoroutines();
}

std::string SearchResultView::FiltersHeader(int n) const {
  AppManager* application = app();
  LocalizationManager* l = application ? application->GetLocalizationManager() : nullptr;
  auto t = [l](const char* key) { return l ? l->GetValue(key) : std::string(key); };
  if (n == 1) return "1 " + Upper(t("applied-filter"));
  if (n > 1) return std::to_string(n) + " " + Upper(t("applied-filters"));
  return Upper(t("no-applied-filters"));
}

void SearchResultView::Initialize() {
  if (!vehicle_ids) vehicle_ids = std::make_shared<DatabaseModel::ObjectList>();
  if (interfaceManager()->GetPreviousInterface() == VehiclePageContract::SCREEN && vehicleList) {
    // Back from a vehicle: the entries fetched so far (the vehicle page may have added some),
    // from where the buyer left the list.
    if (_list) {
      const int total = static_cast<int>(vehicleList->results.size());
      _list->SetTotalCount(total);
      _list->RefillCellsAt(_returnOffset);
    }
  } else {
    vehicleList = std::make_shared<DatabaseModel::VehiclesList>();
    _returnOffset = 0;
    // The total has to start at zero because OnPage adds to it rather than setting it.
    if (_list) _list->SetTotalCount(0);
    GetResultVehicles(TakePage(*vehicle_ids), true);
  }
  SearchResultController* c = controller();
  if (_titleText && c->search())
    _titleText->SetText(std::to_string(vehicle_ids->values.size()) + " " + Lower(c->Translate("vehicles-found")));
  const int n = c->FiltersCount();
  if (_showFiltersText) _showFiltersText->SetText(FiltersHeader(n));
  Show(_upParent, false);
  Show(_downParent, n != 0);
  Show(_filtersContainer, false);
  if (!c->search() || !_filtersContainer) return;
  const std::vector<std::string> names = c->FilterNames();
  // Two names share a row: five names make three rows, the last with an empty right side.
  for (size_t i = 0; i < names.size(); i += 2) {
    Object* row = runtime().InstantiateTemplate("UI/SmallFilterText", _filtersContainer);
    if (!row) break;
    _filterRows.push_back(row);
    if (Text* left = ChildText(row, "LeftText")) left->SetText(Upper(names[i]));
    if (Text* right = ChildText(row, "RightText")) right->SetText(i + 1 < names.size() ? Upper(names[i + 1]) : "");
  }
}

void SearchResultView::GetResultVehicles(DatabaseModel::ObjectList page, bool firstTime) {
  if (!controller()->search()) return;
  // The flag and the copy of the page are set before the request goes out, so that an immediate
  // answer finds them in place and OnClosed can give the page back.
  _loading = true;
  _pendingPage = page;
  Show(_loadingIndicator, true);
  const int generation = _generation;
  Handle<SearchResultView> self = handleAs<SearchResultView>();
  controller()->RequestPage(
      page,
      [self, generation, page, firstTime](bool ok, const DatabaseModel::VehiclesList* list) {
        if (SearchResultView* v = self.Get()) v->OnPage(generation, page, firstTime, ok, list);
      },
      [self, generation, page, firstTime](const std::string&) {
        if (SearchResultView* v = self.Get()) v->OnPageError(generation, page, firstTime);
      });
}

void SearchResultView::OnPage(int generation, const DatabaseModel::ObjectList& page, bool firstTime, bool ok,
                              const DatabaseModel::VehiclesList* list) {
  // The list now belongs to a later opening, or the screen is closed, and must not be touched by
  // this answer.
  if (generation != _generation) return;
  if (!ok || !list) {
    // An unreadable page is asked again, after a wait that grows while it stays unreadable.
    const double wait = _unreadable.Next();
    StartCoroutine(RetryPage(page, firstTime, wait));
    return;
  }
  _unreadable.Reset();
  Show(_connectionErrorWindow, false);
  // Only entries of the ids asked for are taken, each once.
  std::set<int> asked(page.int_values.begin(), page.int_values.end());
  // Seeded with the entries already listed, since the vehicle page shares this list and may have
  // added some. If 4, 5, 6 were asked, 5 is listed and the answer holds 4, 5, 6, 6, 9, then 4 and
  // 6 are added and the total grows by two.
  std::set<int> have;
  for (const auto& r : vehicleList->results) have.insert(r.id);
  int added = 0;
  for (const auto& entry : list->results) {
    if (!asked.count(entry.id) || have.count(entry.id)) continue;
    have.insert(entry.id);
    vehicleList->results.push_back(entry);
    ++added;
  }
  if (_list) _list->SetTotalCount(_list->totalCount() + added);
  controller()->HandOver(vehicleList, vehicle_ids);
  // Done for the first page alone; a refill from 0 on a later page would take the buyer back to
  // the top.
  if (firstTime && _list) _list->RefillCells(0);
  _loading = false;
  Show(_loadingIndicator, false);
  interfaceManager()->SetLoading(false, "", false);
}

void SearchResultView::OnPageError(int generation, const DatabaseModel::ObjectList& page, bool firstTime) {
  if (generation != _generation) return;
  // Asks for the same page again after a fixed wait, unlike the growing one for unreadable
  // answers. Failures repeat this until a page arrives or the screen closes; the error window is
  // hidden by the next readable page or the next opening.
  StartCoroutine(RetryPage(page, firstTime, RETRY_SECONDS));
  Show(_connectionErrorWindow, true);
}

// The page is taken by value so that it outlives the wait. The overlay is lifted first, which
// leaves the screen usable meanwhile.
Task SearchResultView::RetryPage(DatabaseModel::ObjectList page, bool firstTime, double seconds) {
  interfaceManager()->SetLoading(false, "", false);
  co_await WaitForSeconds(seconds);
  GetResultVehicles(page, firstTime);
}

void SearchResultView::OnScroll(float y) {
  // Stops at the pending ids as well as at the full count, since the vehicle page may have fetched
  // entries from the same two objects.
  if (y < LOAD_MORE_POSITION || _loading || !vehicle_ids || vehicle_ids->int_values.empty()) return;
  if (vehicleList->results.size() >= vehicle_ids->values.size()) return;
  GetResultVehicles(TakePage(*vehicle_ids), false);
}

// Points into the shared list, so use it at once: a page added later may move the entries. An
// index outside the list gives null.
const DatabaseModel::VehicleCellDetails* SearchResultView::CellRecord(int index) const {
  if (!vehicleList || index < 0 || index >= static_cast<int>(vehicleList->results.size())) return nullptr;
  return &vehicleList->results[static_cast<size_t>(index)];
}

void SearchResultView::AddTextureToUnload() {
  controller()->AddTextureToUnload();
}

}  // namespace varko
