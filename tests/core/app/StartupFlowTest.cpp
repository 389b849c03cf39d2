/*
 * Drives the app from the splash screen through the version check to either the home page or the
 * forced update, against a simulated server. Boot prepares the harness and the installed version
 * before starting the scene; tests then change the server's state or script its replies while the
 * splash is still waiting. Helpers read the simulator's log and the recorded screen switches, so a
 * test can also prove that a call or a screen never happened. Failed checks, the choice of country
 * and host, and the back key on the home page are covered too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/AppManager.h"
#include "core/app/SplashScreenView.h"
#include "core/app/UpdateAppView.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Text.h"
#include "tests/support/AppHarness.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;

TEST(VersionRule, ComparesDecimalNumbers) {
  struct Case {
    const char* installed;
    const char* server;
    bool update;
  };
  const std::vector<Case> cases = {
      {"1.25", "1.3", true},   // decimals, not dotted versions
      {"1.9", "1.10", false},  // 1.9 is more than 1.1
      {"1.0", "1.0", false},
      {"2", "1.5", false},
      {"1.0.0", "2.0", false},  // unreadable installed version forces nothing
      {"1.0", "x", false},
      {"1.0", "", false},
      {"1.0", "1.2.3", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplashScreenController::NeedsUpdate(c.installed, c.server), c.update) << c.installed << " vs " << c.server;
  // The comma is taken as a thousands separator, not as a decimal mark.
  EXPECT_EQ(SplashScreenController::ReadVersion("1,000.5"), 1000.5);
}

class StartupFlowTest : public ::testing::Test {
 protected:
  // Language, version and the screen listener are all set between building the harness and Start,
  // so the first scene already runs with them and no early switch is missed.
  void Boot(const std::string& installedVersion = "1.0", const std::string& systemLanguage = "") {
    AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<AppHarness>(o);
    if (!systemLanguage.empty()) harness->device().SetSystemLanguage(systemLanguage);
    config = &harness->context().config;
    harness->context().config = WithVersion(installedVersion);
    switches.clear();
    harness->context().screenSwitched.Add([this](const std::string& name) { switches.push_back(name); });
    ASSERT_TRUE(harness->Start("Main"));
  }
  // Also called by hand between the cases of a loop. The second call finds a null harness and does
  // nothing, so gtest's own call afterwards is harmless.
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
  }
  Config WithVersion(const std::string& version) {
    Config c = harness->context().config;
    c.Set("appVersion", version);
    return c;
  }
  bool RunUntilScreen(const std::string& name, double step = 0.1) {
    // Sees only the screen current at each step. A screen that opens and closes within one step is
    // missed here but still recorded in switches.
    return harness->RunUntil([&] {
      if (harness->Screen() == name) return true;
      harness->http().WaitForActivity(2);
      return false;
    }, step);
  }
  std::vector<std::string> Endpoints() const {
    std::vector<std::string> out;
    for (const auto& r : harness->sim()->Log())
      if (!r.endpoint.empty()) out.push_back(r.endpoint);
    return out;
  }
  int Count(const std::string& endpoint) const {
    int n = 0;
    // The comparison yields 0 or 1, which is added to the count.
    for (const auto& e : Endpoints()) n += e == endpoint;
    return n;
  }
  // Looks through the whole switch history, so it also finds a screen that has since been left.
  bool Saw(const std::string& screen) const {
    for (const auto& s : switches)
      if (s == screen) return true;
    return false;
  }

  std::unique_ptr<AppHarness> harness;
  const Config* config = nullptr;
  std::vector<std::string> switches;

 private:
};

TEST_F(StartupFlowTest, SplashThenHomeAfterTheChecks) {
  Boot();
  // After 2.5 seconds the splash must still be up and the server untouched; only then does the
  // test let start-up go on.
  harness->Advance(2.5, 0.1);
  EXPECT_EQ(harness->Screen(), "Splash");
  EXPECT_EQ(Count("App/getLatestVersionAndroid"), 0) << "the splash waits before the check";
  ASSERT_TRUE(RunUntilScreen("Home"));
  const auto endpoints = Endpoints();
  ASSERT_FALSE(endpoints.empty());
  EXPECT_EQ(endpoints.front(), "App/getLatestVersionAndroid");
  EXPECT_EQ(Count("User/app_translation"), 1);
  EXPECT_TRUE(harness->context().appWasInit);
  EXPECT_TRUE(harness->Find("Canvas/BottomBar")->activeInHierarchy());
  EXPECT_EQ(harness->Find("Canvas")->Find("Splash/Content/OpeningVideo"), nullptr) << "the opening video is destroyed";
}

// The splash reads the built-in table in the system's language while the version check waits.
TEST_F(StartupFlowTest, SplashShowsItsTaglineInTheSystemLanguageBeforeTheCheck) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR.UTF-8", "Seu próximo carro começa aqui"},
      {"es_PE.UTF-8", "Tu próximo auto empieza aquí"},
      {"en_US.UTF-8", "Your next car starts here"},
  };
  for (auto [language, tagline] : cases) {
    SCOPED_TRACE(language);
    Boot("1.0", language);
    harness->Advance(0.5, 0.1);
    ASSERT_EQ(harness->Screen(), "Splash");
    // With no version check sent yet, the tagline cannot depend on a reply from the server.
    EXPECT_EQ(Count("App/getLatestVersionAndroid"), 0);
    EXPECT_EQ(harness->Find("Canvas/Splash/Content/Tagline")->GetComponent<Text>()->text(), tagline);
    TearDown();
  }
}

TEST_F(StartupFlowTest, NewerServerVersionOpensUpdateAndNeverHome) {
  Boot("1.25");
  // Setting the version after Boot is in time because the splash waits before it sends the check.
  harness->sim()->State().SetAppVersion({"1.3", "prod", "BR"});
  ASSERT_TRUE(RunUntilScreen("UpdateApp"));
  // The translations are requested even when an update is forced. The five seconds that follow
  // give Home time to open wrongly.
  ASSERT_TRUE(harness->RunUntil([&] {
    harness->http().WaitForActivity(2);
    return Count("User/app_translation") == 1;
  }, 0.1));
  harness->Advance(5, 0.1);
  EXPECT_FALSE(Saw("Home"));
  EXPECT_FALSE(harness->context().appWasInit);
  ASSERT_TRUE(harness->Tap("Canvas/UpdateApp/Content/UpdateButton"));
  // One tap opens exactly one address, and it is the one StoreAddress builds from the same
  // configuration.
  ASSERT_EQ(harness->device().openedUrls.size(), 1u);
  EXPECT_EQ(harness->device().openedUrls[0], UpdateAppController::StoreAddress(harness->context().config));
  EXPECT_NE(UpdateAppController::StoreAddress(harness->context().config).find("/store/apps/details?id=com.example.vehiclemarket"), std::string::npos);
}

TEST_F(StartupFlowTest, FailedChecksShowTheWindowAndRetryUntilOneSucceedsWithAnUpdate) {
  Boot("1.0");
  harness->sim()->State().SetAppVersion({"2.0", "prod", "BR"});
  // The short timeout turns the delayed reply into a failure as well, so the four scripted replies
  // fail in four different ways.
  harness->app()->GetDatabase()->SetTimeout(0.3);
  harness->sim()->Script("App/getLatestVersionAndroid",
                         {ScriptedReply::Garbage(), ScriptedReply::Empty(), ScriptedReply::Delay(2000),
                          ScriptedReply::Status(500, "boom")});
  ASSERT_TRUE(harness->RunUntil([&] {
    harness->http().WaitForActivity(2);
    return harness->navigator()->ConnectionErrorWindowExists();
  }, 0.1));
  // The error window lies over the splash; the failure itself does not change the screen.
  EXPECT_EQ(harness->Screen(), "Splash");
  ASSERT_TRUE(RunUntilScreen("UpdateApp"));
  // Four scripted failures plus the first ordinary reply, whose 2.0 is above the installed 1.0 and
  // so ends on the update screen.
  EXPECT_EQ(Count("App/getLatestVersionAndroid"), 5);
  EXPECT_FALSE(Saw("Home"));
  EXPECT_FALSE(harness->navigator()->ConnectionErrorWindowExists()) << "the window leaves with the splash";
}

TEST_F(StartupFlowTest, CountryFromTheVersionCheck) {
  struct Case {
    std::string reply;
    DatabaseModel::CountryCode expected;
  };
  // The cases share one running app, so each begins with the country the previous one left. The
  // number 3 gives BR, 2 brings back PE, and the last two, a lowercase name and no code at all,
  // end on PE.
  const std::vector<Case> cases = {
      {R"({"endpoint":"prod","version":"1.0","country_code":"PE"})", DatabaseModel::CountryCode::PE},
      {R"({"endpoint":"prod","version":"1.0","country_code":3})", DatabaseModel::CountryCode::BR},
      {R"({"endpoint":"prod","version":"1.0","country_code":2})", DatabaseModel::CountryCode::PE},
      {R"({"endpoint":"prod","version":"1.0","country_code":"pe"})", DatabaseModel::CountryCode::PE},
      {R"({"endpoint":"prod","version":"1.0"})", DatabaseModel::CountryCode::PE},
  };
  Boot();
  ASSERT_TRUE(RunUntilScreen("Home"));
  AppManager* app = harness->app();
  LocalizationManager* lm = app->GetLocalizationManager();
  for (const Case& c : cases) {
    // The scripted reply answers the check started just below, so each case gets exactly its own
    // text.
    harness->sim()->Script("App/getLatestVersionAndroid", {ScriptedReply::Raw(c.reply)});
    bool done = false;
    app->StartCoroutine(app->CheckApp([&done](const DatabaseModel::AppInfo&) { done = true; }));
    ASSERT_TRUE(harness->RunUntil([&] {
      harness->http().WaitForActivity(2);
      return done;
    }));
    EXPECT_EQ(lm->Country(), c.expected) << c.reply;
  }
}

TEST_F(StartupFlowTest, EnvironmentNameChoosesTheHostOnlyWhenItIsAHostLabel) {
  Boot();
  harness->sim()->State().SetAppVersion({"1.0", "staging-2", "BR"});
  ASSERT_TRUE(RunUntilScreen("Home"));
  // The environment name becomes the first label of the host, so staging-2 gives
  // staging-2.api.localhost.
  EXPECT_NE(harness->context().wrapperURL.find("https://staging-2.api.localhost:"), std::string::npos);
  bool sawEnvironmentHost = false;
  // Each translation request overwrites the flag, so the last one in the log decides.
  for (const auto& r : harness->sim()->Log())
    if (r.endpoint == "User/app_translation") sawEnvironmentHost = r.host == "staging-2.api.localhost";
  EXPECT_TRUE(sawEnvironmentHost) << "requests after the check use the environment's host";
}

TEST_F(StartupFlowTest, InvalidEnvironmentNameIsAFailedCheck) {
  Boot();
  // Dots and a slash do not fit in a single host label. Were the name put into the address as it
  // stands, later requests would go to another host.
  harness->sim()->State().SetAppVersion({"1.0", "evil.example.com/x", "BR"});
  ASSERT_TRUE(harness->RunUntil([&] {
    harness->http().WaitForActivity(2);
    // A second request shows that the first reply was refused and the check repeated.
    return Count("App/getLatestVersionAndroid") >= 2;
  }, 0.1));
  EXPECT_TRUE(harness->navigator()->ConnectionErrorWindowExists());
  EXPECT_EQ(harness->Screen(), "Splash");
  // The address stays at the production base, and the loop below confirms that no request in the
  // log went to another host.
  EXPECT_EQ(harness->context().wrapperURL, harness->context().config.GetString("api.productionBaseUrl"));
  for (const auto& r : harness->sim()->Log()) EXPECT_EQ(r.host, "api.localhost");
  // A valid name from the server lets the next retry succeed, so the refusal is not final.
  harness->sim()->State().SetAppVersion({"1.0", "prod", "BR"});
  ASSERT_TRUE(RunUntilScreen("Home"));
}

TEST_F(StartupFlowTest, SplashOpenedAgainAfterStartUpGoesHomeWithoutAServerCall) {
  Boot();
  ASSERT_TRUE(RunUntilScreen("Home"));
  auto* splash = harness->Find("Canvas")->Find("Splash")->GetComponent<SplashScreenView>();
  ASSERT_NE(splash, nullptr);
  // The start-up's own calls; the home page that opens loads its feed.
  auto startupCalls = [&] { return Count("App/getLatestVersionAndroid") + Count("User/app_translation"); };
  // Only the two start-up calls are counted, because Home sends requests of its own that would
  // disturb a total.
  const int before = startupCalls();
  // A fresh splash view (as a later scene load brings) finds start-up done.
  Object* again = harness->Find("Canvas")->CreateChild("SplashAgain");
  auto* view = again->AddComponent<SplashScreenView>();
  // The app is already on Home, so it first moves to Menu; otherwise the final screen check would
  // pass without the splash doing anything.
  harness->navigator()->SetInterface("Menu", false, true);
  // The new view was added directly and not opened by the navigator, so its opened event is sent
  // by hand.
  view->_SendOpened();
  harness->Advance(5, 0.1);
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_EQ(startupCalls(), before) << "no start-up call";
}

TEST_F(StartupFlowTest, BackOnHomeWithOneHistoryEntryMovesTheAppToTheBackground) {
  Boot();
  ASSERT_TRUE(RunUntilScreen("Home"));
  // This is the precondition of the test: with a single entry there is no earlier screen to go
  // back to.
  ASSERT_EQ(harness->navigator()->history().size(), 1u);
  // The back key does nothing while the feed's loading overlay shows.
  ASSERT_TRUE(harness->RunUntil([&] {
    if (!harness->navigator()->IsLoading()) return true;
    harness->http().WaitForActivity(2);
    return false;
  }, 0.1));
  harness->PressBack();
  // The frames let the key press be handled before the result is read; the screen must stay on
  // Home while the app moves to the back.
  harness->Frame(2);
  EXPECT_EQ(harness->device().movedToBack, 1);
  EXPECT_EQ(harness->Screen(), "Home");
}

}  // namespace
}  // namespace varko::test
