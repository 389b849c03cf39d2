/*
 * Lays out objects on a simulated screen and compares the resulting screen rectangles with values
 * worked out by hand. Anchors, pivots and positions are given in canvas units with y pointing up,
 * whereas the results are in pixels from the top left with y pointing down. Sizes and positions
 * are set first, then UpdateLayout computes the rectangles, and the checks read them afterwards.
 * The canvas is designed for 450 x 800, so on a screen of that size a unit is one pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

struct RectCase {
  const char* name;
  Vec2 screen;
  RectTransform rt;
  Rect expected;
};

// Takes its values in the order anchors, pivot, position, size, so that a table row can describe a
// whole transform in one expression.
RectTransform Make(Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
  RectTransform rt;
  rt.anchorMin = amin;
  rt.anchorMax = amax;
  rt.pivot = pivot;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return rt;
}

class RectModel : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectModel, ComputesScreenRect) {
  const RectCase& c = GetParam();
  ui.SetScreenSize(c.screen);
  Object* o = canvas->CreateChild("Box");
  // Replaces the entire transform of the new object, so none of its defaults play a part in the
  // result.
  o->rect() = c.rt;
  ui.UpdateLayout();
  const Rect& r = o->rect().screenRect;
  EXPECT_NEAR(r.x, c.expected.x, 0.01);
  EXPECT_NEAR(r.y, c.expected.y, 0.01);
  EXPECT_NEAR(r.width, c.expected.width, 0.01);
  EXPECT_NEAR(r.height, c.expected.height, 0.01);
}

// In BottomBarInset the width is 450 - 32 = 418 and the bottom edge is 16 above the screen's, so
// the top is 800 - 16 - 64 = 720. HalfScaleStretch gives 430 x 780 units with 10 on each side,
// which a scale of 0.5 turns into 215 x 390 pixels at 5, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, RectModel,
    ::testing::Values(
        RectCase{"Centred", {450, 800}, Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}), {175, 350, 100, 100}},
        RectCase{"Stretched", {450, 800}, Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}), {0, 0, 450, 800}},
        RectCase{"TopLeftPivotYUp", {450, 800}, Make({0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}), {10, 20, 100, 50}},
        RectCase{"BottomBarInset", {450, 800}, Make({0, 0}, {1, 0}, {.5f, 0}, {0, 16}, {-32, 64}), {16, 720, 418, 64}},
        RectCase{"BottomRightCorner", {450, 800}, Make({1, 0}, {1, 0}, {1, 0}, {-8, 8}, {40, 40}), {402, 752, 40, 40}},
        RectCase{"PositiveYMovesUp", {450, 800}, Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 100}, {100, 100}), {175, 250, 100, 100}},
        RectCase{"DoubleScale", {900, 1600}, Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}), {350, 700, 200, 200}},
        RectCase{"HalfScaleStretch", {225, 400}, Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}), {5, 5, 215, 390}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture with the table but takes no parameter, so it runs once and must not call
// GetParam. The panel's -40 is split evenly around its centre, leaving 20 on each side, and the
// title then hangs from the panel's top edge, not the screen's.
TEST_F(RectModel, NestedRectsFollowTheirParents) {
  Object* panel = Build(R"({"name":"Panel","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-40,-40]},
    "children":[{"name":"Title","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,60]}}]})");
  ui.UpdateLayout();
  EXPECT_EQ(panel->rect().screenRect, (Rect{20, 20, 410, 760}));
  EXPECT_EQ(panel->Find("Title")->rect().screenRect, (Rect{20, 20, 410, 60}));
}

TEST_F(RectModel, ScaleFactorBlendsWidthAndHeightOfOddScreens) {
  ui.SetScreenSize({900, 800});  // twice as wide, as tall: 2^(0.5 * 1 + 0.5 * 0)
  ui.UpdateLayout();
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), std::sqrt(2.0), 1e-4);
  ui.SetScreenSize({0, 0});  // a collapsed window still lays out
  ui.UpdateLayout();
  // Zero width and height must not lead to a factor of zero or to one that is not a number; both
  // would fail this comparison.
  EXPECT_GT(canvas->GetComponent<Canvas>()->scaleFactor(), 0);
}

class LayoutGroups : public UiFixture {
 protected:
  // Sets the size twice: sizeDelta for the object's own rectangle, and the preferred size for the
  // layout group that will place it.
  Object* Box(Object* parent, const char* name, Vec2 size) {
    Object* o = parent->CreateChild(name);
    o->rect().sizeDelta = size;
    auto* le = o->AddComponent<LayoutElement>();
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    return o;
  }
};

TEST_F(LayoutGroups, VerticalStacksChildrenWithSpacingAndPadding) {
  Object* list = Build(R"({"name":"List","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[200,400]},
    "components":[{"type":"VerticalLayoutGroup","spacing":8,"padding":{"left":8,"right":8,"top":16,"bottom":0},
                   "childForceExpandHeight":false}]})");
  Object* a = Box(list, "A", {50, 40});
  Object* b = Box(list, "B", {50, 60});
  Object* hidden = Box(list, "Hidden", {50, 60});
  hidden->SetActive(false);
  Object* c = Box(list, "C", {50, 20});
  ui.UpdateLayout();
  // The width is 200 - 8 - 8 = 184, not the preferred 50, as the group still stretches its
  // children sideways when only the height is told not to expand.
  EXPECT_EQ(a->rect().screenRect, (Rect{8, 16, 184, 40}));
  EXPECT_EQ(b->rect().screenRect, (Rect{8, 64, 184, 60}));
  // 16 + 40 + 8 puts B at 64, and 64 + 60 + 8 puts C at 132. The hidden box takes neither height
  // nor spacing, or C would be at 200.
  EXPECT_EQ(c->rect().screenRect, (Rect{8, 132, 184, 20}));
}

TEST_F(LayoutGroups, HorizontalGroupSharesSurplusByFlexibleWidth) {
  Object* row = Build(R"({"name":"Row","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[300,50]},
    "components":[{"type":"HorizontalLayoutGroup","childForceExpandWidth":false}]})");
  Object* a = Box(row, "A", {100, 50});
  Object* b = Box(row, "B", {50, 50});
  b->GetComponent<LayoutElement>()->flexibleWidth = 1;
  ui.UpdateLayout();
  EXPECT_EQ(a->rect().screenRect.width, 100);
  // The preferred widths use 150 of 300. A has no flexible share, so the whole surplus of 150 goes
  // to B, making it 200 wide.
  EXPECT_EQ(b->rect().screenRect, (Rect{100, 0, 200, 50}));
}

TEST_F(LayoutGroups, GridFillsRowsAndContentSizeFitterGrowsToThem) {
  Object* grid = Build(R"({"name":"Grid","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,0]},
    "components":[{"type":"GridLayoutGroup","cellSize":[100,80],"spacing":[10,10],"constraint":"FixedColumnCount","constraintCount":3},
                  {"type":"ContentSizeFitter","verticalFit":"PreferredSize"}]})");
  // Seven cells in three columns need three rows, the last holding a single cell.
  for (int i = 0; i < 7; ++i) grid->CreateChild("Cell" + std::to_string(i));
  ui.UpdateLayout();
  EXPECT_EQ(grid->rect().screenRect.height, 3 * 80 + 2 * 10);
  // Index 4 is column 1 of row 1: x = 100 + 10 and y = 80 + 10. Index 6 starts row 2 at y = 2 *
  // 90.
  EXPECT_EQ(grid->Find("Cell4")->rect().screenRect, (Rect{110, 90, 100, 80}));
  EXPECT_EQ(grid->Find("Cell6")->rect().screenRect, (Rect{0, 180, 100, 80}));
}

TEST_F(LayoutGroups, ContentSizeFitterFollowsWrappedTextHeight) {
  // The height starts at 0, so whatever height is measured later comes from the fitter.
  Object* label = Build(R"({"name":"Label","rect":{"sizeDelta":[110,0]},
    "components":[{"type":"Text","text":"one two three four five six","fontSize":20},
                  {"type":"ContentSizeFitter","verticalFit":"PreferredSize"}]})");
  ui.UpdateLayout();
  // The estimate lays 10 characters (0.55 em each) per line of 24 units: 27 characters, 3 lines.
  EXPECT_NEAR(label->rect().screenRect.height, 72, 0.01);
}

TEST_F(LayoutGroups, AspectRatioFitterFitsInsideParent) {
  Object* pic = Build(R"({"name":"Pic","components":[{"type":"AspectRatioFitter","aspectMode":"FitInParent","aspectRatio":1.5}]})");
  ui.UpdateLayout();
  // At a ratio of 1.5 the width of 450 is the tighter limit and gives a height of 300; the
  // remaining 500 is split above and below.
  EXPECT_EQ(pic->rect().screenRect, (Rect{0, 250, 450, 300}));
}

}  // namespace
}  // namespace varko::testing
