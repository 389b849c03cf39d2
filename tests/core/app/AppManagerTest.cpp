#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "accounts/AccountManager.h"
#include "capture/ARManager.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/DebugManager.h"
#include "platform/runtime/Log.h"
#include "core/storage/FileManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "tests/support/AppHarness.h"

using namespace varko;

namespace {

class AppManagerTest : public ::testing::Test {
 protected:
  void Boot() {
    test::AppHarness::Options o;
    o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
    harness = std::make_unique<test::AppHarness>(o);
    harness->registry().Register<ViewBase>("RecordingView");
  }
  std::unique_ptr<test::AppHarness> harness;
};

TEST_F(AppManagerTest, FirstRunWipesThePersistentFolderAndWritesTheVersionFile) {
  Boot();
  auto root = harness->persistentRoot();
  std::filesystem::create_directories(root / "images" / "old");
  std::ofstream(root / "images" / "old" / "a.jpg") << "x";
  std::ofstream(root / "stale.json") << "x";
  ASSERT_TRUE(harness->Start("NavMain"));
  EXPECT_FALSE(std::filesystem::exists(root / "images"));
  EXPECT_FALSE(std::filesystem::exists(root / "stale.json"));
  ASSERT_TRUE(std::filesystem::exists(root / "dmVyc2lvbg==.json"));
  auto* files = harness->app()->GetFileManager();
  auto version = files->LoadTextFile("dmVyc2lvbg==", "", true, false, "json");
  EXPECT_EQ(version.text, harness->context().config.GetString("appVersion"));
}

TEST_F(AppManagerTest, ExistingVersionFileMeansNothingIsDeletedAndItIsNotRewritten) {
  Boot();
  auto root = harness->persistentRoot();
  std::ofstream(root / "dmVyc2lvbg==.json") << "MC45";  // Base64 of an older version, "0.9"
  std::ofstream(root / "user.json") << "keep";
  ASSERT_TRUE(harness->Start("NavMain"));
  EXPECT_TRUE(std::filesystem::exists(root / "user.json"));
  std::ifstream in(root / "dmVyc2lvbg==.json");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "MC45");
}

TEST_F(AppManagerTest, ManagersAreChildrenNamedAfterTheirTypeAndFoundAgain) {
  Boot();
  ASSERT_TRUE(harness->Start("NavMain"));
  AppManager* app = harness->app();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->Manager<AccountManager>(), app->Manager<AccountManager>());
  Object* child = app->object().Find("AccountManager");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetComponent<AccountManager>(), app->Manager<AccountManager>());
  // The scene's own navigator child is used, not a second one.
  int navigators = 0;
  for (auto& c : app->object().children()) navigators += c->name() == "InterfaceManager" ? 1 : 0;
  EXPECT_EQ(navigators, 1);
  EXPECT_FALSE(app->GetInterfaceManager()->interfaceObjects.empty());
  EXPECT_EQ(harness->context().currentPlataform, Plataform::Mobile);
  EXPECT_EQ(harness->context().wrapperURL, harness->context().config.GetString("api.productionBaseUrl"));
  EXPECT_TRUE(harness->device().runInBackground);
}

TEST_F(AppManagerTest, StartUpCreatesTheManagersOfTheTableButNotTheOnDemandOnes) {
  Boot();
  ASSERT_TRUE(harness->Start("NavMain"));
  AppManager* app = harness->app();
  for (const char* name : {"FileManager", "Database", "InterfaceManager", "LocalizationManager", "AccountManager",
                           "DirectChatManager", "NotificationManager", "VehicleRegisterManager", "ARManager",
                           "Camera360Manager"})
    EXPECT_NE(app->object().Find(name), nullptr) << name;
  for (const char* name : {"DebugManager", "WebManager", "BranchManager"})
    EXPECT_EQ(app->object().Find(name), nullptr) << name;
  EXPECT_FALSE(app->Manager<ARManager>()->arCompatibility.compatibility);
  harness->Frame(2);
  EXPECT_FALSE(app->Manager<ARManager>()->arCompatibility.installed);
}

TEST_F(AppManagerTest, SceneZeroForcesPortraitAndOtherScenesClearTheFirstTimeFlag) {
  Boot();
  harness->device().SetScreenOrientation(ScreenOrientation::LandscapeLeft);
  ASSERT_TRUE(harness->Start("NavMain"));
  EXPECT_EQ(harness->device().screenOrientation(), ScreenOrientation::Portrait);
  EXPECT_TRUE(harness->context().firstTimeInScene);
  harness->runtime().LoadSceneNow("NavOther");
  EXPECT_FALSE(harness->context().firstTimeInScene);
  EXPECT_EQ(harness->app()->buildIndex, 1);
}

TEST(DebugManagerTest, LogVectorWritesEachNumberInItsShortestText) {
  EXPECT_EQ(DebugManager::LogVector(1, -2.5f, 0.1f), "(1, -2.5, 0.1)");
  EXPECT_EQ(DebugManager::LogVector(0, 0, 0.7071068f, 0.7071068f), "(0, 0, 0.7071068, 0.7071068)");
}

// A contract the program needs that no area provided stops the start-up with its name, before
// the first run's version file is written or a server call is made.
TEST(AppContractsTest, AMissingProviderStopsTheStartUpWithTheContractsName) {
  struct Case {
    const char* withoutStep;
    std::vector<std::string> missing;
  };
  for (const Case& c : {Case{"AccountManager", {"AccountsContract", "DeepLinksContract"}},
                        Case{"VehicleRegisterManager", {"RegistrationContract"}},
                        Case{"NotificationManager", {"NotificationsContract"}}}) {
    test::AppHarness::Options o;
    o.startSimulator = true;
    test::AppHarness harness(o);
    harness.context().startupSteps.erase(c.withoutStep);
    std::vector<std::string> errors;
    auto old = Log::SetSink([&](LogLevel level, std::string_view l) {
      if (level == LogLevel::Error) errors.emplace_back(l);
    });
    const bool started = harness.Start("Main");
    Log::SetSink(old);
    EXPECT_FALSE(started) << c.withoutStep;
    EXPECT_EQ(harness.app()->missingContracts(), c.missing) << c.withoutStep;
    for (const std::string& name : c.missing)
      EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                             [&name](const std::string& e) { return e.find(name) != std::string::npos; }),
                errors.end())
          << name;
    harness.Advance(5, 0.5);
    EXPECT_TRUE(harness.sim()->Log().empty()) << "no server call after a stopped start-up";
    EXPECT_FALSE(std::filesystem::exists(harness.persistentRoot() / "dmVyc2lvbg==.json"));
  }
}

// Each runtime has its own context: what one run sets is not seen by another in the process.
TEST(AppContractsTest, TwoRunsInOneProcessShareNothing) {
  test::AppHarness::Options o;
  o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
  test::AppHarness first(o);
  test::AppHarness second(o);
  first.registry().Register<ViewBase>("RecordingView");
  second.registry().Register<ViewBase>("RecordingView");
  ASSERT_TRUE(first.Start("NavMain"));
  ASSERT_TRUE(second.Start("NavMain"));
  first.context().appWasInit = true;
  first.context().wrapperURL = "https://first.localhost/";
  EXPECT_FALSE(second.context().appWasInit);
  EXPECT_NE(second.context().wrapperURL, first.context().wrapperURL);
  EXPECT_NE(first.app(), second.app());
  EXPECT_EQ(AppManager::GetInstance(first.runtime()), first.app());
  EXPECT_NE(first.app()->Get<AccountsContract>(), second.app()->Get<AccountsContract>());
  // Without a recorded application object the one named "AppManager" is found.
  AppManager* recorded = first.app();
  first.context().instance = {};
  EXPECT_EQ(AppManager::GetInstance(first.runtime()), recorded);
  first.context().instance = recorded->handle();
  first.runtime().LoadSceneNow("NavOther");
  EXPECT_FALSE(first.context().firstTimeInScene);
  EXPECT_TRUE(second.context().firstTimeInScene);
}

}  // namespace
