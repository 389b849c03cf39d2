/*
 * Builds small scenes from JSON, sends taps, presses and drags at them through the fixture, and
 * checks which listeners run. The path under test leads from a screen point, through a raycast
 * over what was drawn, to the object that handles the touch and on to its click event. Objects
 * built later lie above earlier ones, so the order of the Build calls decides what a tap meets
 * first. Listeners write into counters local to the test, which are read once the gesture is over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

class Events : public UiFixture {
 protected:
  // Gives the button an Image as well, because a touch has to hit a graphic before the button can
  // get it. The counting listener is the first one on onClick, so listeners a test adds later come
  // after it.
  Button* MakeButton(const char* name, Vec2 pos, int* clicks) {
    Object* o = Build(nlohmann::json{{"name", name},
                                     {"rect", {{"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {120, 60}}}},
                                     {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}});
    auto* b = o->GetComponent<Button>();
    // The pointer is captured by value, so the counter it points to has to live as long as the
    // button can still be clicked.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(Events, TapClicksButtonOnce) {
  int clicks = 0;
  Button* b = MakeButton("Ok", {0, 0}, &clicks);
  Tap(&b->object());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, PressOnOneButtonReleaseOnAnotherClicksNeither) {
  int a = 0, b = 0;
  // At 120 units wide, the buttons span -160 to -40 and 40 to 160 around the middle, so neither
  // centre lies on the other button.
  Button* left = MakeButton("Left", {-100, 0}, &a);
  Button* right = MakeButton("Right", {100, 0}, &b);
  // The positions have just been set, so the layout runs before the centres are read from it.
  ui.UpdateLayout();
  Press(Center(&left->object()));
  Release(Center(&right->object()));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // The press has to be cleared on the first button even though the finger came up over another
  // one.
  EXPECT_FALSE(left->isPressed());
}

TEST_F(Events, PopUpOverButtonTakesTheTap) {
  int clicks = 0;
  Button* b = MakeButton("Behind", {0, 0}, &clicks);
  // Built after the button and stretched over the screen, so it lies on top. Its 300 x 200 Window
  // covers the 120 x 60 button completely.
  Build(R"({"name":"WarningPopUp","rect":{"stretch":true},"components":[{"type":"Image","color":"#00000080","raycastTarget":true}],
    "children":[{"name":"Window","rect":{"sizeDelta":[300,200]},"components":[{"type":"Image","raycastTarget":true}]}]})");
  Tap(&b->object());
  EXPECT_EQ(clicks, 0);
  ui.UpdateLayout();
  // Both the stretched background and its Window take touches at this point. The child is drawn
  // over its parent, so the raycast names the child.
  EXPECT_EQ(ui.drawList().Raycast(Center(&b->object()))->name(), "Window");
}

TEST_F(Events, GraphicThatIgnoresTouchesLetsThemThrough) {
  int clicks = 0;
  Button* b = MakeButton("Under", {0, 0}, &clicks);
  Build(R"({"name":"Overlay","rect":{"stretch":true},"components":[{"type":"Image","raycastTarget":false}]})");
  Tap(&b->object());
  EXPECT_EQ(clicks, 1);
}

// An image takes touches when the scene says so, or when its own object handles touches, or when
// it is the target graphic of a selectable; otherwise a tap goes to what lies under it.
TEST_F(Events, ImagesTakeTouchesOnlyWhereTheyAreHandledOrTheSceneSaysSo) {
  // One row of the table: an overlay and whether a tap aimed at the button beneath it still
  // arrives there.
  struct Case {
    const char* name;
    const char* overlay;  // an object over the whole screen, built above a button
    bool reachesTheButton;
  };
  const Case cases[] = {
      {"plain image", R"({"name":"O","rect":{"stretch":true},"components":[{"type":"Image"}]})", true},
      {"plain raw image", R"({"name":"O","rect":{"stretch":true},"components":[{"type":"RawImage"}]})", true},
      {"scene says so", R"({"name":"O","rect":{"stretch":true},"components":[{"type":"Image","raycastTarget":true}]})",
       false},
      {"its own button", R"({"name":"O","rect":{"stretch":true},"components":[{"type":"Image"},{"type":"Button"}]})",
       false},
      {"its own scroll view",
       R"({"name":"O","rect":{"stretch":true},"components":[{"type":"RawImage"},{"type":"ScrollRect"}]})", false},
      {"a toggle's target graphic",
       R"({"name":"O","rect":{"stretch":true},"components":[{"type":"Toggle","targetGraphic":"Background"}],
           "children":[{"name":"Background","rect":{"stretch":true},"components":[{"type":"Image"}]}]})",
       false},
      {"scene says no, on a button",
       R"({"name":"O","rect":{"stretch":true},"components":[{"type":"Image","raycastTarget":false},{"type":"Button"}]})",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    Button* b = MakeButton("Under", {0, 0}, &clicks);
    Object* overlay = Build(c.overlay);
    Tap(&b->object());
    EXPECT_EQ(clicks, c.reachesTheButton ? 1 : 0);
    // Both objects go, and a frame runs, before the next case builds its own pair, so one case
    // leaves nothing on the canvas for the next.
    rt.Destroy(overlay);
    rt.Destroy(&b->object());
    Frame();
  }
}

TEST_F(Events, IconAndLabelOfARowLetTheRowTakeTheTap) {
  int clicks = 0;
  Button* row = MakeButton("Row", {0, 0}, &clicks);
  // Anchored to the row's left edge, the icon spans 16 to 40 units from it, so a tap on its centre
  // lies inside the row but away from the row's own centre.
  Build(R"({"name":"Icon","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"sizeDelta":[24,24],"anchoredPosition":[28,0]},
            "components":[{"type":"Image","color":"primary"}]})",
        &row->object());
  Build(R"({"name":"Label","rect":{"stretch":true},"components":[{"type":"Text","text":"About us"}]})", &row->object());
  Tap(row->object().Find("Icon"));
  Tap(row->object().Find("Label"));
  // Neither the icon nor the label handles touches, so each of the two taps falls through to the
  // row and counts once.
  EXPECT_EQ(clicks, 2);
}

TEST_F(Events, CanvasGroupGatesTouchesAndInteraction) {
  int clicks = 0;
  Button* b = MakeButton("Gated", {0, 0}, &clicks);
  auto* group = b->object().AddComponent<CanvasGroup>();
  // With interactable off the button reports itself as not interactable, although its own setting
  // was not touched: the group's state counts too.
  group->interactable = false;
  Tap(&b->object());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->IsInteractable());
  // Switched back on first, so that the next tap can fail through blocksRaycasts alone.
  group->interactable = true;
  group->blocksRaycasts = false;
  Tap(&b->object());
  EXPECT_EQ(clicks, 0);
  // The raycast passes through the group and nothing else is on the canvas there, so the pointer
  // counts as being over no object.
  EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject());
  group->blocksRaycasts = true;
  Tap(&b->object());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.eventSystem().IsPointerOverGameObject());
}

TEST_F(Events, HiddenOrNonInteractableButtonDoesNotClick) {
  int clicks = 0;
  Button* b = MakeButton("Off", {0, 0}, &clicks);
  ui.UpdateLayout();
  // The point is taken while the button is still shown, so the second tap can aim at the same
  // place after it is hidden.
  Vec2 at = Center(&b->object());
  b->SetInteractable(false);
  Tap(at);
  // Restored before hiding, so the second tap tests the inactive object and not the interactable
  // flag again.
  b->SetInteractable(true);
  b->object().SetActive(false);
  Tap(at);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Events, RemoveAllListenersKeepsSceneBoundOnes) {
  Object* target = Build(R"({"name":"Target","active":true})");
  // The path "../Target" climbs from the button to its parent and down to the sibling built just
  // before.
  Object* o = Build(R"({"name":"Close","rect":{"sizeDelta":[100,50]},"components":[{"type":"Image"},
    {"type":"Button","onClick":[{"target":"../Target","message":"SetActive","argument":false}]}]})");
  auto* b = o->GetComponent<Button>();
  int code = 0;
  b->onClick.AddListener([&] { ++code; });
  b->onClick.RemoveAllListeners();
  // Listeners bound in the scene are counted apart from those added by code, and the removal above
  // leaves that count at one.
  EXPECT_EQ(b->onClick.GetPersistentEventCount(), 1u);
  Tap(o);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(Events, SceneBoundListenerSendsMessageWithArgument) {
  // Declares its "Show" handler in Awake, so the handler exists once the component has woken,
  // before the tap sends anything.
  struct Receiver : Component {
    std::string got;
    void Awake() override {
      OnMessageText("Show", [this](const std::string& s) { got = s; });
    }
  };
  Object* target = canvas->CreateChild("Receiver");
  auto* r = target->AddComponent<Receiver>();
  // Here onClick is a single object rather than an array, and the target is a path from the root;
  // both forms have to be accepted.
  Object* o = Build(R"({"name":"Go","rect":{"sizeDelta":[100,50]},"components":[{"type":"Image"},
    {"type":"Button","onClick":{"target":"/Canvas/Receiver","message":"Show","argument":"home"}}]})");
  Tap(o);
  EXPECT_EQ(r->got, "home");
}

TEST_F(Events, ListenerDestroyingItsButtonDuringClickIsSafe) {
  int clicks = 0;
  Button* b = MakeButton("SelfDestruct", {0, 0}, &clicks);
  Object* o = &b->object();
  // The listener destroys the object whose event is calling it, so the event must get through the
  // rest of its call while its owner is being destroyed.
  b->onClick.AddListener([this, o] { rt.Destroy(o); });
  Tap(o);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(canvas->Find("SelfDestruct"), nullptr);
}

TEST_F(Events, ThrowingListenerIsLoggedAndTheOthersAndTheFrameGoOn) {
  int clicks = 0;
  Button* b = MakeButton("Faulty", {0, 0}, &clicks);
  // Added between the counting listener and the one adding 10, so a total of 11 shows that both
  // neighbours of the throwing one ran.
  b->onClick.AddListener([] { throw std::runtime_error("listener fault"); });
  b->onClick.AddListener([&clicks] { clicks += 10; });
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  Tap(&b->object());
  // The sink writes to a local vector, so the old one goes back before the checks: a failing
  // ASSERT returns at once and would leave the log holding a dead reference.
  Log::SetSink(old);
  EXPECT_EQ(clicks, 11);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "listener failed: listener fault");
}

TEST_F(Events, DragInsideScrollViewIsNotAClick) {
  Object* view = Build(R"({"name":"Scroll","rect":{"stretch":true},"components":[{"type":"Image"},{"type":"ScrollRect"}],
    "children":[{"name":"Viewport","rect":{"stretch":true},"components":[{"type":"RectMask2D"}],
      "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,2000]}}]}]})");
  int clicks = 0;
  Object* content = view->Find("Viewport/Content");
  Button* b = MakeButton("Row", {0, 0}, &clicks);
  // MakeButton builds on the canvas, so the button is moved into the content and anchored anew to
  // its top centre, 300 units down.
  b->object().SetParent(content);
  b->object().rect().anchorMin = b->object().rect().anchorMax = {0.5f, 1};
  b->object().rect().anchoredPosition = {0, -300};
  ui.UpdateLayout();
  Vec2 c = Center(&b->object());
  // The content follows the finger, so the release comes over the same button. It is the drag that
  // has to cancel the click, not the finger leaving.
  Drag(c, {c.x, c.y - 200});
  EXPECT_EQ(clicks, 0);
  // The finger travels 200 units. Asking for just over 100 leaves room for the distance used up
  // before a drag begins.
  EXPECT_GT(content->rect().anchoredPosition.y, 100);
  EXPECT_FALSE(b->isPressed());
}

}  // namespace
}  // namespace varko::testing
