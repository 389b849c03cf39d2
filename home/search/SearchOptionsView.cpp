/*
 * Shows the names chosen in each optional category once the search controller has refreshed the
 * counts. Opening the page raises a number, puts up the loading overlay and starts both the
 * request and a time limit; whichever ends first takes the overlay down. Both compare the number,
 * so those of an earlier opening have no effect on a later one.
 */
#include "home/search/SearchOptionsView.h"

#include "core/ui/InterfaceManager.h"
#include "home/search/SearchText.h"
#include "home/search/SearchView.h"
#include "platform/runtime/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varko {

void SearchOptionsView::OnInit() {
  _titleText = FindChild<Text>("TopBar/TitleText");
  searchCells.clear();
  if (Object* content = FindChildObject("ScrollView/Viewport/Content"))
    for (const auto& child : content->children())
      if (auto* cell = child->GetComponent<SearchCell>()) searchCells.push_back(cell);
  if (auto* b = FindChild<Button>("TopBar/BackButton"))
    b->onClick.AddListener([this] { controller()->BackToSearch(); });
}

void SearchOptionsView::OnOpened() {
  InterfaceManager* im = interfaceManager();
  if (Object* search = im->GetInterface(SearchController::SCREEN); search && !search->activeSelf())
    search->SetActive(true);
  SearchController* search = controller()->Bind() ? controller()->search() : nullptr;
  if (_titleText && search) _titleText->SetText(searchtext::Lower(search->Translate(titleKey)));
  if (!search) return;
  im->SetLoading(true, "", false);
  const int opening = ++_opening;
  // Set before the request, so that an answer arriving at once can still lower it.
  _waiting = true;
  Handle<Component> self = handle();
  controller()->Refresh([this, opening] {
    if (opening == _opening) OnRefreshed();
  });
  // The overlay never holds the buyer longer than the limit; the rows fill when the answer comes.
  StartCoroutine([](SearchOptionsView* v, Handle<Component> h, int n) -> Task {
    // The page, its handle and the number are parameters because a coroutine keeps copies of
    // those, while captures would end with the temporary lambda. The handle is tested before the
    // page pointer is used.
    co_await WaitForSeconds(SearchController::OVERLAY_LIMIT_SECONDS);
    if (h && n == v->_opening && v->_waiting) v->interfaceManager()->SetLoading(false, "", false);
  }(this, self, opening));
}

void SearchOptionsView::OnRefreshed() {
  // Tells the time limit that the overlay is already dealt with. An answer after the limit still
  // fills the rows.
  _waiting = false;
  if (SearchController* search = controller()->search())
    for (SearchCell* cell : searchCells) {
      if (cell->type == SearchController::SearchCellType::Options) continue;
      cell->SetSelectionText(search->ActiveNamesSummary(cell->searchCategory));
    }
  interfaceManager()->SetLoading(false, "", false);
}

}  // namespace varko
