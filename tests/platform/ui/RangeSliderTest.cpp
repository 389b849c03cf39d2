/*
 * Moves the two handles of a range slider by touch and by code, and checks that the low value
 * never passes the high one. A press chooses a handle, the drag moves it within the bounds and up
 * to the other handle, and the release is reported separately from value changes. The listeners
 * set in SetUp collect both kinds of report, so a test can also prove that nothing was sent.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/RangeSlider.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// A 200-wide slider over 0..100 in the middle of the screen: x = 125 + 2 * value.
class RangeSliderTest : public UiFixture {
 protected:
  void SetUp() override {
    Object* o = Build(R"({"name":"Range","rect":{"sizeDelta":[200,40]},"components":[{"type":"Image"},
        {"type":"RangeSlider","minValue":0,"maxValue":100,"lowValue":20,"highValue":80,"wholeNumbers":true}],
        "children":[{"name":"Fill","components":[{"type":"Image","raycastTarget":false}]},
          {"name":"LowHandle","rect":{"sizeDelta":[20,20]}},{"name":"HighHandle","rect":{"sizeDelta":[20,20]}}]})");
    s = o->GetComponent<RangeSlider>();
    s->onValueChanged.AddListener([this](float lo, float hi) { changes.push_back({lo, hi}); });
    s->onPointerUp.AddListener([this] { ++ups; });
    ui.UpdateLayout();
  }
  // Turns a value into the screen point above it: 50 gives x = 225, the middle of a screen 450
  // wide.
  static Vec2 At(float value) { return {125 + 2 * value, 400}; }
  RangeSlider* s = nullptr;
  std::vector<std::pair<float, float>> changes;
  int ups = 0;
};

TEST_F(RangeSliderTest, APressTakesTheNearerHandleAndADragMovesIt) {
  // 22 is 2 away from the low handle and 58 from the high one, so the low handle is taken.
  Drag(At(22), At(50));
  EXPECT_EQ(s->lowValue(), 50);
  EXPECT_EQ(s->highValue(), 80);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), (std::pair<float, float>{50, 80}));
  EXPECT_EQ(ups, 1);
  // The handles and the fill follow the values.
  EXPECT_FLOAT_EQ(s->lowHandleRect()->rect().anchorMin.x, 0.5f);
  EXPECT_FLOAT_EQ(s->highHandleRect()->rect().anchorMax.x, 0.8f);
  EXPECT_FLOAT_EQ(s->fillRect()->rect().anchorMin.x, 0.5f);
  EXPECT_FLOAT_EQ(s->fillRect()->rect().anchorMax.x, 0.8f);

  // 15 from the upper handle and 45 from the lower, so the upper one jumps to the tap.
  Tap(At(95));  // beyond the upper handle
  EXPECT_EQ(s->highValue(), 95);
  EXPECT_EQ(s->lowValue(), 50);
  EXPECT_EQ(ups, 2);
}

TEST_F(RangeSliderTest, HandlesNeverCross) {
  Drag(At(20), At(99));
  // The low handle stops at the high one and does not push it along.
  EXPECT_EQ(s->lowValue(), 80);
  EXPECT_EQ(s->highValue(), 80);
  for (auto& [lo, hi] : changes) EXPECT_LE(lo, hi);
  // On one value at the upper end the press takes the lower handle, so they can part again.
  s->SetValuesWithoutNotify(100, 100);
  // Taking the upper handle here would leave both stuck, as it can go neither above 100 nor below
  // the lower one.
  Drag(At(99), At(60));
  EXPECT_EQ(s->lowValue(), 60);
  EXPECT_EQ(s->highValue(), 100);
  s->SetValuesWithoutNotify(30, 30);
  // In the middle of the range a drag to the right must get the upper handle, because the lower
  // one cannot pass it.
  Drag(At(30), At(70));
  EXPECT_EQ(s->lowValue(), 30);
  EXPECT_EQ(s->highValue(), 70);
}

TEST_F(RangeSliderTest, CodeSetsValuesWithOrWithoutNotifying) {
  s->SetValuesWithoutNotify(10, 40);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(s->lowValue(), 10);
  // The pair is put in order and 60.4 becomes 60, so a single report of 60 and 90 goes out.
  s->SetValues(90, 60.4f);  // the wrong way round, rounded to whole numbers
  EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{60, 90}}));
  s->SetValues(-50, 500);  // outside the bounds
  EXPECT_EQ(changes.back(), (std::pair<float, float>{0, 100}));
  s->SetValues(0, 100);  // unchanged: no report
  EXPECT_EQ(changes.size(), 2u);
  s->SetValues(std::nanf(""), 70);  // not a number keeps the handle
  EXPECT_EQ(s->lowValue(), 0);
  EXPECT_EQ(s->highValue(), 70);
  // Values set by code do not count as a finger being lifted.
  EXPECT_EQ(ups, 0);
}

TEST_F(RangeSliderTest, NewBoundsPullTheHandlesInsideWithoutNotifying) {
  s->SetBounds(19000, 201000);
  // Both old values, 20 and 80, lie below the new minimum, so both handles land on it.
  EXPECT_EQ(s->lowValue(), 19000);
  EXPECT_EQ(s->highValue(), 19000);
  s->SetValuesWithoutNotify(24900, 180100);
  EXPECT_EQ(s->lowValue(), 24900);
  EXPECT_EQ(s->highValue(), 180100);
  s->SetBounds(50000, 30000);  // swapped
  EXPECT_EQ(s->minValue(), 30000);
  EXPECT_EQ(s->maxValue(), 50000);
  // 24900 rises to the lower bound and 180100 drops to the upper one once the bounds are in order.
  EXPECT_EQ(s->lowValue(), 30000);
  EXPECT_EQ(s->highValue(), 50000);
  EXPECT_TRUE(changes.empty());
}

TEST_F(RangeSliderTest, ANonInteractableSliderIgnoresTouches) {
  s->SetInteractable(false);
  Drag(At(20), At(50));
  EXPECT_EQ(s->lowValue(), 20);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(ups, 0);
}

}  // namespace
}  // namespace varko::testing
