/*
 * Drives the navigator of an app started on the NavMain scene and checks the pop-ups and overlays
 * it opens over a screen. SetUp makes Home the current screen; the tests then open warnings,
 * confirms, progress and connection windows through the navigator and look for them by name among
 * Home's children. Buttons are pressed either directly through their component, which tests the
 * actions alone, or by taps at screen positions, which also test what blocks the tap. Removal is
 * checked after a frame has run, so a press or a destroy call is followed by one before the
 * children are listed again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/text/Localize.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/AppHarness.h"

using namespace varko;

namespace {

// The raw pointers nav and home are taken from the harness in SetUp and are used only while it
// lives. A pop-up pointer from PopUps is good only until that pop-up goes, so tests list again
// after a press that closes it.
class PopUpTest : public ::testing::Test {
 protected:
  // RecordingView is registered before Start, so the name is known when the scene is loaded. A
  // failed ASSERT here makes gtest skip the test body, which is why the tests use nav and home
  // without checking them.
  void SetUp() override {
    test::AppHarness::Options o;
    o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
    harness = std::make_unique<test::AppHarness>(o);
    harness->registry().Register<ViewBase>("RecordingView");
    ASSERT_TRUE(harness->Start("NavMain"));
    nav = harness->navigator();
    nav->SetInterface("Home");
    home = nav->GetInterface("Home");
  }
  // Matches part of the name among direct children only, and does not look at whether a child is
  // active. A hidden pop-up is therefore still counted, and the word "PopUp" finds warnings and
  // confirms alike.
  std::vector<Object*> PopUps(const std::string& word) const {
    std::vector<Object*> out;
    for (auto& c : home->children())
      if (c->name().find(word) != std::string::npos) out.push_back(c.get());
    return out;
  }
  // Calls the button component itself, with no hit testing, so it works even where something
  // covers the button. An ASSERT that fails here leaves only this helper; the calling test goes
  // on. The frame at the end lets the press take effect in the hierarchy.
  void Press(Object* popUp, const std::string& path) {
    ASSERT_NE(popUp, nullptr);
    Object* b = popUp->Find(path);
    ASSERT_NE(b, nullptr) << path;
    b->GetComponent<Button>()->Press();
    harness->Frame();
  }
  // The path must lead to an object with a Text component: neither step is checked for null.
  std::string TextOf(Object* popUp, const std::string& path) {
    return popUp->Find(path)->GetComponent<Text>()->text();
  }
  std::unique_ptr<test::AppHarness> harness;
  InterfaceManager* nav = nullptr;
  Object* home = nullptr;
};

TEST_F(PopUpTest, TwoWarningsLeaveOnePopUpRunningOnlyTheSecondAction) {
  std::vector<int> ran;
  nav->ShowWarning("connection-error", [&] { ran.push_back(1); });
  // The second warning takes over the first one's window with both its text and its action. The
  // list ran must equal {2} exactly: {1, 2} would mean the first action had been kept as well.
  nav->ShowWarningWithText("Plain words", [&] { ran.push_back(2); });
  auto shown = PopUps("WarningPopUp");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(TextOf(shown[0], "Window/Text"), "Plain words");
  EXPECT_TRUE(nav->isShowingWarningOrConfirm());
  Press(shown[0], "Window/Button");
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_TRUE(PopUps("WarningPopUp").empty());
  EXPECT_FALSE(nav->isShowingWarningOrConfirm());
}

TEST_F(PopUpTest, ConfirmsStackAndEachButtonRunsItsActionOnce) {
  int yes = 0, no = 0;
  // Unlike warnings, a second confirm gets its own window. This one passes its own Yes caption,
  // while the next relies on the defaults.
  nav->ShowConfirm("message-bad-network", [&] { ++yes; }, [&] { ++no; }, "ok", "");
  nav->ShowConfirm("message-bad-network", [&] { ++yes; });
  auto shown = PopUps("ConfirmPopUp");
  ASSERT_EQ(shown.size(), 2u);
  // Expected captions come from the running app's own localization, so the checks do not depend on
  // the current language.
  auto* lm = harness->runtime().FindObject("AppManager")->Find("LocalizationManager")->GetComponent<LocalizationManager>();
  EXPECT_EQ(TextOf(shown[0], "Window/ButtonContainer/YesButton/Text"), lm->GetValue("ok"));
  EXPECT_EQ(TextOf(shown[1], "Window/ButtonContainer/YesButton/Text"), lm->GetValue("yes"));  // template caption kept
  // No on the first window and Yes on the second: each counter must end at 1, so neither button
  // may run the other window's action or the opposite one of its own.
  Press(shown[0], "Window/ButtonContainer/NoButton");
  Press(shown[1], "Window/ButtonContainer/YesButton");
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
  EXPECT_TRUE(PopUps("ConfirmPopUp").empty());
}

// OK hides the window behind the loading overlay, shown with its message and backdrop; the
// hidden window still counts, so a further failed try makes no second one.
TEST_F(PopUpTest, ConnectionWindowIsSingleItsOkHidesItBehindTheOverlay) {
  nav->ShowConnectionError();
  nav->ShowConnectionError();
  auto shown = PopUps("ConnectionErrorWindow");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(nav->IsLoading());
  Press(shown[0], "Window/OkButton");
  EXPECT_TRUE(nav->IsLoading());
  EXPECT_FALSE(shown[0]->activeSelf()) << "the window is hidden";
  Object* loading = nav->GetInterface("Loading");
  EXPECT_TRUE(loading->Find("Container/Message")->activeSelf()) << "the overlay says what it waits for";
  EXPECT_TRUE(loading->Find("Panel")->activeSelf()) << "the overlay has its backdrop";
  EXPECT_EQ(nav->interfaceAction, InterfaceManager::InterfaceAction::DontBack);
  EXPECT_TRUE(nav->ConnectionErrorWindowExists());
  nav->ShowConnectionError();
  // PopUps counts inactive children too, so a size of 1 means the hidden window is there and
  // nothing was added beside it.
  EXPECT_EQ(PopUps("ConnectionErrorWindow").size(), 1u);
  nav->DestroyConnectionError();
  EXPECT_FALSE(nav->ConnectionErrorWindowExists());
}

TEST_F(PopUpTest, LoadingOverlayMessageBackdropAndBackRule) {
  // Starts from a value other than Free, so the last check shows that ending the loading sets Free
  // and does not bring back the earlier value.
  nav->interfaceAction = InterfaceManager::InterfaceAction::DontBackAndroidButton;
  nav->SetLoading(true);
  Object* loading = nav->GetInterface("Loading");
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(loading->Find("Container/Message")->activeSelf());
  EXPECT_FALSE(loading->Find("Panel")->activeSelf());
  EXPECT_EQ(nav->GetActiveInterface(), "Home");  // the overlay is not the current screen
  // A call made while the overlay is up changes it in place: the object fetched before now shows
  // its message and backdrop.
  nav->SetLoading(true, "loading", true);
  EXPECT_TRUE(loading->Find("Container/Message")->activeSelf());
  EXPECT_TRUE(loading->Find("Panel")->activeSelf());
  nav->SetLoading(false);
  EXPECT_FALSE(nav->IsLoading());
  EXPECT_EQ(nav->interfaceAction, InterfaceManager::InterfaceAction::Free);
}

TEST_F(PopUpTest, WarningBelongsToItsScreenAndIsFoundAgainThere) {
  nav->ShowWarning("server-error");
  // The warning is a child of Home, so changing screens only makes it inactive in the hierarchy.
  // It is not destroyed, which is why this pointer can be used again after the return to Home.
  Object* warning = PopUps("WarningPopUp").at(0);
  nav->SetInterface("Search");
  EXPECT_FALSE(warning->activeInHierarchy());
  EXPECT_FALSE(nav->isShowingWarningOrConfirm());
  nav->SetInterface("Home");
  EXPECT_TRUE(warning->activeInHierarchy());
  EXPECT_TRUE(nav->isShowingWarningOrConfirm());
}

TEST_F(PopUpTest, PopUpWithoutAScreenDoesNothing) {
  nav->SetInterface("DeactiveAll");
  nav->ShowWarning("server-error");
  nav->ShowConfirm("server-error", nullptr);
  EXPECT_TRUE(PopUps("PopUp").empty());
}

TEST_F(PopUpTest, ProgressPopUpIsReusedAndDestroyed) {
  int cancelled = 0;
  nav->ShowProgressPopUp("loading", [&] { ++cancelled; });
  // The pop-up is reused with the newer callback. Adding 10 instead of 1 tells the two apart: 10
  // means only the second ran, while 1 or 11 would mean the first was still attached.
  nav->ShowProgressPopUp("loading-files", [&] { cancelled += 10; });
  ASSERT_EQ(PopUps("ProgressPopUp").size(), 1u);
  Press(PopUps("ProgressPopUp")[0], "Window/Button");
  EXPECT_EQ(cancelled, 10);
  nav->ShowProgressPopUp("loading");
  nav->DestroyProgressPopUp();
  harness->Frame();
  EXPECT_TRUE(PopUps("ProgressPopUp").empty());
}

TEST_F(PopUpTest, TapOnAButtonUnderAPopUpDoesNotReachIt) {
  int under = 0;
  home->Find("Under")->GetComponent<Button>()->onClick.AddListener([&] { ++under; });
  ASSERT_TRUE(harness->Tap("Canvas/Home/Under"));
  EXPECT_EQ(under, 1);
  nav->ShowWarning("server-error");
  // Tap returns true here although the button does not get the tap, so its result alone does not
  // prove a click; the counter does.
  ASSERT_TRUE(harness->Tap("Canvas/Home/Under"));
  EXPECT_EQ(under, 1);
}

// Every overlay's scrim and card keep taps from the screen under it, and its own buttons take
// real taps (the button images are targets because they carry the buttons).
TEST_F(PopUpTest, OverlaysBlockTapsOnScrimAndCardAndTheirButtonsTakeTaps) {
  int under = 0;
  home->Find("Under")->GetComponent<Button>()->onClick.AddListener([&] { ++under; });
  int cancelled = 0;
  // One row per overlay. The functions capture the test's locals by reference and are called only
  // inside this test, so those locals are still alive.
  struct Case {
    const char* name;
    std::function<void()> show;
    const char* popUp;   // the pop-up's name under the screen
    const char* button;  // the button tapped at the end
    std::function<bool()> tapped;  // what that tap did
  };
  // The returned check holds the name by value, because it runs long after this call has ended.
  auto gone = [&](const char* name) { return [this, name] { return PopUps(name).empty(); }; };
  const Case cases[] = {
      {"warning", [&] { nav->ShowWarning("server-error"); }, "WarningPopUp", "Window/Button", gone("WarningPopUp")},
      {"confirm", [&] { nav->ShowConfirm("message-bad-network", nullptr); }, "ConfirmPopUp",
       "Window/ButtonContainer/NoButton", gone("ConfirmPopUp")},
      {"progress", [&] { nav->ShowProgressPopUp("loading", [&] { ++cancelled; }); }, "ProgressPopUp", "Window/Button",
       [&] { return cancelled == 1; }},
      {"connection error", [&] { nav->ShowConnectionError(); }, "ConnectionErrorWindow", "Window/OkButton",
       [&] { return nav->IsLoading(); }},
  };
  const Rect screen = home->rect().screenRect;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    // A frame lays the new overlay out before the taps, as the button's position is read from its
    // screen rectangle.
    harness->Frame();
    harness->TapAt({screen.x + 4, screen.y + 4});  // on the scrim, outside any card
    ASSERT_TRUE(harness->Tap("Canvas/Home/Under"));  // the middle: on the card, where there is one
    EXPECT_EQ(under, 0);
    auto shown = PopUps(c.popUp);
    ASSERT_EQ(shown.size(), 1u);
    Object* button = shown[0]->Find(c.button);
    ASSERT_NE(button, nullptr);
    const Rect& r = button->rect().screenRect;
    harness->TapAt({r.x + r.width / 2, r.y + r.height / 2});
    harness->Frame();
    EXPECT_TRUE(c.tapped()) << "its button did not take the tap";
    // Clears whatever the case left, whichever it was, so the next one starts with a bare screen.
    // The connection case needs two of these calls: its OK leaves the window hidden and the
    // loading overlay up.
    nav->DestroyConnectionError();
    nav->DestroyProgressPopUp();
    nav->SetLoading(false);
    harness->Frame(2);
  }
  EXPECT_EQ(cancelled, 1);
  ASSERT_TRUE(harness->Tap("Canvas/Home/Under"));
  EXPECT_EQ(under, 1) << "with every overlay gone the screen takes taps again";
}

}  // namespace
