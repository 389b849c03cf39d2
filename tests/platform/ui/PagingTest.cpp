/*
 * Drives three scrolling controls: a pager that snaps to whole pages, a tweener that glides a
 * scroll view, and a wheel of entries. Gestures or direct calls set a target, frames then carry
 * the movement there, and listeners installed by SetUp record page changes and finished glides.
 * Some calls take effect at once, and the tests show this by reading the result without running a
 * frame in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollTweener.h"
#include "platform/ui/SnapPager.h"
#include "platform/ui/SnapScrollWheel.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// Three 300-wide pages in the middle of the screen (x 75..375).
class Pager : public UiFixture {
 protected:
  // The listener is added before the first layout, so a page report made while the pager settles
  // into place would show up in pages.
  void SetUp() override {
    Object* o = Build(R"({"name":"Pager","rect":{"sizeDelta":[300,400]},"components":[{"type":"Image"},
        {"type":"SnapPager"}],"children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},"children":[{"name":"Content","children":[{"name":"-0"},{"name":"-1"},{"name":"LastPanel"}]}]}]})");
    pager = o->GetComponent<SnapPager>();
    pager->onPageChanged.AddListener([this](int i) { pages.push_back(i); });
    ui.UpdateLayout();
  }
  void Settle() { Frames(60); }
  // Starts in the middle of the screen; a negative distance moves the finger left, towards the
  // next page. The frames after the release let the snap finish.
  void Swipe(float dx) {
    Drag({225, 400}, {225 + dx, 400}, 5);
    Settle();
  }
  SnapPager* pager = nullptr;
  std::vector<int> pages;
};

TEST_F(Pager, ADragPastTheThresholdTurnsOnePageAndSnaps) {
  ASSERT_EQ(pager->pageCount(), 3);
  Swipe(-100);
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_FLOAT_EQ(pager->position(), 1);
  EXPECT_EQ(pager->currentPageObject()->name(), "-1");
  // Page 1 lies 300 units along the content and the content is shifted by -300, so the two cancel
  // and the page fills the viewport.
  EXPECT_FLOAT_EQ(pager->pages()[1]->rect().anchoredPosition.x, 300);
  EXPECT_FLOAT_EQ(pager->pages()[0]->parent()->rect().anchoredPosition.x, -300);
  Swipe(-20);  // too short: back to the same page, no report
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_FLOAT_EQ(pager->position(), 1);
  // Together with the 20 above, this places the turning threshold between 20 and 60 for a page 300
  // wide.
  Swipe(60);
  EXPECT_EQ(pager->currentPage(), 0);
  Swipe(100);  // nothing before the first page
  EXPECT_EQ(pager->currentPage(), 0);
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));
}

TEST_F(Pager, CodeTurnsPagesWithOrWithoutNotifying) {
  // No frame runs between the calls, so the second one has to count from the new page and not from
  // where the movement has got to.
  pager->NextPage();
  pager->NextPage();
  pager->NextPage();  // past the last: stays there
  Settle();
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_FLOAT_EQ(pager->position(), 2);
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));
  pager->SetPageWithoutNotify(0);
  EXPECT_EQ(pager->currentPage(), 0);
  EXPECT_FLOAT_EQ(pager->position(), 0);
  EXPECT_EQ(pages.size(), 2u);
  // With true the position is reached without any frames, and the listener still hears of it.
  pager->SetPage(2, true);
  EXPECT_FLOAT_EQ(pager->position(), 2);
  EXPECT_EQ(pages.back(), 2);
}

TEST_F(Pager, CollectingAgainDropsHiddenPages) {
  pager->SetPage(2, true);
  pager->pages()[1]->SetActive(false);
  pager->CollectPages();
  EXPECT_EQ(pager->pageCount(), 2);
  // The page on show keeps its place as the current one, though its index drops from 2 to 1 and it
  // moves from 600 to 300.
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_EQ(pager->currentPageObject()->name(), "LastPanel");
  EXPECT_FLOAT_EQ(pager->pages()[1]->rect().anchoredPosition.x, 300);
}

// A 300-high view over 1300 of content: normalised 1 at the top, 0 at the bottom.
class Tweener : public UiFixture {
 protected:
  // Inertia is off so that the view does not coast on by itself. The content can travel 1300 - 300
  // = 1000 units.
  void SetUp() override {
    Object* o = Build(R"({"name":"Scroll","rect":{"sizeDelta":[300,300]},"components":[{"type":"Image"},
        {"type":"ScrollRect","inertia":false},{"type":"ScrollTweener"}],"children":[{"name":"Viewport",
        "rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[{"name":"Content",
        "rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,1300]}}]}]})");
    scroll = o->GetComponent<ScrollRect>();
    tween = o->GetComponent<ScrollTweener>();
    tween->onTweenEnd.AddListener([this] { ++ends; });
    Frame();
  }
  ScrollRect* scroll = nullptr;
  ScrollTweener* tween = nullptr;
  int ends = 0;
};

TEST_F(Tweener, GlidesToThePositionEasingOutAndSaysWhenDone) {
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  tween->TweenVertical(0.25f, 1);
  Frames(30);  // half the time
  float mid = scroll->verticalNormalizedPosition();
  // The way is 0.75 long and 60% of it ends at 0.55, so the position must already be below that at
  // half time.
  EXPECT_LT(mid, 1 - 0.75f * 0.6f);  // more than half the way: easing out
  EXPECT_GT(mid, 0.25f);
  EXPECT_EQ(ends, 0);
  // One frame more than the remaining half, so that rounding in the summed frame times cannot
  // leave the glide just short of its end.
  Frames(31);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(tween->isTweening());
  Frames(10);
  EXPECT_EQ(ends, 1);
}

TEST_F(Tweener, ANewGlideOrAFingerEndsTheRunningOne) {
  tween->TweenVertical(0, 1);
  Frames(10);
  tween->TweenVertical(1, 1);
  // The replaced glide reports its end within the call that starts the new one, before a frame has
  // run.
  EXPECT_EQ(ends, 1);
  Frames(10);
  ui.UpdateLayout();
  Vec2 c = Center(scroll->gameObject());
  Press(c);
  // The press alone is not yet a drag; two moves of 30 carry the finger far enough for the scroll
  // view to take over.
  MoveTo({c.x, c.y - 30});
  MoveTo({c.x, c.y - 60});
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(tween->isTweening());
  Release({c.x, c.y - 60});
  tween->TweenVertical(std::nanf(""), 1);  // ignored
  EXPECT_FALSE(tween->isTweening());
}

class WheelEntries : public UiFixture {};

TEST_F(WheelEntries, AreFoundUnderTheViewportAndCollectedAgain) {
  Object* o = Build(R"({"name":"Wheel","rect":{"sizeDelta":[100,120]},"components":[{"type":"Image"},
      {"type":"SnapScrollWheel","wrapAround":false}],"children":[{"name":"Viewport","children":[
      {"name":"0"},{"name":"5"},{"name":"10"}]}]})");
  auto* wheel = o->GetComponent<SnapScrollWheel>();
  EXPECT_EQ(wheel->itemCount(), 3);
  wheel->ScrollTo(2);
  EXPECT_EQ(wheel->entry(2)->name(), "10");
  EXPECT_EQ(wheel->entry(3), nullptr);
  Object* viewport = o->Find("Viewport");
  // The entry still exists but now hangs directly under the wheel, and entries are looked for
  // under the viewport alone.
  viewport->GetChild(2)->SetParent(o);  // detached
  auto entries = wheel->CollectEntries();
  ASSERT_EQ(entries.size(), 2u);
  // Index 2 was selected and is gone, so the selection falls back to the last remaining entry.
  EXPECT_EQ(wheel->selectedIndex(), 1);
  viewport->CreateChild("15");
  viewport->CreateChild("20");
  EXPECT_EQ(wheel->CollectEntries().size(), 4u);
  // With wrap-around off, index 3 is the last of the four entries now collected.
  wheel->ScrollTo(3);
  EXPECT_EQ(wheel->selectedIndex(), 3);
}

}  // namespace
}  // namespace varko::testing
