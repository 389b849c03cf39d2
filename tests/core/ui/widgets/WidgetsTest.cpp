/*
 * Checks the application's widgets by building small scenes from JSON, driving them with taps,
 * setters or stepped frames, and reading back the state of the objects. Tests on Styles and Tabs
 * start from WidgetFixture, which installs the widgets in its runtime; the missing-sheet test
 * makes a runtime of its own. Widgets find their partners through paths written in the scene, so
 * the names and nesting in the JSON must agree with those paths. Behaviour that depends on time or
 * on a per-frame update needs Frame or Frames before it can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ui/widgets/AttachSegment.h"
#include "core/ui/widgets/CenteringToggleWithText.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "core/ui/widgets/ExposureControl.h"
#include "core/ui/widgets/ImageResize.h"
#include "core/ui/widgets/LoadingIcon.h"
#include "core/ui/widgets/SegmentCallButtonClick.h"
#include "core/ui/widgets/StateControl.h"
#include "core/ui/widgets/Stylesheet.h"
#include "core/ui/widgets/ToggleObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/core/ui/widgets/WidgetFixture.h"

namespace varko::testing {
namespace {

class Styles : public WidgetFixture {};

TEST_F(Styles, ColoursComeFromTheSheetWithWhiteForAnythingElse) {
  // This sheet is local to the test and is never installed, so its title size of 22 is unrelated
  // to the 20 expected from the installed sheet in the next test.
  Stylesheet s = Stylesheet::FromJson(nlohmann::json::parse(R"({"colors":[
    {"id":"type1","color":"112233"},{"id":"type1","color":"FFFFFF"},{"id":"bad","color":"zzz"},{"id":"Type2","color":"00FF00"}],
    "fonts":[{"id":"title","font":"Roboto Medium","size":22}]})"));
  EXPECT_EQ(s.GetColor("type1"), *ParseHtmlColor("#112233"));  // the first entry wins
  EXPECT_EQ(s.GetColor("missing"), Color::White());
  EXPECT_EQ(s.GetColor("bad"), Color::White());
  EXPECT_EQ(s.GetColor("type2"), Color::White());  // ids are case-sensitive
  EXPECT_EQ(s.GetColorHex("type1"), "#112233");
  // The hex form has no white fallback: an unknown id leaves just the prefix, so callers can tell
  // it from a real white.
  EXPECT_EQ(s.GetColorHex("missing"), "#");
  ASSERT_NE(s.GetFont("title"), nullptr);
  EXPECT_EQ(s.GetFont("title")->font, "Roboto Medium");
  EXPECT_EQ(s.GetFont("none"), nullptr);
}

TEST_F(Styles, ApplyColoursTheImageOrTheLabel) {
  // The same component serves both kinds of graphic: on the root it colours an Image, on the
  // children a Text, where a fontId also sets font and size.
  Object* o = Build(R"({"name":"Styled","components":[{"type":"Image"},{"type":"ConfigStyle","colorId":"type2"}],
    "children":[{"name":"Label","components":[{"type":"Text"},{"type":"ConfigStyle","colorId":"type9","fontId":"title"}]},
                {"name":"Unknown","components":[{"type":"Text"},{"type":"ConfigStyle","colorId":"no-such-id"}]}]})");
  auto* img = o->GetComponent<Image>();
  EXPECT_EQ(img->color(), Color::White());  // applied only when asked
  o->GetComponent<ConfigStyle>()->Apply();
  EXPECT_EQ(img->color(), ConfigStyle::GetColor(rt, "type2"));
  EXPECT_EQ(ConfigStyle::GetColorHex(rt, "type2"), "#2563EB");
  auto* label = o->Find("Label")->GetComponent<Text>();
  o->Find("Label")->GetComponent<ConfigStyle>()->Apply();
  EXPECT_EQ(label->font, "Roboto Medium");
  EXPECT_EQ(label->fontSize, 20);
  EXPECT_EQ(label->color(), ConfigStyle::GetColor(rt, "type9"));
  // ChangeColor takes effect at once, with no further call to Apply.
  o->Find("Label")->GetComponent<ConfigStyle>()->ChangeColor("type1");
  EXPECT_EQ(label->color(), ConfigStyle::GetColor(rt, "type1"));
  o->Find("Unknown")->GetComponent<ConfigStyle>()->Apply();
  EXPECT_EQ(o->Find("Unknown")->GetComponent<Text>()->color(), Color::White());
}

TEST_F(Styles, SceneColourNamesUseTheSheet) {
  Object* o = Build(R"({"name":"I","components":[{"type":"Image","color":"type3"}]})");
  EXPECT_EQ(o->GetComponent<Image>()->color(), Stylesheet::Load(rt).GetColor("type3"));
}

TEST(StylesheetResource, MissingSheetMakesEveryColourWhite) {
  // Built without the fixture, so that the runtime can point at a scenes folder that does not
  // exist; the lookups must then fall back instead of failing.
  auto clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime rt(clock, device, std::filesystem::temp_directory_path() / "varko-no-such-scenes");
  EXPECT_EQ(ConfigStyle::GetColor(rt, "type1"), Color::White());
  EXPECT_EQ(ConfigStyle::GetColorHex(rt, "type1"), "#");
}

class Tabs : public WidgetFixture {
 protected:
  void SetUp() override {
    // The buttons and objects lists are matched by index: Bar/B belongs to Pages/B, and state 1
    // selects both. The three buttons sit 120 units apart so that a tap reaches just one of them.
    root = Build(R"({"name":"Tabs","components":[{"type":"StateControl","state":1,
        "buttons":["Bar/A","Bar/B","Bar/C"],"objects":["Pages/A","Pages/B","Pages/C"]}],"children":[
      {"name":"Bar","children":[
        {"name":"A","rect":{"anchoredPosition":[-120,300]},"components":[{"type":"Image"},{"type":"Button"}],
         "children":[{"name":"Label","components":[{"type":"Text"}]},{"name":"Mark","components":[{"type":"Image"}]}]},
        {"name":"B","rect":{"anchoredPosition":[0,300]},"components":[{"type":"Image"},{"type":"Button"}],
         "children":[{"name":"Mark","components":[{"type":"Image"}]}]},
        {"name":"C","rect":{"anchoredPosition":[120,300]},"components":[{"type":"Image"},{"type":"Button"}],
         "children":[{"name":"Mark","components":[{"type":"Image"}]}]}]},
      {"name":"Pages","children":[{"name":"A"},{"name":"B"},{"name":"C"}]}]})");
    tabs = root->GetComponent<StateControl>();
    // Attached after Build, so events holds only what happens once the scene stands, not the
    // choice of the initial tab.
    tabs->OnStateChanged.AddListener([this](int s) { events.push_back(s); });
  }
  // Reads each object's own active flag in the order A, B, C. Any folder other than "Pages" means
  // the Mark under each button; no object is called "Marks".
  std::vector<bool> Shown(const char* folder) {
    std::vector<bool> out;
    for (const char* n : {"A", "B", "C"}) {
      Object* o = std::string(folder) == "Pages" ? root->Find(std::string("Pages/") + n) : root->Find(std::string("Bar/") + n + "/Mark");
      out.push_back(o->activeSelf());
    }
    return out;
  }
  Object* root = nullptr;
  StateControl* tabs = nullptr;
  std::vector<int> events;
};

TEST_F(Tabs, ShowsTheSelectedTabsPageAndMark) {
  EXPECT_EQ(Shown("Pages"), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Shown("Marks"), (std::vector<bool>{false, true, false}));
  Tap(root->Find("Bar/C"));
  EXPECT_EQ(tabs->GetState(), 2);
  EXPECT_EQ(Shown("Pages"), (std::vector<bool>{false, false, true}));
  // Tapping the tab that is already current raises no second event, so events still holds a single
  // 2.
  Tap(root->Find("Bar/C"));
  EXPECT_EQ(events, std::vector<int>{2});
}

TEST_F(Tabs, SetStateClampsToTheTabs) {
  tabs->SetState(0);
  // With three tabs the valid states are 0 to 2, so 7 becomes 2 and -1 becomes 0. The event
  // carries the clamped value, not the one asked for.
  tabs->SetState(7);
  EXPECT_EQ(tabs->GetState(), 2);
  tabs->SetState(-1);
  EXPECT_EQ(tabs->GetState(), 0);
  EXPECT_EQ(events, (std::vector<int>{0, 2, 0}));
  // SetStateInterface moves only the marks: the page of state 0 stays visible and the listener is
  // not called.
  tabs->SetStateInterface(1);
  EXPECT_EQ(Shown("Marks"), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Shown("Pages"), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(Tabs, HiddenCurrentPageComesBack) {
  // Hidden behind the control's back, without SetState; one frame is enough for the control to
  // show the current page again.
  root->Find("Pages/B")->SetActive(false);
  Frame();
  EXPECT_TRUE(root->Find("Pages/B")->activeSelf());
}

TEST_F(Styles, ToggleObjectsFadeWithTheirToggle) {
  Object* o = Build(R"({"name":"T","rect":{"sizeDelta":[60,60]},"components":[{"type":"Image"},{"type":"Toggle"},
      {"type":"ToggleObjects","graphics":["On"],"fadeDuration":0.5},{"type":"ToggleButton","toggle":"."}],
    "children":[{"name":"On","components":[{"type":"Image","raycastTarget":false}]}]})");
  auto* on = o->Find("On")->GetComponent<Image>();
  Frame();
  EXPECT_EQ(on->fadeAlpha(), 0);
  o->GetComponent<Toggle>()->SetIsOn(true);
  // 0.25 s of a 0.5 s fade puts the alpha near 0.5; the wide bounds leave room for a frame more or
  // less. The 30 frames that follow carry the fade past its end.
  Frames(15);  // a quarter of a second into the half-second fade
  EXPECT_GT(on->fadeAlpha(), 0.3f);
  EXPECT_LT(on->fadeAlpha(), 0.7f);
  Frames(30);
  EXPECT_EQ(on->fadeAlpha(), 1);
  // Without a transition the graphic is switched off through enabled, in the same call and with no
  // frame in between, so the test reads that flag instead of the alpha.
  o->GetComponent<Toggle>()->toggleTransition = Toggle::ToggleTransition::None;
  o->GetComponent<Toggle>()->SetIsOn(false);
  EXPECT_FALSE(on->enabled());
}

TEST_F(Styles, ToggleButtonFlipsItsToggle) {
  Object* t = Build(R"({"name":"Switch","rect":{"anchoredPosition":[0,200]},"components":[{"type":"Toggle"}]})");
  // Toggle paths start at the component's own object: ../Switch is a sibling, while the fade test
  // uses a single dot for the object itself.
  Object* b = Build(R"({"name":"Flip","rect":{"sizeDelta":[80,40]},"components":[{"type":"Image"},{"type":"Button"},
    {"type":"ToggleButton","toggle":"../Switch"}]})");
  Tap(b);
  EXPECT_TRUE(t->GetComponent<Toggle>()->isOn());
  Tap(b);
  EXPECT_FALSE(t->GetComponent<Toggle>()->isOn());
}

TEST_F(Styles, SegmentsClickTheirButtonsUnlessOnlyHighlighted) {
  // The control is built before One and Two exist, so its button paths must be resolved later than
  // this Build.
  Object* seg = Build(R"({"name":"Seg","components":[{"type":"SegmentedControl"},
      {"type":"SegmentCallButtonClick","buttons":["../One","../Two"]}],"children":[
    {"name":"S0","rect":{"anchoredPosition":[-60,0]},"components":[{"type":"Image"}],"children":[{"name":"Selected"}]},
    {"name":"S1","rect":{"anchoredPosition":[60,0]},"components":[{"type":"Image"}],"children":[{"name":"Selected"}]}]})");
  Build(R"({"name":"One","components":[{"type":"Button"}]})");
  Build(R"({"name":"Two","components":[{"type":"Button"}]})");
  // Jump stands outside the control and names S1 as its segment, so tapping it must act like a tap
  // on S1: index, highlight and the click on Two all follow.
  Object* jump = Build(R"({"name":"Jump","rect":{"anchoredPosition":[0,-200],"sizeDelta":[80,40]},
    "components":[{"type":"Image"},{"type":"Button"},{"type":"AttachSegment","segmentObject":"../Seg/S1"}]})");
  int two = 0;
  canvas->Find("Two")->GetComponent<Button>()->onClick.AddListener([&] { ++two; });
  Frame();
  auto* bridge = seg->GetComponent<SegmentCallButtonClick>();
  EXPECT_EQ(bridge->CurrentIndex, 0);
  Tap(jump);
  EXPECT_EQ(bridge->CurrentIndex, 1);
  EXPECT_EQ(two, 1);
  EXPECT_TRUE(bridge->WasClicked);
  EXPECT_TRUE(seg->Find("S1/Selected")->activeSelf());
  EXPECT_FALSE(seg->Find("S0/Selected")->activeSelf());
  bridge->WasClicked = false;
  Tap(seg->Find("S0"));
  // From here a selection moves the index but no longer clicks the button, which is why two stays
  // at 1 after the tap on S1.
  bridge->SetChangeOnlySegmented();
  Tap(seg->Find("S1"));
  EXPECT_EQ(bridge->CurrentIndex, 1);
  EXPECT_EQ(two, 1);
  EXPECT_TRUE(bridge->WasClicked);  // set by the tap on S0, which clicked "One"
}

TEST_F(Styles, SpinnerTurnsClockwise) {
  Object* o = Build(R"({"name":"Spin","components":[{"type":"LoadingIcon"}]})");
  // 29 counted frames of 0.01 s at 200 degrees per second make -58 degrees. One frame is worth 2
  // degrees, so the tolerance of 0.5 still catches a frame too many or too few.
  Frames(30, 0.01);
  EXPECT_NEAR(o->rect().rotation, -200 * 0.29, 0.5);  // the first frame has no delta
  o->SetActive(false);
  float r = o->rect().rotation;
  Frames(10);
  EXPECT_EQ(o->rect().rotation, r);
}

TEST_F(Styles, ImageResizePicksTheLastRatioBelowTheScreens) {
  const char* d = R"({"name":"Pic","rect":{"sizeDelta":[10,10]},"components":[{"type":"ImageResize","ratioResizes":[
    {"ratio":0.4,"imageSize":[100,100],"position":[1,1]},{"ratio":0.5,"imageSize":[200,200],"position":[2,2]},
    {"ratio":0.7,"imageSize":[300,300],"position":[3,3]}]}]})";
  // The entries are in rising order of ratio: 0.4 and 0.5 lie below 0.5625 and 0.7 does not, so
  // the second entry sets the size.
  Object* o = Build(d);
  Frame();
  EXPECT_EQ(o->rect().sizeDelta, (Vec2{200, 200}));  // 450 / 800 = 0.5625
  auto* r = o->GetComponent<ImageResize>();
  EXPECT_EQ(r->Pick(0.3f), nullptr);
  // 100 / 1000 = 0.1 is below every entry, so nothing is picked and the object keeps the size from
  // its scene.
  ui.SetScreenSize({100, 1000});
  Object* kept = Build(d);
  Frame();
  EXPECT_EQ(kept->rect().sizeDelta, (Vec2{10, 10}));
}

TEST_F(Styles, ExposureControlShowsItsSlider) {
  Object* o = Build(R"({"name":"Exposure","components":[{"type":"ExposureControl"}],"children":[
    {"name":"Button","rect":{"sizeDelta":[60,60]},"components":[{"type":"Image"},{"type":"Button"}]},
    {"name":"Slider","rect":{"anchoredPosition":[0,200]},"components":[{"type":"Slider","value":0.5}]}]})");
  auto* ec = o->GetComponent<ExposureControl>();
  // ResetValues both hides the slider and replaces the scene's 0.5 with 0.
  ec->ResetValues();
  Object* slider = o->Find("Slider");
  EXPECT_FALSE(slider->activeSelf());
  EXPECT_EQ(slider->GetComponent<Slider>()->value(), 0);
  Tap(o->Find("Button"));
  EXPECT_TRUE(slider->activeSelf());
  ec->SetSliderValues(-2, 2);
  EXPECT_EQ(slider->GetComponent<Slider>()->minValue(), -2);
  EXPECT_EQ(slider->GetComponent<Slider>()->value(), 0);
}

TEST_F(Styles, ToggleWidthFollowsItsLabel) {
  Object* o = Build(R"({"name":"Chip","rect":{"sizeDelta":[10,32]},"components":[{"type":"Toggle"},{"type":"CenteringToggleWithText"}],
    "children":[{"name":"Label","components":[{"type":"Text","fontSize":20}]}]})");
  // The text arrives in the message, as the label's own text is never set here. Four characters at
  // size 20 give 4 * 0.55 * 20 = 44, and only the width changes.
  o->SendMessage("OnTextChanged", std::string("abcd"));
  EXPECT_NEAR(o->rect().sizeDelta.x, 4 * 0.55f * 20, 0.01);  // the estimate's advances
  EXPECT_EQ(o->rect().sizeDelta.y, 32);
  // Control characters have no advance, so a text made of them alone shrinks the width to 0.
  o->GetComponent<CenteringToggleWithText>()->OnTextChanged("\x01\x02");
  EXPECT_EQ(o->rect().sizeDelta.x, 0);
}

}  // namespace
}  // namespace varko::testing
