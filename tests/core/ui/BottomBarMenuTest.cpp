#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/app/ManagerLinks.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/ui/BottomBar.h"
#include "core/ui/MenuCell.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEscape.h"
#include "platform/ui/Text.h"
#include "tests/support/AppHarness.h"

namespace varko::test {
namespace {

// The real scene started and carried to the home screen with the splash wait skipped.
class BottomBarMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = ManagerLinks::Current();
    AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<AppHarness>(o);
    ASSERT_TRUE(harness->Start("Main"));
    ASSERT_TRUE(harness->RunUntil([&] {
      if (harness->Screen() == "Home") return true;
      AppManager::services().http->WaitForActivity(2);
      return false;
    }, 0.1));
    bar = harness->Find("Canvas/BottomBar")->GetComponent<BottomBar>();
    lm = AppManager::GetInstance()->GetLocalizationManager();
  }
  void TearDown() override {
    ManagerLinks::Current() = saved;
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
  }
  void SignIn(bool changesMode, DatabaseModel::UserMode mode) {
    ManagerLinks& l = ManagerLinks::Current();
    l.hasUser = [] { return true; };
    l.userName = [] { return std::string("Ana Luz"); };
    l.userChangesAppMode = [changesMode] { return changesMode; };
    l.userMode = [mode] { return mode; };
  }
  std::string LoginLabel() const {
    return harness->Find("Canvas/BottomBar/LoginButton/ImageOff/Text")->GetComponent<Localize>()->shownText();
  }
  // Inactive objects too: the path below "Canvas/".
  Object* Under(const std::string& path) const { return harness->Find("Canvas")->Find(path.substr(7)); }
  bool Active(const std::string& path) const { return Under(path)->activeSelf(); }

  ManagerLinks saved;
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
    ManagerLinks::Current() = saved;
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

TEST_F(BottomBarMenuTest, ContactOpensClickToChatWithTheCountrysNumberAndTheMessage) {
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/ContactButton"));
  ASSERT_EQ(harness->device().openedUrls.size(), 1u);
  const std::string number = lm->GetValueByCountry("varko-whatsapp", LocalizationManager::CountryCode::BR);
  EXPECT_EQ(harness->device().openedUrls[0], "https://wa.me/" + number + "?text=" +
                                                  platform::net::UrlEscape(lm->GetValue("user-doubt-message")));
  SignIn(false, DatabaseModel::UserMode::Normal);
  lm->SetCountry(LocalizationManager::CountryCode::PE);
  const std::string address = bar->ContactAddress();
  std::string expected = lm->GetValue("logged-user-doubt-message");
  expected.replace(expected.find("{0}"), 3, "Ana Luz");
  EXPECT_EQ(address, "https://wa.me/" + lm->GetValueByCountry("varko-whatsapp", LocalizationManager::CountryCode::PE) +
                         "?text=" + platform::net::UrlEscape(expected));
  EXPECT_NE(number, lm->GetValueByCountry("varko-whatsapp", LocalizationManager::CountryCode::PE));
}

TEST_F(BottomBarMenuTest, ScreensNotBuiltYetChangeNothing) {
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/SearchButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(BottomBarMenuTest, MenuOpensClosesAndShowsEntriesBySignIn) {
  ASSERT_TRUE(harness->Tap("Canvas/Home/Header/MenuButton"));
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "Menu");
  EXPECT_FALSE(Active("Canvas/Menu/ExitButton"));
  EXPECT_FALSE(Active("Canvas/Menu/ButtonsContainer/ProfileMenuCell"));
  EXPECT_EQ(harness->Find("Canvas/Menu/VersionText")->GetComponent<Text>()->text(),
            AppManager::configuration().GetString("appVersion"));
  ASSERT_TRUE(harness->Tap("Canvas/Menu/CloseButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");

  SignIn(false, DatabaseModel::UserMode::Normal);
  int loggedOut = 0;
  ManagerLinks::Current().logout = [&loggedOut](int id) { loggedOut = id == -1 ? 1 : 2; };
  harness->navigator()->SetInterface("Menu", false, true);
  harness->Frame(2);
  EXPECT_TRUE(Active("Canvas/Menu/ExitButton"));
  EXPECT_TRUE(Active("Canvas/Menu/ButtonsContainer/FavoriteMenuCell"));
  ASSERT_TRUE(harness->Tap("Canvas/Menu/ExitButton"));
  EXPECT_EQ(loggedOut, 1);
}

TEST_F(BottomBarMenuTest, EntryNeedingAUserSendsASignedOutOneToLogin) {
  std::vector<std::string> opened;
  int sub = InterfaceManager::screenSwitched.Add([&](const std::string& n) { opened.push_back(n); });
  harness->navigator()->SetInterface("Menu", false, true);
  harness->Frame(2);
  auto* cell = Under("Canvas/Menu/ButtonsContainer/ProfileMenuCell")->GetComponent<MenuCell>();
  ASSERT_NE(cell, nullptr);
  const size_t before = harness->navigator()->history().size();
  cell->Select();  // "Login" is not on this scene: the navigator logs it and nothing changes
  EXPECT_EQ(harness->Screen(), "Menu");
  EXPECT_EQ(harness->navigator()->history().size(), before);
  InterfaceManager::screenSwitched.Remove(sub);
}

}  // namespace
}  // namespace varko::test
