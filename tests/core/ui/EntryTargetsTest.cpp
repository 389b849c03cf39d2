/*
 * Looks for entries that lead nowhere, in two ways. One test reads the target names set on menu
 * cells and pagers and compares them with the screens the navigator holds. Another presses the
 * buttons of ten screens, signed out and signed in, and learns of a failed switch from the line
 * the navigator logs, which the fixture's log sink catches. The last test presses the two profile
 * entries and checks the screen they reach.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "accounts/screens/OnboardView.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/MenuCell.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"

namespace varko::test {
namespace {

// Every entry of the screens a user moves between (the menu, the bottom bars, the pagers, the
// buttons that open screens by name) asks only for screens that a scene holds: a name that none
// holds would leave a tap that does nothing.
class EntryTargetsTest : public ::testing::Test {
 protected:
  // Must match the start of the navigator's log line to the letter; if that wording changes, the
  // sink catches nothing and the pressing test can no longer see a dead entry.
  static constexpr std::string_view MISSING = "Don't exist the Interface called \"";

  void SetUp() override {
    harness = AppHarness::StartAtHome();
    ASSERT_TRUE(harness);
    nav = harness->navigator();
    // Names are stored in lower case and Held lowers its argument too, so "home" and "Home" count
    // as the same screen.
    for (const auto& screen : nav->interfaceObjects) held.insert(ToLowerSimple(screen.name));
    // Stands in for the earlier sink until TearDown: lines with another beginning are dropped, not
    // passed on.
    _previous = Log::SetSink([this](LogLevel, std::string_view line) {
      if (line.substr(0, MISSING.size()) != MISSING) return;
      std::string_view rest = line.substr(MISSING.size());
      // Keeps the text up to the closing quote: for a line going on with Nowhere". Please verify,
      // the name is Nowhere.
      asked.emplace_back(rest.substr(0, rest.find('"')));
    });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's pointer, so the earlier sink has to be back before
    // the fixture goes away.
    Log::SetSink(_previous);
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
  }
  // The path below "Canvas/".
  static std::string FromCanvas(const Object* o) {
    const std::string path = o->Path();
    const auto at = path.find("Canvas/");
    // 7 is the length of "Canvas/": "Canvas/Home/Header" gives "Home/Header", which can be looked
    // up from the canvas object.
    return at == std::string::npos ? path : path.substr(at + 7);
  }
  bool Held(const std::string& name) const { return held.count(ToLowerSimple(name)) > 0; }
  void SetSignedIn(bool signedIn) {
    auto* accounts = harness->app()->Manager<AccountManager>();
    if (!signedIn) {
      accounts->currentUser.reset();
      return;
    }
    DatabaseModel::User ana;
    ana.id = 1;
    ana.name = "Ana Clara Souza";
    ana.email = "ana.souza@example.com";
    accounts->currentUser = ana;
  }
  // The screen shown afresh, as a user reaches it, signed in or not.
  Object* Reach(const std::string& screen, bool signedIn) {
    // The user is set before the switch, so that the screen opens with the right sign-in state.
    SetSignedIn(signedIn);
    nav->SetLoading(false);
    // Asking for the current screen by the same spelling does nothing, so another screen is shown
    // first: Menu ahead of Home, Home ahead of the rest. The second call is then a real switch.
    nav->SetInterface(screen == "Home" ? "Menu" : "Home", false, false);
    nav->SetInterface(screen, false, true);
    harness->Frame(3);
    return nav->GetInterface(screen);
  }
  // The buttons a user can press on the screen (and on its bar), by path from the canvas.
  std::vector<std::string> Entries(const std::string& screen, bool signedIn) {
    // Paths are kept instead of pointers because the caller presses buttons and changes screens
    // between uses, and looks each one up anew.
    std::vector<std::string> paths;
    std::vector<Object*> roots{Reach(screen, signedIn)};
    // The home bar lies beside the Home screen under the canvas, not inside it, so it needs a root
    // of its own.
    if (screen == "Home") roots.push_back(harness->Find("Canvas/BottomBar"));
    for (Object* root : roots) {
      if (!root) continue;
      std::vector<Button*> buttons;
      root->GetComponentsInChildren<Button>(buttons, false);
      for (Button* b : buttons)
        if (b->IsInteractable()) paths.push_back(FromCanvas(b->gameObject()));
    }
    return paths;
  }

  std::unique_ptr<AppHarness> harness;
  InterfaceManager* nav = nullptr;
  std::set<std::string> held;
  std::vector<std::string> asked;
  Log::Sink _previous;
};

TEST_F(EntryTargetsTest, SceneSetTargetsAreScreensASceneHolds) {
  Object* canvas = harness->Find("Canvas");
  std::vector<MenuCell*> cells;
  canvas->GetComponentsInChildren<MenuCell>(cells, true);
  ASSERT_FALSE(cells.empty());
  std::vector<std::string> dead;
  for (MenuCell* cell : cells) {
    const std::string path = FromCanvas(cell->gameObject());
    // A cell with no target name is no dead entry.
    if (cell->interfaceName.empty() || Held(cell->interfaceName)) continue;
    dead.push_back(path + " -> " + cell->interfaceName);
  }
  std::vector<OnboardView*> pagers;
  canvas->GetComponentsInChildren<OnboardView>(pagers, true);
  // Guards against a search that finds too few pagers and so passes without checking them.
  ASSERT_GE(pagers.size(), 4u);
  for (OnboardView* pager : pagers) {
    const std::string path = FromCanvas(pager->gameObject());
    if (pager->nextInterface.empty() || Held(pager->nextInterface))
      continue;
    dead.push_back(path + " -> " + pager->nextInterface);
  }
  EXPECT_TRUE(dead.empty()) << ::testing::PrintToString(dead);
}

TEST_F(EntryTargetsTest, PressingEveryEntryAsksOnlyForHeldScreens) {
  const std::vector<std::string> screens = {"Home", "Search", "Menu", "BuyerOnBoard", "SellerOnBoard",
                                            "HowToBuy", "HowToSell", "About", "Contact", "Favorite"};
  std::vector<std::string> dead;
  size_t pressed = 0;
  for (bool signedIn : {false, true}) {
    for (const std::string& screen : screens) {
      for (const std::string& path : Entries(screen, signedIn)) {
        // The previous press may have left the screen or changed its state, so it is reached
        // afresh for each button.
        Reach(screen, signedIn);
        Object* o = harness->Find("Canvas")->Find(path);
        Button* button = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
        // A button that is no longer there or active after the screen was reached again is skipped
        // and not counted as pressed.
        if (!button) continue;
        // Cleared after Reach and just before the press, so that names logged on the way to the
        // screen are not blamed on this button.
        asked.clear();
        button->Press();
        harness->Frame(3);
        ++pressed;
        for (const std::string& name : asked)
          if (!Held(name)) dead.push_back((signedIn ? "signed in: " : "signed out: ") + path + " -> " + name);
      }
    }
  }
  // An empty list of dead entries proves little if few buttons were found, hence the lower bound.
  EXPECT_GT(pressed, 40u);
  EXPECT_TRUE(dead.empty()) << ::testing::PrintToString(dead);
}

// The profile entries of the bar and of the signed-in home page open the profile.
TEST_F(EntryTargetsTest, TheProfileEntriesOpenTheProfile) {
  for (const char* entry : {"BottomBar/LoginButton", "Home/ScrollView/Viewport/Content/UserInfo/ProfileButton"}) {
    Reach("Home", true);
    Object* o = harness->Find("Canvas")->Find(entry);
    ASSERT_TRUE(o && o->activeInHierarchy()) << entry;
    o->GetComponent<Button>()->Press();
    harness->Frame(3);
    EXPECT_EQ(harness->Screen(), "Profile") << entry;
  }
}

}  // namespace
}  // namespace varko::test
