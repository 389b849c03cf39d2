/*
 * Checks the date strip: how its items are marked when tapped, how it is reset, and when it lays
 * itself out again. The fixture builds a strip with a layout group and fills it with items cloned
 * from the calendar's own template. The tests then call the calendar's methods directly and read
 * the result from the items' marker object, text colour and screen position.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "core/ui/widgets/ConfigStyle.h"
#include "core/ui/widgets/DateCalendar.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "tests/core/ui/widgets/WidgetFixture.h"

namespace varko::testing {
namespace {

using std::chrono::year_month_day;
using namespace std::chrono_literals;

// A strip laid out in a row, holding the standard item and three items from the real template.
class DateCalendarTest : public WidgetFixture {
 protected:
  void SetUp() override {
    strip = Build(R"({"name":"Dates","rect":{"sizeDelta":[450,64]},
      "components":[{"type":"HorizontalLayoutGroup","spacing":8,"childControlWidth":false,"childControlHeight":false},
                    {"type":"DateCalendar"}]})");
    calendar = strip->GetComponent<DateCalendar>();
    ASSERT_NE(calendar->itemTemplate(), nullptr);
    // The first clone gets the reserved name by which Init knows the one item to keep. It is not
    // put in items, so the strip has four children while the tests handle three.
    Item()->SetName(DateCalendar::STANDARD_ITEM);
    for (int i = 0; i < 3; ++i) items.push_back(Item());
    Frame();
  }
  Object* Item() { return rt.Instantiate(*calendar->itemTemplate(), strip); }
  static bool Marked(Object* item) { return item->Find("Selected")->activeSelf(); }
  Color TextColor(Object* item) const { return item->Find("Text")->GetComponent<Text>()->color(); }
  Color Style(const char* id) { return ConfigStyle::GetColor(rt, id); }

  Object* strip = nullptr;
  DateCalendar* calendar = nullptr;
  std::vector<Object*> items;
};

TEST_F(DateCalendarTest, TemplateItemStartsUnselectedInTheNormalColour) {
  for (Object* item : items) {
    EXPECT_FALSE(Marked(item));
    EXPECT_EQ(TextColor(item), Style(DateCalendar::NORMAL_COLOR));
  }
  // If the two colours were equal, the colour checks in the other tests could not tell a selected
  // item from a normal one.
  EXPECT_NE(Style(DateCalendar::NORMAL_COLOR), Style(DateCalendar::SELECTED_COLOR));
}

TEST_F(DateCalendarTest, TappedItemIsTheOnlySelectedOneAndTheChangeIsRaised) {
  std::vector<std::pair<year_month_day, int>> changes;
  calendar->onChangeDate.AddListener([&](year_month_day d, int i) { changes.emplace_back(d, i); });
  const year_month_day first{2026y / 3 / 9}, second{2026y / 3 / 11};
  calendar->OnDateItemClick(items[0], first, 0);
  // The second tap must also clear the first item, so items[0] is checked for both its marker and
  // its colour. The event is raised for each tap with the date and index that were passed in.
  calendar->OnDateItemClick(items[2], second, 2);
  EXPECT_FALSE(Marked(items[0]));
  EXPECT_EQ(TextColor(items[0]), Style(DateCalendar::NORMAL_COLOR));
  EXPECT_FALSE(Marked(items[1]));
  EXPECT_TRUE(Marked(items[2]));
  EXPECT_EQ(TextColor(items[2]), Style(DateCalendar::SELECTED_COLOR));
  EXPECT_EQ(calendar->selectedItem(), items[2]);
  EXPECT_EQ(changes, (std::vector<std::pair<year_month_day, int>>{{first, 0}, {second, 2}}));
}

TEST_F(DateCalendarTest, InitKeepsOnlyTheStandardItemAndTakesToday) {
  // Selects an item first, so that Init has a selection and a date to replace.
  calendar->OnDateItemClick(items[1], year_month_day{2026y / 1 / 1}, 1);
  calendar->Init();
  Frame();
  ASSERT_EQ(strip->children().size(), 1u);
  EXPECT_EQ(strip->children()[0]->name(), DateCalendar::STANDARD_ITEM);
  EXPECT_EQ(calendar->selectedItem(), nullptr);
  // Today is the runtime clock's UTC time cut down to whole days, not the local date of the
  // machine.
  EXPECT_EQ(calendar->currentDate(), year_month_day{std::chrono::floor<std::chrono::days>(rt.time().UtcNow())});
}

TEST_F(DateCalendarTest, ForcedRebuildLaysOutAtOnceAndAgainAtTheEndOfTheFrame) {
  int rebuilds = 0;
  calendar->onRebuildLayout.AddListener([&] { ++rebuilds; });
  Object* added = Item();
  // The first rebuild happens inside the call and the second at the end of the frame. The last
  // Frame below shows that the second one is not repeated on later frames.
  calendar->ForceRebuildLayoutImmediate();
  EXPECT_EQ(rebuilds, 1);
  const Rect placed = added->rect().screenRect;
  EXPECT_GT(placed.x, items[2]->rect().screenRect.x) << "placed after the last item at once";
  Frame();
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(added->rect().screenRect, placed);
  Frame();
  EXPECT_EQ(rebuilds, 2);
}

TEST(DateCalendar, DayOfWeekIndexIsTheDayWithinAWeekElseZero) {
  // Values outside 0 to 6 give 0 and are not wrapped round: 100 would be 2 by remainder, yet 0 is
  // expected.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {6, 6}, {7, 0}, {100, 0}};
  for (auto [day, index] : cases) EXPECT_EQ(DateCalendar::GetDayOfWeekIndex(day), index) << day;
}

}  // namespace
}  // namespace varko::testing
