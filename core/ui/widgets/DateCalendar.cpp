/*
 * Keeps track of the strip's selected item and current date, and tells listeners about selections
 * and layout rebuilds. Init empties the strip and forgets the selection; OnDateItemClick then
 * moves the selection from item to item.
 */
#include "core/ui/widgets/DateCalendar.h"

#include <vector>

#include "core/ui/widgets/ConfigStyle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void DateCalendar::Awake() {
  _itemTemplate = runtime().LoadTemplate(ITEM_TEMPLATE);
  if (!_itemTemplate) Log::Error(std::string("DateCalendar: no template \"") + ITEM_TEMPLATE + "\"");
}

void DateCalendar::Init() {
  // The items are collected first and destroyed in a second loop, so the child list is not changed
  // while it is being walked.
  std::vector<Object*> items;
  for (auto& child : object().children())
    if (child->name() != STANDARD_ITEM) items.push_back(child.get());
  for (Object* item : items) runtime().Destroy(item);
  _selected = {};
  // This is the UTC day, with the time of day floored away.
  _currentDate = std::chrono::floor<std::chrono::days>(runtime().time().UtcNow());
}

void DateCalendar::Mark(Object* item, bool selected) {
  if (!item) return;
  if (Object* mark = item->Find("Selected")) mark->SetActive(selected);
  if (Object* text = item->Find("Text")) {
    auto* style = text->GetComponent<ConfigStyle>();
    if (!style) style = text->AddComponent<ConfigStyle>();
    style->ChangeColor(selected ? SELECTED_COLOR : NORMAL_COLOR);
  }
}

void DateCalendar::OnDateItemClick(Object* item, std::chrono::year_month_day date, int index) {
  // Unmarking comes first, so clicking the item already selected leaves it marked.
  Mark(_selected.Get(), false);
  Mark(item, true);
  _selected = item ? item->handle() : Handle<Object>{};
  onChangeDate.Invoke(date, index);
}

void DateCalendar::RebuildLayout() {
  UiSystem::Of(runtime()).UpdateLayout();
  onRebuildLayout.Invoke();
}

void DateCalendar::ForceRebuildLayoutImmediate() {
  RebuildLayout();
  // The second pass takes in changes made to the items later in this frame.
  StartCoroutine(RebuildAtEndOfFrame());
}

Task DateCalendar::RebuildAtEndOfFrame() {
  co_await WaitForEndOfFrame();
  RebuildLayout();
}

int DateCalendar::GetDayOfWeekIndex(int day) { return day >= 0 && day <= 6 ? day : 0; }

}  // namespace varko
