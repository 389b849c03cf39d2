/*
 * Runs the widgets, scrolling, tweens, toasts and style lookups through real frames and checks
 * what a user would see or what listeners are told. Most tests build a small tree from JSON, act
 * on it by pointer or by setter, and then read component state, layout or the draw list. Scroll
 * tests share one tree made in SetUp. Expected numbers follow from the 450 by 800 screen and the
 * fixture's frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/Tween.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

class Widgets : public UiFixture {};

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn) {
  // The group path ".." points each toggle at its parent. The toggles are placed 120 units apart
  // so that each has its own centre to tap.
  Object* group = Build(R"({"name":"Tabs","components":[{"type":"ToggleGroup"}],"children":[
    {"name":"A","rect":{"anchoredPosition":[-120,0]},"components":[{"type":"Image"},{"type":"Toggle","group":"..","isOn":true}]},
    {"name":"B","rect":{"anchoredPosition":[0,0]},"components":[{"type":"Image"},{"type":"Toggle","group":".."}]},
    {"name":"C","rect":{"anchoredPosition":[120,0]},"components":[{"type":"Image"},{"type":"Toggle","group":".."}]}]})");
  Frame();
  auto* a = group->Find("A")->GetComponent<Toggle>();
  auto* b = group->Find("B")->GetComponent<Toggle>();
  std::vector<bool> aChanges;
  // Added after the first frame, so the list holds only changes made from here on.
  a->onValueChanged.AddListener([&](bool on) { aChanges.push_back(on); });
  Tap(&b->object());
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(aChanges, std::vector<bool>{false});
  Tap(&b->object());  // the one that is on stays on
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(group->GetComponent<ToggleGroup>()->ActiveToggles().size(), 1u);
  // The silent setter still goes through the group: B is switched off, but A's listener is not
  // called and its count stays at 1.
  a->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(aChanges.size(), 1u);
}

TEST_F(Widgets, ToggleFadesItsCheckMark) {
  Object* t = Build(R"({"name":"T","components":[{"type":"Image"},{"type":"Toggle","graphic":"Check"}],
    "children":[{"name":"Check","components":[{"type":"Image"}]}]})");
  auto* toggle = t->GetComponent<Toggle>();
  auto* check = t->Find("Check")->GetComponent<Image>();
  // The toggle has no isOn in its description and starts off, so its check mark starts fully
  // faded.
  EXPECT_EQ(check->fadeAlpha(), 0);
  toggle->SetIsOn(true);
  // Ten frames are a sixth of a second, by which time the fade must have reached exactly 1.
  Frames(10);
  EXPECT_EQ(check->fadeAlpha(), 1);
}

TEST_F(Widgets, SliderFollowsPointerAndClampsValues) {
  Object* s = Build(R"({"name":"S","rect":{"sizeDelta":[200,20]},"components":[{"type":"Image"},
    {"type":"Slider","minValue":0,"maxValue":10,"wholeNumbers":true,"fillRect":"Fill"}],
    "children":[{"name":"Fill","rect":{"anchorMin":[0,0],"anchorMax":[0,1],"sizeDelta":[0,0]}}]})");
  auto* slider = s->GetComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  ui.UpdateLayout();
  const Rect& r = s->rect().screenRect;
  // 0.74 of the width on a range of 0 to 10 is 7.4, which whole numbers round to 7. The fill's
  // right anchor is then 7 / 10 = 0.7.
  Tap({r.x + r.width * 0.74f, r.y + 10});
  EXPECT_EQ(slider->value(), 7);
  EXPECT_NEAR(s->Find("Fill")->rect().anchorMax.x, 0.7f, 1e-5);
  // 42 is clamped to the maximum of 10. The listener is not told, so the list still holds only the
  // 7 from the tap.
  slider->SetValueWithoutNotify(42);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(values, std::vector<float>{7});
  // NaN compares false with everything and would slip through a plain clamp; the slider must end
  // on a real number, here 0.
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider->value(), 0);
}

class Scrolling : public UiFixture {
 protected:
  void SetUp() override {
    // The viewport is 100 units shorter than the 800 unit screen, so it shows 700 of the 2400
    // units of content. That leaves a scroll range of 1700, the number the tests below rely on.
    // Content and row hang from the top edge.
    view = Build(R"({"name":"Scroll","rect":{"stretch":true},"components":[{"type":"Image"},{"type":"ScrollRect"}],
      "children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,-100]},"components":[{"type":"RectMask2D"}],
        "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,2400]},
          "children":[{"name":"Row","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,100]},
                       "components":[{"type":"Image","raycastTarget":true}]}]}]}]})");
    scroll = view->GetComponent<ScrollRect>();
    content = view->Find("Viewport/Content");
    // One frame lays the tree out, so sizes and positions are known before a test scrolls.
    Frame();
  }
  Object* view = nullptr;
  ScrollRect* scroll = nullptr;
  Object* content = nullptr;
};

TEST_F(Scrolling, NormalisedPositionIsOneAtTheTop) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  scroll->SetVerticalNormalizedPosition(0);
  // The offset is (1 - position) * 1700: position 0 is the bottom at 1700, and 0.5 gives 850.
  EXPECT_NEAR(content->rect().anchoredPosition.y, 1700, 0.01);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->rect().anchoredPosition.y, 850, 0.01);
}

TEST_F(Scrolling, FlingGlidesOnThenStops) {
  std::vector<Vec2> reported;
  scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p); });
  // The finger goes up 300 units in six frames. Content moves with it, which makes
  // anchoredPosition.y grow.
  Drag({225, 600}, {225, 300}, 6);
  float released = content->rect().anchoredPosition.y;
  EXPECT_GT(released, 250);
  Frames(30);
  float glided = content->rect().anchoredPosition.y;
  EXPECT_GT(glided, released);
  // Ten more seconds must bring the velocity to exactly 0, not merely near it, and the glide may
  // not rest beyond the end at 1700 by more than half a unit.
  Frames(600);
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_LE(content->rect().anchoredPosition.y, 1700.5f);
  EXPECT_FALSE(reported.empty());
  EXPECT_LT(reported.back().y, 1);
}

TEST_F(Scrolling, ElasticViewSpringsBackFromOverscroll) {
  Drag({225, 300}, {225, 600}, 6);  // pull down past the top
  EXPECT_LT(content->rect().anchoredPosition.y, 0);
  // Two seconds are given for the spring to bring the content back to the top edge, within half a
  // unit.
  Frames(120);
  EXPECT_NEAR(content->rect().anchoredPosition.y, 0, 0.5);
}

TEST_F(Scrolling, MaskClipsContentToViewport) {
  content->rect().anchoredPosition.y = 20;  // the first row slides 20 units under the top edge
  // The position was written straight into the rect, so layout has to run again before the draw
  // list reflects it.
  ui.UpdateLayout();
  Object* rowObject = view->Find("Viewport/Content/Row");
  const DrawItem* row = ui.drawList().Find(rowObject);
  ASSERT_NE(row, nullptr);
  // The clip is the whole viewport, which starts at y 50 and is 700 high. The row itself starts at
  // 50 - 20 = 30, so its part from 30 to 50 is hidden, and a touch there falls through to the
  // scroll view's own image.
  EXPECT_EQ(row->clip, (Rect{0, 50, 450, 700}));
  EXPECT_EQ(rowObject->rect().screenRect.y, 30);
  EXPECT_EQ(ui.drawList().Raycast({225, 40}), view);  // on the row, but outside the viewport
  EXPECT_EQ(ui.drawList().Raycast({225, 60}), rowObject);
}

TEST_F(Widgets, TweensRunOnScaledOrUnscaledTime) {
  Object* a = canvas->CreateChild("A");
  Object* b = canvas->CreateChild("B");
  TweenOptions scaled;
  scaled.ease = Ease::Linear;
  // Copied before the flag is set, so the two tweens differ only in their clock and in the
  // callback.
  TweenOptions unscaled = scaled;
  unscaled.unscaled = true;
  bool done = false;
  unscaled.onComplete = [&] { done = true; };
  TweenScale(*a, {2, 2}, 1, scaled);
  TweenScale(*b, {2, 2}, 1, unscaled);
  rt.time().SetTimeScale(0);
  // Half a second passes at time scale 0: A has not moved from 1, while B is halfway from 1 to 2
  // on a linear ease.
  Frames(30, 1.0 / 60);
  EXPECT_EQ(a->rect().localScale.x, 1);
  EXPECT_NEAR(b->rect().localScale.x, 1.5, 0.02);
  // With these 40 frames B has had 70 / 60 s, more than its one second, so it must stop on exactly
  // 2 and report completion.
  Frames(40, 1.0 / 60);
  EXPECT_TRUE(done);
  EXPECT_EQ(b->rect().localScale.x, 2);
}

TEST_F(Widgets, TweenOfDestroyedObjectIsDropped) {
  Object* a = canvas->CreateChild("A");
  bool completed = false;
  TweenOptions o;
  o.onComplete = [&] { completed = true; };
  TweenAnchoredPosition(*a, {100, 0}, 0.5f, o);
  rt.Destroy(a);
  // One second is twice the tween's length, so a tween still alive would have completed by now. It
  // must leave the list without calling onComplete.
  Frames(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(ui.tweens().count(), 0u);
}

TEST_F(Widgets, ToastsShowOneAtATimeAndAreRecorded) {
  Toast::Show(rt, "sent");
  Toast::Show(rt, "second", true);
  Frame();
  EXPECT_EQ(ui.toasts().visibleText(), "sent");
  // Both toasts are recorded at once, although the second is still waiting behind the first.
  ASSERT_EQ(ui.toasts().shown().size(), 2u);
  EXPECT_EQ(ui.toasts().shown()[1].text, "second");
  // Toasts live in the persistent scene and not under the test's canvas.
  Object* toast = rt.persistentScene().FindRoot("ToastCanvas")->Find("Toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_GT(toast->rect().screenRect.width, 0);
  EXPECT_EQ(ui.drawList().Raycast(Center(toast)), nullptr);  // toasts do not take touches
  // The first toast has given way to the second after about 2.2 s, and 220 frames later, about 3.7
  // s, nothing is visible.
  Frames(130);
  EXPECT_EQ(ui.toasts().visibleText(), "second");
  Frames(220);
  EXPECT_EQ(ui.toasts().visibleText(), "");
}

TEST_F(Widgets, ToastWithVeryLongTextStaysOnScreen) {
  Toast::Show(rt, std::string(5000, 'w'));
  Frame();
  Object* toast = rt.persistentScene().FindRoot("ToastCanvas")->Find("Toast");
  // Both edges are checked, since a box sized to 5000 characters and centred would overflow on the
  // left as well as on the right.
  const Rect& r = toast->rect().screenRect;
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, 450);
}

TEST_F(Widgets, CanvasGroupAlphaMultipliesDownTheTree) {
  Object* outer = Build(R"({"name":"Outer","components":[{"type":"CanvasGroup","alpha":0.5}],
    "children":[{"name":"Inner","components":[{"type":"CanvasGroup","alpha":0.5},{"type":"Image"}]},
                {"name":"Own","components":[{"type":"CanvasGroup","alpha":0.8,"ignoreParentGroups":true},{"type":"Image"}]}]})");
  ui.UpdateLayout();
  // Inner multiplies its own 0.5 by the parent's 0.5 to give 0.25. Own ignores its parent groups
  // and keeps 0.8 as it is.
  EXPECT_FLOAT_EQ(ui.drawList().Find(outer->Find("Inner"))->alpha, 0.25f);
  EXPECT_FLOAT_EQ(ui.drawList().Find(outer->Find("Own"))->alpha, 0.8f);
}

TEST_F(Widgets, StyleColourNamesResolveThroughTheResolver) {
  // Set before Build, because the colours are read straight afterwards with no frame in between. A
  // name the resolver does not know leaves the image white.
  ui.SetColorResolver([](std::string_view id) -> std::optional<Color> {
    if (id == "type1") return Color{0, 0, 1, 1};
    return std::nullopt;
  });
  Object* o = Build(R"({"name":"Styled","components":[{"type":"Image","color":"type1"}],
    "children":[{"name":"Unknown","components":[{"type":"Image","color":"no-such-colour"}]}]})");
  EXPECT_EQ(o->GetComponent<Image>()->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(o->Find("Unknown")->GetComponent<Image>()->color(), Color::White());
}

TEST_F(Widgets, TextStylesSetFontAndSizeAndAnUnknownOneKeepsTheLabels) {
  ui.SetTextStyleResolver([](std::string_view id) -> std::optional<UiSystem::TextStyle> {
    if (id == "title") return UiSystem::TextStyle{"Roboto Medium", 20};
    // A size of 0 leaves the label's own size alone: Bold takes the font from the style but keeps
    // its 13, whereas title replaces 12 with 20.
    if (id == "bold") return UiSystem::TextStyle{"Roboto Bold", 0};
    return std::nullopt;
  });
  Object* o = Build(R"({"name":"Title","components":[{"type":"Text","textStyle":"title","fontSize":12}],
    "children":[{"name":"Bold","components":[{"type":"Text","textStyle":"bold","fontSize":13}]},
                {"name":"Unknown","components":[{"type":"Text","textStyle":"no-such-style","font":"Roboto","fontSize":15}]}]})");
  struct Case {
    const char* path;
    const char* font;
    int size;
  };
  for (const Case& c : {Case{"", "Roboto Medium", 20}, Case{"Bold", "Roboto Bold", 13}, Case{"Unknown", "Roboto", 15}}) {
    SCOPED_TRACE(c.path);
    // An empty path stands for the root object itself.
    auto* label = (*c.path ? o->Find(c.path) : o)->GetComponent<Text>();
    EXPECT_EQ(label->font, c.font);
    EXPECT_EQ(label->fontSize, c.size);
  }
  // A failed call returns false and leaves the label's stored style name as it was.
  EXPECT_FALSE(o->Find("Unknown")->GetComponent<Text>()->ApplyTextStyle("still-unknown"));
  EXPECT_EQ(o->Find("Unknown")->GetComponent<Text>()->textStyle, "no-such-style");
}

}  // namespace
}  // namespace varko::testing
