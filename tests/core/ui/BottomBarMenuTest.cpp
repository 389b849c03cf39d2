#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "tests/support/FakeContracts.h"
#include "core/net/DownloadManager.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/ui/BottomBar.h"
#include "core/ui/MenuCell.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/net/UrlEscape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"

namespace varko::test {
namespace {

// The real scene started and carried to the home screen with the splash wait skipped.
class BottomBarMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = AppHarness::StartAtHome();
    ASSERT_TRUE(harness);
    bar = harness->Find("Canvas/BottomBar")->GetComponent<BottomBar>();
    lm = harness->app()->GetLocalizationManager();
  }
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
  }
  // Replaces the real account manager's contract with the fake.
  void SignIn(bool changesMode, DatabaseModel::UserMode mode) {
    accounts.signedIn = true;
    accounts.name = "Ana Luz";
    accounts.changesMode = changesMode;
    accounts.mode = mode;
    harness->app()->Provide<AccountsContract>(accounts);
  }
  std::string LoginLabel() const {
    return harness->Find("Canvas/BottomBar/LoginButton/ImageOff/Text")->GetComponent<Localize>()->shownText();
  }
  // Inactive objects too: the path below "Canvas/".
  Object* Under(const std::string& path) const { return harness->Find("Canvas")->Find(path.substr(7)); }
  bool Active(const std::string& path) const { return Under(path)->activeSelf(); }

  FakeAccounts accounts;
  std::unique_ptr<AppHarness> harness;
  BottomBar* bar = nullptr;
  LocalizationManager* lm = nullptr;
};

TEST_F(BottomBarMenuTest, LoginLabelAndModeIconsFollowTheUser) {
  struct Case {
    bool signedIn;
    bool changesMode;
    DatabaseModel::UserMode mode;
    const char* labelKey;
    bool studio;
    bool outdoor;
  };
  const std::vector<Case> cases = {
      {false, false, DatabaseModel::UserMode::Normal, "login", false, false},
      {true, false, DatabaseModel::UserMode::Studio, "profile", false, false},
      {true, true, DatabaseModel::UserMode::Studio, "profile", true, false},
      {true, true, DatabaseModel::UserMode::Normal, "profile", false, true},
  };
  for (const Case& c : cases) {
    accounts = {};
    harness->app()->Provide<AccountsContract>(accounts);
    if (c.signedIn) SignIn(c.changesMode, c.mode);
    bar->CheckUserStatus();
    EXPECT_EQ(LoginLabel(), lm->GetValue(c.labelKey));
    EXPECT_EQ(Active("Canvas/BottomBar/DeviceIcons/StudioModeIcon"), c.studio);
    EXPECT_EQ(Active("Canvas/BottomBar/DeviceIcons/OutdoorModeIcon"), c.outdoor);
  }
  EXPECT_TRUE(Active("Canvas/BottomBar/HomeButton/ImageOn"));
  EXPECT_FALSE(Active("Canvas/BottomBar/HomeButton/ImageOff"));
  EXPECT_FALSE(Active("Canvas/BottomBar/SearchButton/ImageOn"));
  EXPECT_TRUE(Active("Canvas/BottomBar/SearchButton/ImageOff"));
}

// One bar file serves Home and Search; each bar shows the table in use, so a newer table that
// arrives after the home bar was first shown reaches it too.
TEST_F(BottomBarMenuTest, EveryScreensBarShowsTheSameLabels) {
  const std::string language(LocalizationManager::LanguageName(lm->CurrentLanguage()));
  auto labels = [&](const std::string& bar) {
    std::string shown;
    for (const char* button : {"HomeButton", "SearchButton", "AnnounceButton", "LoginButton", "ContactButton"}) {
      // The selected button shows its on image.
      Object* label = harness->Find(bar + "/" + button + "/ImageOff/Text");
      if (!label) label = harness->Find(bar + "/" + button + "/ImageOn/Text");
      shown += (label ? label->GetComponent<Localize>()->shownText() : "<none>") + "|";
    }
    return shown;
  };
  const std::string expected = "Casa|Achar|" + lm->GetValue("announce") + "|" + lm->GetValue("login") + "|" +
                               lm->GetValue("contact") + "|";
  // The start-up's own table download ends first, so that it does not replace this one.
  DownloadManager* downloads = harness->app()->GetDownloadManager();
  ASSERT_TRUE(harness->RunUntil([&] {
    harness->http().WaitForActivity(2);
    return downloads->currentDownloads() == 0 && downloads->waitingCount() == 0;
  }));
  ASSERT_TRUE(lm->ApplyDownloadedTable("key," + language + "\nhome,Casa\nsearch,Achar\n"));
  EXPECT_EQ(labels("Canvas/BottomBar"), expected) << "the home bar, shown before the table arrived";
  harness->navigator()->SetInterface("Search", false, true);
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "Search");
  EXPECT_EQ(labels("Canvas/Search/BottomBar"), expected);
  EXPECT_TRUE(Active("Canvas/Search/BottomBar/SearchButton/ImageOn"));
  EXPECT_FALSE(Active("Canvas/Search/BottomBar/HomeButton/ImageOn"));
  harness->navigator()->SetInterface("Home", false, true);
  harness->Frame(2);
  EXPECT_EQ(labels("Canvas/BottomBar"), expected);
  EXPECT_TRUE(Active("Canvas/BottomBar/HomeButton/ImageOn"));
  EXPECT_FALSE(Active("Canvas/BottomBar/SearchButton/ImageOn"));
}

// Signed in elsewhere while the app was in the background: the bar shows it on return.
TEST_F(BottomBarMenuTest, ReturnFromTheBackgroundRefreshesTheBar) {
  EXPECT_EQ(LoginLabel(), lm->GetValue("login"));
  SignIn(true, DatabaseModel::UserMode::Studio);
  harness->device().ReportApplicationPause(true);
  EXPECT_EQ(LoginLabel(), lm->GetValue("login")) << "going to the background changes nothing";
  harness->device().ReportApplicationPause(false);
  EXPECT_EQ(LoginLabel(), lm->GetValue("profile"));
  EXPECT_TRUE(Active("Canvas/BottomBar/DeviceIcons/StudioModeIcon"));
}

TEST_F(BottomBarMenuTest, ContactOpensClickToChatWithTheCountrysNumberAndTheMessage) {
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/ContactButton"));
  ASSERT_EQ(harness->device().openedUrls.size(), 1u);
  const std::string number = lm->GetValueByCountry("varko-whatsapp", DatabaseModel::CountryCode::BR);
  EXPECT_EQ(harness->device().openedUrls[0], "https://wa.me/" + number + "?text=" +
                                                  platform::net::UrlEscape(lm->GetValue("user-doubt-message")));
  SignIn(false, DatabaseModel::UserMode::Normal);
  harness->app()->Get<AccountsContract>()->SetCountryCode(DatabaseModel::CountryCode::PE);
  const std::string address = bar->ContactAddress();
  std::string expected = lm->GetValue("logged-user-doubt-message");
  expected.replace(expected.find("{0}"), 3, "Ana Luz");
  EXPECT_EQ(address, "https://wa.me/" + lm->GetValueByCountry("varko-whatsapp", DatabaseModel::CountryCode::PE) +
                         "?text=" + platform::net::UrlEscape(expected));
  EXPECT_NE(number, lm->GetValueByCountry("varko-whatsapp", DatabaseModel::CountryCode::PE));
}

// The search opens with a bottom bar of its own, its search slot on.
TEST_F(BottomBarMenuTest, SearchOpensWithItsOwnBar) {
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/SearchButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Search");
  EXPECT_FALSE(Active("Canvas/Home"));
  EXPECT_TRUE(Active("Canvas/Search/BottomBar/SearchButton/ImageOn"));
  EXPECT_FALSE(Active("Canvas/Search/BottomBar/HomeButton/ImageOn"));
}

// "Sell" and the sign-in button reach the areas that own them through their contracts.
TEST_F(BottomBarMenuTest, SellAndSignInGoThroughTheirContracts) {
  FakeRegistration registration;
  harness->app()->Provide<RegistrationContract>(registration);
  harness->app()->Provide<AccountsContract>(accounts);
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/AnnounceButton"));
  EXPECT_EQ(registration.entries, 1);
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/LoginButton"));
  EXPECT_EQ(accounts.panelRequests, 1);
}

// With the real registration manager and nobody signed in, the selling flow opens the wizard.
TEST_F(BottomBarMenuTest, SellWithTheRealManagerOpensTheWizard) {
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/AnnounceButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "VehicleRegister");
  EXPECT_TRUE(Active("Canvas/VehicleRegister"));
  EXPECT_FALSE(Active("Canvas/Home"));
}

TEST_F(BottomBarMenuTest, MenuOpensClosesAndShowsEntriesBySignIn) {
  ASSERT_TRUE(harness->Tap("Canvas/Home/Header/MenuButton"));
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "Menu");
  EXPECT_FALSE(Active("Canvas/Menu/ExitButton"));
  EXPECT_FALSE(Active("Canvas/Menu/ButtonsContainer/ProfileMenuCell"));
  EXPECT_EQ(harness->Find("Canvas/Menu/VersionText")->GetComponent<Text>()->text(),
            harness->context().config.GetString("appVersion"));
  ASSERT_TRUE(harness->Tap("Canvas/Menu/CloseButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");

  SignIn(false, DatabaseModel::UserMode::Normal);
  harness->navigator()->SetInterface("Menu", false, true);
  harness->Frame(2);
  EXPECT_TRUE(Active("Canvas/Menu/ExitButton"));
  EXPECT_TRUE(Active("Canvas/Menu/ButtonsContainer/FavoriteMenuCell"));
  ASSERT_TRUE(harness->Tap("Canvas/Menu/ExitButton"));
  EXPECT_EQ(accounts.logouts, std::vector<int>{-1});
}

// A tap on a row's label, icon or chevron reaches the row's button (none of them is a touch
// target) and opens the row's screen.
TEST_F(BottomBarMenuTest, TapOnARowsLabelOrIconSelectsTheRow) {
  for (const char* part : {"TitleText", "Icon", "Chevron"}) {
    SCOPED_TRACE(part);
    harness->navigator()->SetInterface("Menu", false, true);
    harness->Frame(2);
    ASSERT_TRUE(harness->Tap(std::string("Canvas/Menu/ButtonsContainer/AboutMenuCell/") + part));
    EXPECT_EQ(harness->Screen(), "About");
    EXPECT_FALSE(Active("Canvas/Menu"));
  }
}

// The loading overlay, with or without its backdrop, keeps taps from the screen and the bar.
TEST_F(BottomBarMenuTest, LoadingOverlayBlocksTapsOnTheScreenAndTheBar) {
  InterfaceManager* nav = harness->navigator();
  for (bool backdrop : {false, true}) {
    SCOPED_TRACE(backdrop ? "with backdrop" : "without backdrop");
    nav->SetLoading(true, "", backdrop);
    harness->Frame();
    ASSERT_TRUE(harness->Tap("Canvas/Home/Header/MenuButton"));
    ASSERT_TRUE(harness->Tap("Canvas/BottomBar/ContactButton"));
    harness->Frame(2);
    EXPECT_EQ(harness->Screen(), "Home");
    EXPECT_FALSE(Active("Canvas/Menu"));
    EXPECT_TRUE(harness->device().openedUrls.empty());
    nav->SetLoading(false);
    harness->Frame();
  }
  ASSERT_TRUE(harness->Tap("Canvas/Home/Header/MenuButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Menu");
}

// Signed in, the favourites entry opens the favourites screen; the profile entry, whose screen no
// scene holds yet, says so in a snackbar and leaves the menu shown.
TEST_F(BottomBarMenuTest, SignedInEntriesOpenTheirScreens) {
  SignIn(false, DatabaseModel::UserMode::Normal);
  auto& toasts = UiSystem::Of(harness->runtime()).toasts();
  ASSERT_TRUE(harness->Tap("Canvas/Home/Header/MenuButton"));
  harness->Frame(2);
  ASSERT_TRUE(harness->Tap("Canvas/Menu/ButtonsContainer/FavoriteMenuCell/SelectButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Favorite");
  EXPECT_TRUE(toasts.shown().empty());

  harness->navigator()->SetInterface("Menu", false, true);
  harness->Frame(2);
  ASSERT_TRUE(harness->Tap("Canvas/Menu/ButtonsContainer/ProfileMenuCell/SelectButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Profile");
  EXPECT_TRUE(toasts.shown().empty());
}

TEST_F(BottomBarMenuTest, EntryNeedingAUserSendsASignedOutOneToLogin) {
  std::vector<std::string> opened;
  int sub = harness->context().screenSwitched.Add([&](const std::string& n) { opened.push_back(n); });
  harness->navigator()->SetInterface("Menu", false, true);
  harness->Frame(2);
  auto* cell = Under("Canvas/Menu/ButtonsContainer/ProfileMenuCell")->GetComponent<MenuCell>();
  ASSERT_NE(cell, nullptr);
  const size_t before = harness->navigator()->history().size();
  cell->Select();  // signed out: the sign-in screen, recorded so that back returns to the menu
  EXPECT_EQ(harness->Screen(), "Login");
  EXPECT_EQ(harness->navigator()->history().size(), before + 1);
  EXPECT_EQ(opened.back(), "Login");
  harness->context().screenSwitched.Remove(sub);
}

}  // namespace
}  // namespace varko::test
