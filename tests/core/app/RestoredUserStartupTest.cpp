/*
 * Runs the app's start-up several times on the same files and checks that a signed-in user is
 * restored, refreshed on the server and forgotten after sign-out. StartRun replaces the harness
 * but keeps the folder, so what is on disk is the only thing one run hands to the next. The tests
 * then compare the simulator's request log with the expected order of start-up calls. A separate
 * test at the end checks that the configured splash wait is the one applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "core/app/AppManager.h"
#include "platform/net/HttpClient.h"
#include "tests/support/AppHarness.h"

namespace varko::test {
namespace {

constexpr const char* ANA = "ana.souza@example.com";
constexpr const char* ANA_PASSWORD = "dev-senha-ana";

// The order matters: a start with a saved user is compared with this list element by element.
// Without a user, User/getLoggedUser is missing and the later calls move up one place.
const std::vector<std::string> STARTUP_ENDPOINTS = {"App/getLatestVersionAndroid", "User/getLoggedUser",
                                                    "User/getDevice", "User/app_translation"};

// Runs of the real first scene that share one persistent folder, as starts of the program do.
class RestoredUserStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random suffix gives each test its own folder, so files left by another run cannot look
    // like a saved user.
    _root = std::filesystem::temp_directory_path() / ("varko-restored-" + std::to_string(seed()));
    std::filesystem::create_directories(_root);
  }
  void TearDown() override {
    // The app ends before its folder is deleted. The error_code overload keeps a failed removal
    // from throwing out of TearDown.
    harness.reset();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }

  // A new process: the previous run ends, a fresh app and simulator start on the same files.
  void StartRun() {
    // The old run must be gone before the new one starts, so that two apps never work on the same
    // folder at once.
    harness.reset();
    AppHarness::Options o;
    o.startSimulator = true;
    o.persistentRoot = _root;
    harness = std::make_unique<AppHarness>(o);
    ASSERT_TRUE(harness->Start("Main"));
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home"; })) << "start-up ends on " << harness->Screen();
    // Home can show while requests are still running; waiting for them keeps the log from growing
    // while a test reads it.
    ASSERT_TRUE(Pump([this] { return harness->http().InFlight() == 0; }));
  }
  bool Pump(const std::function<bool()>& predicate) {
    // The predicate is tested first, so a condition that already holds costs no wait. Otherwise
    // the HTTP client gets a chance to finish work before the next step.
    return harness->RunUntil([&] {
      if (predicate()) return true;
      harness->http().WaitForActivity(2);
      return false;
    }, 0.1);
  }
  // Looked up at each use because StartRun replaces the app; a pointer kept from the previous run
  // would dangle.
  AccountManager* accounts() const { return harness->app()->Manager<AccountManager>(); }
  std::filesystem::path UserFile() const { return _root / (AccountManager::USER_KEY + ".json"); }

  // The start-up requests in the order the simulator received them.
  std::vector<operator_sim::SimRequest> StartupRequests() const {
    std::vector<operator_sim::SimRequest> out;
    for (const auto& r : harness->sim()->Log())
      for (const auto& e : STARTUP_ENDPOINTS)
        if (r.endpoint == e) out.push_back(r);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<operator_sim::SimRequest>& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r.endpoint);
    return out;
  }

  void SignInAna() {
    // The callbacks write to these locals by reference, so the function pumps until one of them
    // has run. Both set done, and only the first fills success, which is how a refusal is told
    // apart.
    bool done = false;
    std::string success;
    accounts()->CheckLogin(
        ANA, ANA_PASSWORD,
        [&](const std::string& s) {
          success = s;
          done = true;
        },
        [&](const std::string&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(Pump([this] { return harness->http().InFlight() == 0; }));
    ASSERT_FALSE(success.empty()) << "sign-in refused";
    ASSERT_TRUE(std::filesystem::exists(UserFile()));
  }

  std::unique_ptr<AppHarness> harness;

 private:
  std::filesystem::path _root;
};

TEST_F(RestoredUserStartupTest, SavedUserIsRefreshedBeforeTheDeviceAndHomeOpens) {
  StartRun();
  EXPECT_FALSE(accounts()->HasUser());
  EXPECT_EQ(Names(StartupRequests()),
            (std::vector<std::string>{"App/getLatestVersionAndroid", "User/getDevice", "User/app_translation"}))
      << "a first run has no user to refresh";
  SignInAna();

  StartRun();
  const auto requests = StartupRequests();
  ASSERT_EQ(Names(requests), STARTUP_ENDPOINTS);
  // Index 1 is User/getLoggedUser and index 2 is User/getDevice, which the comparison above has
  // just established.
  EXPECT_EQ(requests[1].Field("id"), "1");
  EXPECT_EQ(requests[1].Field("email"), ANA);
  EXPECT_EQ(requests[2].Field("user_id"), "1") << "the device is registered for the restored user";
  ASSERT_TRUE(accounts()->HasUser());
  EXPECT_EQ(accounts()->currentUser->id, 1);
  EXPECT_EQ(accounts()->currentUser->email, ANA);
  EXPECT_EQ(accounts()->currentUser->password, "") << "a restored user never carries a password";
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_TRUE(harness->context().appWasInit);
}

TEST_F(RestoredUserStartupTest, SignOutLeavesTheNextStartSignedOut) {
  StartRun();
  SignInAna();
  StartRun();
  ASSERT_TRUE(accounts()->HasUser());

  accounts()->Logout(-1);
  // Sign-out may still have requests under way; they finish before the user and the file are
  // checked.
  ASSERT_TRUE(Pump([this] { return harness->http().InFlight() == 0; }));
  EXPECT_FALSE(accounts()->HasUser());
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
  EXPECT_EQ(harness->Screen(), "Home");

  StartRun();
  EXPECT_FALSE(accounts()->HasUser());
  const auto requests = StartupRequests();
  ASSERT_EQ(Names(requests),
            (std::vector<std::string>{"App/getLatestVersionAndroid", "User/getDevice", "User/app_translation"}));
  // With no user, User/getDevice moves to index 1 and carries -1 as the user id.
  EXPECT_EQ(requests[1].Field("user_id"), "-1");
}

TEST(SplashWaitSetting, ConfigurationReplacesTheScenesWait) {
  struct Case {
    double configured;
    bool checkedBeforeOneSecond;
  };
  // With 0 the check must come in under one second; with 2.5 it must come no earlier than 2.5,
  // which also makes the first comparison false.
  for (const Case& c : {Case{0, true}, Case{2.5, false}}) {
    AppHarness::Options o;
    o.startSimulator = true;
    if (auto dev = Config::LoadFile(AppHost::SourceDir() / "config" / "dev.json")) o.config = *dev;
    // Set after the file is loaded, so this value wins over the one in dev.json.
    o.config.Set("splashScreenSeconds", c.configured);
    AppHarness harness(o);
    ASSERT_TRUE(harness.Start("Main"));
    const double start = harness.clock().Now();
    ASSERT_TRUE(harness.RunUntil([&] {
      for (const auto& r : harness.sim()->Log())
        if (r.endpoint == "App/getLatestVersionAndroid") return true;
      harness.http().WaitForActivity(1);
      return false;
    }, 0.05));
    // Measured on the harness clock, which advances in steps of 0.05 here, so the wait can
    // slightly exceed the configured value.
    const double waited = harness.clock().Now() - start;
    EXPECT_EQ(waited < 1.0, c.checkedBeforeOneSecond) << "configured " << c.configured << ", waited " << waited;
    EXPECT_GE(waited, c.configured);
  }
}

}  // namespace
}  // namespace varko::test
