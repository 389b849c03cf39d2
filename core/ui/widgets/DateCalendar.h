#pragma once

#include <chrono>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A strip of date items, its children, each built from the template "UI/Schedule/DateBar" (a
// "Selected" mark and a "Text" label). One item at a time is selected: its mark shown and its label
// in the selected colour.
class DateCalendar : public Component {
 public:
  static constexpr const char* ITEM_TEMPLATE = "UI/Schedule/DateBar";
  static constexpr const char* STANDARD_ITEM = "StandardDateBar";
  static constexpr const char* NORMAL_COLOR = "type1";
  static constexpr const char* SELECTED_COLOR = "type3";

  // The item template as loaded when the strip was created; null when the scenes lack it.
  const nlohmann::json* itemTemplate() const { return _itemTemplate; }
  const std::chrono::year_month_day& currentDate() const { return _currentDate; }
  Object* selectedItem() const { return _selected.Get(); }

  // Removes every child item except the one named "StandardDateBar" and takes today's date.
  void Init();
  // Deselects the previous item, selects `item` and raises onChangeDate(date, index).
  void OnDateItemClick(Object* item, std::chrono::year_month_day date, int index);
  // Rebuilds the strip's layout now and once more at the end of the frame, raising
  // onRebuildLayout each time.
  void ForceRebuildLayoutImmediate();
  // `day` for 0 to 6, else 0.
  static int GetDayOfWeekIndex(int day);

  UiEvent<std::chrono::year_month_day, int> onChangeDate;
  UiEvent<> onRebuildLayout;

 protected:
  void Awake() override;

 private:
  static void Mark(Object* item, bool selected);
  void RebuildLayout();
  Task RebuildAtEndOfFrame();
  const nlohmann::json* _itemTemplate = nullptr;
  std::chrono::year_month_day _currentDate{};
  Handle<Object> _selected;
};

}  // namespace varko
