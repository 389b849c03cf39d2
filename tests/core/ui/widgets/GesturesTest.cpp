/*
 * Feeds simulated presses, drags and frames to the gesture widgets and checks which events they
 * raise. The Hold fixture builds a press-and-hold button and logs its events in order; other tests
 * add a swipe card or a select handler to the same fixture. NestedScroll puts a scrolling list
 * inside a scrolling page and checks which of the two a drag moves. Timing comes from the length
 * given to each simulated frame, and positions from the laid-out rectangles, so layout must be
 * current before a point is taken from an object.
 */
#include <gtest/gtest.h>

#include "core/ui/widgets/ButtonClickHold.h"
#include "core/ui/widgets/ButtonSlider.h"
#include "core/ui/widgets/EventsDelegate.h"
#include "core/ui/widgets/ScrollVerticalConflict.h"
#include "core/ui/widgets/UISelectHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/ui/widgets/WidgetFixture.h"

namespace varko::testing {
namespace {

class Hold : public WidgetFixture {
 protected:
  void SetUp() override {
    // The two fill images are not raycast targets, so a press at the centre reaches the button's
    // own image beneath them.
    o = Build(R"({"name":"Record","rect":{"sizeDelta":[100,100]},"components":[{"type":"Image"},
      {"type":"ButtonClickHold","button":"Fill","holdButton":"HoldFill"}],"children":[
      {"name":"Fill","components":[{"type":"Image","imageType":"Filled","raycastTarget":false}]},
      {"name":"HoldFill","components":[{"type":"Image","imageType":"Filled","raycastTarget":false}]}]})");
    h = o->GetComponent<ButtonClickHold>();
    h->onClick.AddListener([this] { log.push_back("click"); });
    h->onHoldDown.AddListener([this] { log.push_back("down"); });
    h->onHoldUp.AddListener([this] { log.push_back("up"); });
    hold = o->Find("HoldFill")->GetComponent<Image>();
    ui.UpdateLayout();
  }
  // Advances in frames of 0.1 s. The small margin stops rounding from adding a frame: ten steps of
  // 0.1 add up to slightly less than 1, so Wait(1) would otherwise run eleven.
  void Wait(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) Frame(0.1);
  }
  Object* o = nullptr;
  ButtonClickHold* h = nullptr;
  Image* hold = nullptr;
  std::vector<std::string> log;
};

TEST_F(Hold, QuickReleaseIsAClick) {
  Press(Center(o));
  Wait(0.2);
  Release(Center(o));
  // Waits on after the release, to show that a quick press does not start a hold later.
  Wait(1);
  EXPECT_EQ(log, std::vector<std::string>{"click"});
  EXPECT_FALSE(h->pressed);
}

TEST_F(Hold, LongHoldFillsAndEndsAtFifteenSeconds) {
  Press(Center(o));
  Wait(0.5);
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  Wait(7);
  // 0.5 s and 7 s of holding make 7.5 s out of 15, so the image is half full. The tolerance of
  // 0.02 is 0.3 s, or three frames.
  EXPECT_NEAR(hold->fillAmount(), 7.5 / 15, 0.02);
  // Brings the press to 15.5 s, past the limit, so the hold ends by itself with the finger still
  // down. The release that comes later must add neither a second "up" nor a click.
  Wait(8);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(hold->fillAmount(), 0);
  EXPECT_EQ(o->Find("Fill")->GetComponent<Image>()->fillAmount(), 1);
  Wait(5);
  Release(Center(o));
  Wait(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(Hold, ReleaseAfterHoldDownEndsTheHold) {
  Press(Center(o));
  Wait(2);
  Release(Center(o));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

// The vector has y growing upwards: a positive y is a swipe up.
struct SwipeCase {
  const char* name;
  Vec2 vector;
  ButtonSlider::Swipe expected;
};
class SwipeTable : public ::testing::TestWithParam<SwipeCase> {};
TEST_P(SwipeTable, Classifies) {
  EXPECT_EQ(ButtonSlider::Classify(GetParam().vector, ButtonSlider::DEFAULT_MIN_SWIPE), GetParam().expected);
}
// One axis must clearly outweigh the other, so {100, 100} gives None, while {100, -20} is still
// Right. The length counts as well: {40, 0} has a plain direction but is under the minimum. The
// last argument names each test after its case, which is why the names hold letters only.
INSTANTIATE_TEST_SUITE_P(Table, SwipeTable,
                         ::testing::Values(SwipeCase{"Up", {10, 100}, ButtonSlider::Swipe::Up},
                                           SwipeCase{"Down", {-10, -100}, ButtonSlider::Swipe::Down},
                                           SwipeCase{"Left", {-100, 20}, ButtonSlider::Swipe::Left},
                                           SwipeCase{"Right", {100, -20}, ButtonSlider::Swipe::Right},
                                           SwipeCase{"Diagonal", {100, 100}, ButtonSlider::Swipe::None},
                                           SwipeCase{"Short", {40, 0}, ButtonSlider::Swipe::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hold, SwipeButtonReportsDirectionsOfLongEnoughSwipes) {
  Object* b = Build(R"({"name":"Card","rect":{"anchoredPosition":[0,-200],"sizeDelta":[300,300]},
    "components":[{"type":"Image"},{"type":"ButtonSlider"}]})");
  auto* s = b->GetComponent<ButtonSlider>();
  std::vector<ButtonSlider::Swipe> swipes;
  int clicks = 0;
  s->onSwipe.AddListener([&](ButtonSlider::Swipe w) { swipes.push_back(w); });
  s->onClick.AddListener([&] { ++clicks; });
  ui.UpdateLayout();
  Vec2 c = Center(b);
  Drag(c, {c.x + 40, c.y}, 4);
  EXPECT_TRUE(swipes.empty());
  // Screen y grows downwards, so a drag to a smaller y must be reported as Up, the reverse of the
  // sign used in the table above.
  Drag(c, {c.x, c.y - 120}, 4);  // up the screen
  Drag(c, {c.x - 120, c.y + 10}, 4);
  EXPECT_EQ(swipes, (std::vector<ButtonSlider::Swipe>{ButtonSlider::Swipe::Up, ButtonSlider::Swipe::Left}));
  // A click is raised for each of the three drags, swipe or not. They all end on the card, which
  // reaches 150 from its centre while the drags go no further than about 120.
  EXPECT_EQ(clicks, 3);
}

TEST_F(Hold, PressAndReleaseEvents) {
  Object* a = Build(R"({"name":"A","rect":{"anchoredPosition":[0,250],"sizeDelta":[100,60]},
    "components":[{"type":"Image"},{"type":"UISelectHandler"},{"type":"EventsDelegate"}]})");
  std::vector<std::string> seen;
  auto* sel = a->GetComponent<UISelectHandler>();
  sel->onSelect.AddListener([&] { seen.push_back("select"); });
  sel->onPress.AddListener([&](bool p) { seen.push_back(p ? "press" : "release"); });
  sel->onDeselect.AddListener([&] { seen.push_back("deselect"); });
  a->GetComponent<EventsDelegate>()->onClickUp.AddListener([&] { seen.push_back("up"); });
  ui.UpdateLayout();
  Press(Center(a));
  EXPECT_TRUE(sel->isSelected);
  Release(Center(a));
  EXPECT_FALSE(sel->isSelected);
  // The order matters: deselect comes before the release event, and the click-up last. Both happen
  // within the release, with no frame in between.
  EXPECT_EQ(seen, (std::vector<std::string>{"select", "press", "deselect", "release", "up"}));
  seen.clear();
  Press(Center(a));
  Release({5, 5});  // released elsewhere: no click-up
  EXPECT_EQ(seen, (std::vector<std::string>{"select", "press", "deselect", "release"}));
}

class NestedScroll : public WidgetFixture {
 protected:
  void SetUp() override {
    // The page's content is 1200 high in an 800 high view, so it can move by 400 at most. The
    // list's own content is 3000 high in 600. Clamped movement without inertia keeps the positions
    // equal to the distance dragged.
    page = Build(R"({"name":"Page","rect":{"stretch":true},"components":[{"type":"Image"},{"type":"ScrollRect","movementType":"Clamped","inertia":false}],
      "children":[{"name":"Viewport","rect":{"stretch":true},"components":[{"type":"RectMask2D"}],
        "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,1200]},
          "children":[{"name":"List","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"anchoredPosition":[0,-300],"sizeDelta":[0,600]},
            "components":[{"type":"Image"},{"type":"ScrollRect","movementType":"Clamped","inertia":false},{"type":"ScrollVerticalConflict"}],
            "children":[{"name":"Viewport","rect":{"stretch":true},"components":[{"type":"RectMask2D"}],
              "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,3000]}}]}]}]}]}]})");
    pageContent = page->Find("Viewport/Content");
    list = page->Find("Viewport/Content/List");
    listContent = list->Find("Viewport/Content");
    Frame();
  }
  Object* page = nullptr;
  Object* pageContent = nullptr;
  Object* list = nullptr;
  Object* listContent = nullptr;
};

TEST_F(NestedScroll, DragUpMovesThePageUntilItEndsThenTheList) {
  EXPECT_EQ(list->GetComponent<ScrollVerticalConflict>()->ParentScrollRect(), page->GetComponent<ScrollRect>());
  // Moves of 40 px; the first one, to the drag threshold, starts the drag.
  Drag({225, 500}, {225, 300}, 5);  // on the list
  // The drag covers 200 in five moves of 40; the first only starts it, so 4 * 40 = 160 reach the
  // page. The list under the finger stays still as long as the page can move.
  EXPECT_NEAR(pageContent->rect().anchoredPosition.y, 160, 1);
  EXPECT_EQ(listContent->rect().anchoredPosition.y, 0);
  page->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);  // the page at its end
  Frame();
  // The same drag with the page already at its limit of 400: the page stays there and the 160 go
  // to the list.
  Drag({225, 300}, {225, 100}, 5);
  EXPECT_NEAR(pageContent->rect().anchoredPosition.y, 400, 1);
  EXPECT_NEAR(listContent->rect().anchoredPosition.y, 160, 1);
}

TEST_F(NestedScroll, DragTowardsTheStartOfAListAtItsStartMovesThePage) {
  // Puts the page at its end, so that it has room to move back while the list is still at its own
  // start.
  page->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
  Frame();
  ui.UpdateLayout();
  Vec2 c = Center(list);
  Drag(c, {c.x, c.y + 150}, 5);  // finger down: towards the list's start
  // 150 in five moves is 30 a move; less the first, 120 are left, which takes the page from 400 to
  // 280.
  EXPECT_NEAR(pageContent->rect().anchoredPosition.y, 400 - 120, 1);
  EXPECT_EQ(listContent->rect().anchoredPosition.y, 0);
}

}  // namespace
}  // namespace varko::testing
