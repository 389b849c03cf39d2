/*
 * Drives the screen navigator through a small test scene and checks which screen is current, which
 * objects are active, what the history holds and in what order screens are opened and closed.
 * RecordingView writes its hooks to an event list that the tests compare whole, and
 * RecordingController answers through the view's methods into the same list. The fixture starts
 * the NavMain scene for each test, so history and events begin with the start screen already open.
 * Later tests cover detours, actions on back, log output, pointer hits and a round trip to a
 * second scene.
 */
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "platform/ui/Button.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/AppHarness.h"

using namespace varko;
using History = std::vector<std::string>;

namespace {

// Scene objects are created by the runtime and get no reference to the fixture, so the views reach
// the running test's list through this pointer. While it is null, Note does nothing.
std::vector<std::string>* gEvents = nullptr;

// View and controller name each other as template arguments, so one has to be declared ahead.
// Count is defined below RecordingView because it needs the full type.
class RecordingView;

// The screen's controller: answers its view through the view's typed methods.
class RecordingController : public Controller<RecordingView> {
 public:
  void Count(int n);
};

// A screen that writes its hooks and its controller's answers to the event list.
class RecordingView : public View<RecordingController> {
 public:
  void Note(const std::string& what) {
    // The object's name leads each entry, so one view type serves all screens: opening Search
    // writes "Search:OnOpened".
    if (gEvents) gEvents->push_back(object().name() + ":" + what);
  }
  void OnInit() override { Note("OnInit"); }
  void OnOpened() override { Note("OnOpened"); }
  void OnClosed(const std::string& next) override { Note("OnClosed>" + next); }
  void ShowCount(int n) { Note("Count(" + std::to_string(n) + ")"); }
  void ShowError(const std::string& text) { Note("Error(" + text + ")"); }
};

void RecordingController::Count(int n) {
  // Zero counts as a number, so ShowCount gets it; a negative one turns into an error. Without a
  // view the call does nothing.
  if (RecordingView* v = view()) n >= 0 ? v->ShowCount(n) : v->ShowError("negative");
}

class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents = &events;
    test::AppHarness::Options o;
    o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
    harness = std::make_unique<test::AppHarness>(o);
    // Has to come before Start, so that the type name is known when the scene's components are
    // built.
    harness->registry().Register<RecordingView>("RecordingView");
    ASSERT_TRUE(harness->Start("NavMain"));
    nav = harness->navigator();
    ASSERT_NE(nav, nullptr);
  }
  // The harness is destroyed after this, with the fixture's members, and the event list, declared
  // last, goes before it. With the pointer cleared, a hook run during that teardown cannot write
  // to a dead list.
  void TearDown() override { gEvents = nullptr; }
  // Oldest entry first; the last name is the one a back step pops.
  History Names() const {
    History h;
    for (auto& e : nav->history()) h.push_back(e.name);
    return h;
  }
  // The navigator's current screen is the one the user sees.
  void ExpectCurrent(const std::string& name) const {
    EXPECT_EQ(nav->GetActiveInterface(), name);
    EXPECT_TRUE(Shown(name)) << name << " is current but not shown";
  }
  // Takes a path below the canvas and reads the object's own active flag, not that of its parents.
  // A path that leads to no object counts as not shown.
  bool Shown(const std::string& path) const {
    Object* o = harness->runtime().activeScene()->FindRoot("Canvas")->Find(path);
    return o && o->activeSelf();
  }
  std::unique_ptr<test::AppHarness> harness;
  InterfaceManager* nav = nullptr;
  std::vector<std::string> events;
};

TEST_F(NavigatorTest, StartScreenOfTheFirstSceneIsShownButNotRecorded) {
  ExpectCurrent("Splash");
  EXPECT_TRUE(Shown("Splash"));
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"Splash:OnInit", "Splash:OnOpened"}));
}

TEST_F(NavigatorTest, ScreenInitialisesOnceAndOpensEveryTime) {
  for (int i = 0; i < 3; ++i) {
    nav->SetInterface("Home");
    nav->SetInterface("Search");
  }
  std::vector<std::string> home;
  // Keeps the OnInit and OnOpened entries of Home and drops its OnClosed ones, so three visits
  // leave one OnInit and three OnOpened.
  for (auto& e : events)
    if (e.rfind("Home:On", 0) == 0 && e.find("Closed") == std::string::npos) home.push_back(e);
  EXPECT_EQ(home, (std::vector<std::string>{"Home:OnInit", "Home:OnOpened", "Home:OnOpened", "Home:OnOpened"}));
  EXPECT_TRUE(Shown("BottomBar"));  // sub-objects follow their screen
}

TEST_F(NavigatorTest, SameSpellingDoesNothingOtherSpellingReopens) {
  nav->SetInterface("Home");
  events.clear();
  // The clean-up count shows that a repeated request ends before any work is done, not merely that
  // no hook ran.
  int cleans = ContentManager::cleanMemoryCount(harness->runtime());
  nav->SetInterface("Home");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ContentManager::cleanMemoryCount(harness->runtime()), cleans);
  nav->SetInterface("home");
  // OnClosed gets the name as it was asked for, here in lower case, while the history goes on
  // showing "Home".
  EXPECT_EQ(events, (std::vector<std::string>{"Home:OnClosed>home", "Home:OnOpened"}));
  EXPECT_TRUE(Shown("Home"));
  EXPECT_EQ(Names(), (History{"Home"}));  // equal to the top entry: no second entry
}

TEST_F(NavigatorTest, BackPopsTheHistoryAndTheLastEntryMovesTheAppToTheBackground) {
  nav->SetInterface("Home");
  nav->SetInterface("Search");
  EXPECT_EQ(Names(), (History{"Home", "Search"}));
  harness->PressBack();
  ExpectCurrent("Home");
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(Shown("Search"));
  EXPECT_EQ(Names(), (History{"Home"}));
  // One entry is left and it stays: the device is asked to move the app back instead of popping
  // Home.
  harness->PressBack();
  EXPECT_EQ(harness->device().movedToBack, 1);
  ExpectCurrent("Home");
  EXPECT_TRUE(Shown("Home")) << "the app moves to the background with its screen still shown";
  EXPECT_EQ(Names(), (History{"Home"}));
}

TEST_F(NavigatorTest, EmptyHistoryRunsTheOneShotActionOrMovesToBackground) {
  int ran = 0;
  // The action serves once: the first back step runs it, the second finds it gone and moves the
  // app to the background.
  nav->onPreviousClickInScene = [&] { ++ran; };
  nav->SetPreviousInterface();
  nav->SetPreviousInterface();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(harness->device().movedToBack, 1);
}

TEST_F(NavigatorTest, KeepingOtherScreensSendsNoCloseAndBackShowsTheScreenAlone) {
  nav->SetInterface("Home");
  events.clear();
  nav->SetInterface("Login", true);
  EXPECT_TRUE(Shown("Home"));
  EXPECT_TRUE(Shown("Login"));
  EXPECT_EQ(events, (std::vector<std::string>{"Login:OnInit", "Login:OnOpened"}));
  EXPECT_TRUE(nav->history().back().keepOtherInterfaces);
  // Opened without the keep flag, Search hides both Home and Login. Going back then shows Login
  // alone, although its entry was recorded with the flag set.
  nav->SetInterface("Search");
  nav->SetPreviousInterface();
  EXPECT_TRUE(Shown("Login"));
  EXPECT_FALSE(Shown("Home"));
}

// One row for a rule: the key column is tried with the device's back key, the button column with
// SetPreviousInterface.
struct BackRuleCase {
  InterfaceManager::InterfaceAction rule;
  bool backKeyGoesBack;
  bool backButtonGoesBack;
};

TEST_F(NavigatorTest, BackRulesTable) {
  const BackRuleCase cases[] = {
      {InterfaceManager::InterfaceAction::Free, true, true},
      {InterfaceManager::InterfaceAction::DontBack, false, false},
      {InterfaceManager::InterfaceAction::DontBackAndroidButton, false, true},
  };
  for (const auto& c : cases) {
    nav->ResetHistoric();
    // The rule under test is set after the two switches, so it bears on the back step and not on
    // reaching Search.
    nav->interfaceAction = InterfaceManager::InterfaceAction::Free;
    nav->SetInterface("Home");
    nav->SetInterface("Search");
    nav->interfaceAction = c.rule;
    harness->PressBack();
    EXPECT_EQ(nav->GetActiveInterface() == "Home", c.backKeyGoesBack) << static_cast<int>(c.rule);
    // If the key already led to Home, there is no second step to try, so the button column of the
    // Free row is not read.
    if (!c.backKeyGoesBack) {
      nav->SetPreviousInterface();
      EXPECT_EQ(nav->GetActiveInterface() == "Home", c.backButtonGoesBack) << static_cast<int>(c.rule);
    }
  }
}

TEST_F(NavigatorTest, ScreensListedAsNotGoingBackAreNeverLeftByBack) {
  nav->SetInterface("Home");
  nav->SetInterface("Rate");
  nav->SetPreviousInterface();
  ExpectCurrent("Rate");
  // Leaving Rate by a forward switch still works, and the previous screen then reads Home, the one
  // before it.
  nav->SetInterface("Search");
  EXPECT_EQ(nav->GetPreviousInterface(), "Home");  // "Rate" never becomes the last screen
}

TEST_F(NavigatorTest, DetourReturnsToWhereItStartedWithoutItsEntries) {
  nav->SetInterface("Home");
  nav->SetInterface("Search");
  nav->SetInterface("Login");
  // The detour starts at Login. Resetting it removes the Home entry added since and the Login
  // entry it started from, leaving Home and Search with Search shown. With no detour open, a
  // second reset returns false.
  nav->StartSubHistoric();
  nav->SetInterface("Home");
  EXPECT_EQ(Names(), (History{"Home", "Search", "Login", "Home"}));
  EXPECT_TRUE(nav->ResetSubHistoric());
  EXPECT_EQ(Names(), (History{"Home", "Search"}));
  ExpectCurrent("Search");
  EXPECT_FALSE(nav->ResetSubHistoric());
}

TEST_F(NavigatorTest, DetourCallbackRunsInsteadOfReturningAndCancelDropsIt) {
  nav->SetInterface("Home");
  nav->SetInterface("Login");
  nav->StartSubHistoric();
  int called = 0;
  nav->AddSubHistoricCallback([&] { ++called; });
  // Cancelling takes Login out of the history but leaves it on screen, and forgets the first
  // callback. That is why the count is 1 at the end and not 2.
  nav->CancelSubHistoric();
  EXPECT_EQ(Names(), (History{"Home"}));
  ExpectCurrent("Login");
  nav->SetInterface("Search");
  nav->StartSubHistoric();
  nav->AddSubHistoricCallback([&] { ++called; });
  // The callback takes the place of the return, yet the detour's start entry, Search, is still
  // dropped from the history.
  EXPECT_TRUE(nav->ResetSubHistoric());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Names(), (History{"Home"}));
}

TEST_F(NavigatorTest, EntryActionRunsOnBackAndIsRemoved) {
  nav->SetInterface("Home");
  int ran = 0;
  // The action sits as an entry of its own above Home. One back step pops Search, runs the action,
  // removes its entry and ends on Home.
  nav->AddPreviousAction([&] { ++ran; });
  nav->SetInterface("Search");
  nav->SetPreviousInterface();  // pops Search, reaches the action entry
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Names(), (History{"Home"}));
  ExpectCurrent("Home");
}

// A name no scene holds changes nothing: the current screen stays shown and open, and the
// name is logged.
TEST_F(NavigatorTest, UnknownNameChangesNothingAndIsLogged) {
  nav->SetInterface("Home");
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  events.clear();
  nav->SetInterface("Nowhere");
  // The sink writes to a local vector, so the earlier one is put back as soon as the call under
  // test is over.
  Log::SetSink(old);
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_TRUE(Shown("Home"));
  ExpectCurrent("Home");
  EXPECT_EQ(Names(), (History{"Home"}));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Don't exist the Interface called \"Nowhere\". Please verify the list of parameters.");
}

TEST_F(NavigatorTest, DeactivateAllHidesEveryScreenAndClearsTheCurrentOne) {
  nav->SetInterface("Home");
  // "DeactiveAll" is a command passed as a screen name: it hides the screens and leaves the
  // current name empty, and a back step still finds Home.
  nav->SetInterface("DeactiveAll");
  EXPECT_EQ(nav->GetActiveInterface(), "");
  EXPECT_FALSE(Shown("Home"));
  nav->SetPreviousInterface();
  ExpectCurrent("Home");
}

TEST_F(NavigatorTest, ButtonsAndTypedChildrenAreFoundUnderTheCurrentOrNamedScreen) {
  nav->SetInterface("Home");
  EXPECT_NE(nav->FindButton("Under"), nullptr);
  EXPECT_EQ(nav->FindButton("Back"), nullptr) << "not under the current screen";
  EXPECT_NE(nav->FindButton("Back", "Search"), nullptr);
  EXPECT_EQ(nav->FindButton("Nowhere", "Search"), nullptr);
  Object* home = nav->GetInterface("Home");
  // Row has two children with a Button, and the one named like the type comes second, so taking
  // the first match would return Other and fail the test.
  harness->runtime().Instantiate(nlohmann::json::parse(R"({"name":"Row","children":[
      {"name":"Other","components":[{"type":"Image"},{"type":"Button"}]},
      {"name":"Button","components":[{"type":"Image"},{"type":"Button"}]}]})"), home);
  Button* found = nav->FindForTypeChild<Button>("Row");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->object().name(), "Button");
  // Under is a button itself, as shown above, but the search looks at children, so it finds
  // nothing here.
  EXPECT_EQ(nav->FindForTypeChild<Button>("Under"), nullptr);
}

TEST_F(NavigatorTest, ClickOnInterfaceIsTrueOnlyOverATargetOfTheCurrentScreen) {
  nav->SetInterface("Home");
  harness->Frame();
  EXPECT_FALSE(nav->ClickOnInterface());
  Object* under = nav->FindChild("Under");
  ASSERT_NE(under, nullptr);
  const Rect r = under->rect().screenRect;
  // Presses the middle of the target. The frame that follows lets the input be handled before the
  // question is asked.
  harness->runtime().input().Pointer({PointerPhase::Down, {r.x + r.width / 2, r.y + r.height / 2}, {}});
  harness->Frame();
  EXPECT_TRUE(nav->ClickOnInterface());
  // Released at the same point, so that the test does not end with the pointer held down.
  harness->runtime().input().Pointer({PointerPhase::Up, {r.x + r.width / 2, r.y + r.height / 2}, {}});
  harness->Frame();
}

TEST_F(NavigatorTest, ControllerAnswersItsViewThroughTypedCalls) {
  Object* screen = nav->GetInterface("home");
  ASSERT_NE(screen, nullptr);
  auto* view = screen->GetComponent<RecordingView>();
  RecordingController* controller = view->controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(view->controller(), controller) << "one controller per screen, added once";
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(controller->app(), harness->app());
  events.clear();
  controller->Count(7);
  controller->Count(-1);
  EXPECT_EQ(events, (std::vector<std::string>{"Home:Count(7)", "Home:Error(negative)"}));
}

TEST_F(NavigatorTest, LoadingAnotherSceneAndGoingBackRestoresTheEarlierScreen) {
  nav->SetInterface("Home");
  nav->SetInterface("Search");
  ContentManager::LoadApp(harness->runtime(), "NavOther");
  // The scene change is not immediate: Loading becomes current at once while NavMain stays the
  // active scene.
  ExpectCurrent("Loading");
  harness->Advance(0.9);
  EXPECT_EQ(harness->runtime().activeScene()->name(), "NavMain");  // at least 1 s behind "Loading"
  ASSERT_TRUE(harness->RunUntil([&] { return harness->runtime().activeScene()->name() == "NavOther"; }));
  harness->Advance(1.5);
  // The app object outlives the scene change. Exactly one may exist afterwards, and the navigator
  // must be the same object, or nav and the history it holds would be lost.
  int apps = 0;
  harness->runtime().ForEachObject([&](Object& o) { apps += o.GetComponent<AppManager>() ? 1 : 0; });
  EXPECT_EQ(apps, 1);
  EXPECT_EQ(harness->navigator(), nav);
  ExpectCurrent("OtherStart");
  // The scene left behind is recorded under its own name between its screens and those of the new
  // scene. Back pops OtherStart, reaches NavMain, loads that scene and drops the entry, which
  // leaves Search on top.
  EXPECT_EQ(Names(), (History{"Home", "Search", "NavMain", "OtherStart"}));
  harness->PressBack();  // OtherStart -> the scene entry: the first scene loads again
  ASSERT_TRUE(harness->RunUntil([&] { return harness->runtime().activeScene()->name() == "NavMain"; }));
  harness->Advance(1.5);
  ExpectCurrent("Search");
  EXPECT_EQ(Names(), (History{"Home", "Search"}));
}

}  // namespace

namespace {

TEST_F(NavigatorTest, BackButtonGoesBackAndOtherSpellingsNameAScreen) {
  nav->SetInterface("Home");
  nav->SetInterface("Search");
  ASSERT_TRUE(harness->Tap("Canvas/Search/Back"));
  ExpectCurrent("Home");
  // The tap on Back left Search, and ToLogin lies under it, so Search has to be opened again
  // before the next tap.
  nav->SetInterface("Search");
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  ASSERT_TRUE(harness->Tap("Canvas/Search/ToLogin"));  // "previous" is a screen name: none matches
  Log::SetSink(old);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("\"previous\""), std::string::npos);
}

}  // namespace
