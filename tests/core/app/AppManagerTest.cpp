/*
 * Checks the app's start-up: what happens to the data folder on a first run, which configured
 * addresses are refused, which managers are created and in what order, and how a missing contract
 * stops it. A test arranges files, configuration or start-up steps on a new harness and then calls
 * Start, which runs the sequence and returns false when it is stopped. The outcome is read from
 * the files on disk, the app object's children and the context that belongs to that run. The
 * version file decides between a first run, which wipes the folder, and a later one, which does
 * not.
 */
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "accounts/AccountManager.h"
#include "capture/ARManager.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/DebugManager.h"
#include "platform/runtime/Log.h"
#include "core/net/NetUtility.h"
#include "core/storage/FileManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "tests/support/AppHarness.h"

using namespace varko;

namespace {

// The harness is built by Boot and not in SetUp, so a test can put files in place before Start and
// can build a new harness for each case of a loop.
class AppManagerTest : public ::testing::Test {
 protected:
  // Makes the harness and its data folder but does not start the app. The view type has to be
  // registered before Start, which loads the scene.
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
  // A nested folder as well as a loose file, so a wipe that removes only top-level files would
  // fail.
  std::filesystem::create_directories(root / "images" / "old");
  std::ofstream(root / "images" / "old" / "a.jpg") << "x";
  std::ofstream(root / "stale.json") << "x";
  ASSERT_TRUE(harness->Start("NavMain"));
  EXPECT_FALSE(std::filesystem::exists(root / "images"));
  EXPECT_FALSE(std::filesystem::exists(root / "stale.json"));
  ASSERT_TRUE(std::filesystem::exists(root / "dmVyc2lvbg==.json"));
  auto* files = harness->app()->GetFileManager();
  // Read through the file manager because the text is stored encoded; the raw content would not
  // equal the configured version.
  auto version = files->LoadTextFile("dmVyc2lvbg==", "", true, false, "json");
  EXPECT_EQ(version.text, harness->context().config.GetString("appVersion"));
}

TEST_F(AppManagerTest, ExistingVersionFileMeansNothingIsDeletedAndItIsNotRewritten) {
  Boot();
  auto root = harness->persistentRoot();
  // The version differs from the app's own on purpose: an older version must not be taken for a
  // first run.
  std::ofstream(root / "dmVyc2lvbg==.json") << "MC45";  // Base64 of an older version, "0.9"
  std::ofstream(root / "user.json") << "keep";
  ASSERT_TRUE(harness->Start("NavMain"));
  EXPECT_TRUE(std::filesystem::exists(root / "user.json"));
  std::ifstream in(root / "dmVyc2lvbg==.json");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  // Compares the raw content, so a rewrite with the current version would show here.
  EXPECT_EQ(content, "MC45");
}

// A version file that exists but cannot be read (a folder, a dangling link, a link to a folder
// outside) is not a first run: it is rewritten and nothing else is deleted, nor anything a link
// points at.
TEST_F(AppManagerTest, AnUnreadableVersionFileIsRewrittenAndNothingElseIsDeleted) {
  namespace fs = std::filesystem;
  // Each case puts something other than a regular file in the version file's place; make gets that
  // path and the outside folder a link may point to.
  struct Case {
    const char* name;
    std::function<void(const fs::path& version, const fs::path& outside)> make;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& v, const fs::path&) { fs::create_directory(v); }},
      {"dangling link", [](const fs::path& v, const fs::path& o) { fs::create_symlink(o / "gone", v); }},
      {"link to a folder", [](const fs::path& v, const fs::path& o) { fs::create_directory_symlink(o, v); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    fs::path root = harness->persistentRoot();
    // A sibling of the data folder, not inside it, so only a followed link could lead a delete
    // there.
    fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "theirs.txt") << "theirs";
    std::ofstream(root / "user.json") << "keep";
    fs::create_directories(root / "media");
    fs::create_directory_symlink(outside, root / "media" / "link");
    c.make(root / "dmVyc2lvbg==.json", outside);
    ASSERT_TRUE(harness->Start("NavMain"));
    EXPECT_TRUE(fs::exists(root / "user.json"));
    EXPECT_TRUE(fs::is_symlink(root / "media" / "link"));
    EXPECT_TRUE(fs::exists(outside / "theirs.txt"));
    // symlink_status does not follow links, so the link or folder itself must have been replaced
    // by a real file. Writing through the link would leave a link here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "dmVyc2lvbg==.json")));
    auto version = AppManager::GetInstance(harness->runtime())->GetFileManager()->LoadTextFile("dmVyc2lvbg==", "", true, false, "json");
    EXPECT_EQ(version.text, harness->context().config.GetString("appVersion"));
    // Ends the app before the outside folder goes, and leaves the next case to Boot a new harness.
    harness.reset();
    fs::remove_all(outside);
  }
}

// The wipe of a first run removes links inside the data folder, never what they point at.
TEST_F(AppManagerTest, TheFirstRunWipeNeverFollowsLinks) {
  namespace fs = std::filesystem;
  Boot();
  fs::path root = harness->persistentRoot();
  fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
  fs::create_directories(outside / "deep");
  std::ofstream(outside / "deep" / "theirs.txt") << "theirs";
  fs::create_directories(root / "media");
  // One link lies inside a subfolder and one directly in the data folder, so both the recursive
  // removal and the walk over the top level are covered.
  fs::create_directory_symlink(outside, root / "media" / "link");
  fs::create_directory_symlink(outside, root / "top-link");
  ASSERT_TRUE(harness->Start("NavMain"));
  // symlink_status looks at the entry itself. A plain exists would follow a link and call a
  // dangling one absent, although the link is still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "media")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "top-link")));
  EXPECT_TRUE(fs::exists(outside / "deep" / "theirs.txt"));
  fs::remove_all(outside);
}

// A relative CA file is resolved once, against the repository, whatever the current folder; the
// connection check reads that same resolved value.
TEST(AppConfiguration, ARelativeCaFileIsResolvedOnceForEveryPart) {
  namespace fs = std::filesystem;
  test::AppHarness::Options o;
  o.scenesDir = fs::path(VARKO_TEST_DATA) / "scenes";
  o.startSimulator = true;
  o.relativeCaFile = true;
  const fs::path cwd = fs::current_path();
  // From "/" a path taken relative to the current folder would not lead to the repository, so the
  // checks below pass only if it was resolved against the repository.
  fs::current_path("/");
  {
    // Lives in an inner block so that the app is gone before the current folder is put back.
    test::AppHarness harness(o);
    harness.registry().Register<ViewBase>("RecordingView");
    ASSERT_TRUE(harness.Start("NavMain"));
    const std::string ca = harness.context().config.GetString("tls.caFile");
    EXPECT_TRUE(fs::path(ca).is_absolute()) << ca;
    EXPECT_TRUE(fs::is_regular_file(ca)) << ca;
    // Text that is not empty means the connection check reached the simulator with the resolved
    // file.
    EXPECT_FALSE(NetUtility::GetHtmlFromUri(harness.runtime(), harness.sim()->Url("status.localhost", "/online.html")).empty());
  }
  fs::current_path(cwd);
}

// A configuration that names a plain address is refused at start, with the key in the log line.
TEST(AppConfiguration, APlainAddressInTheConfigurationIsRefusedAtStart) {
  test::AppHarness::Options o;
  o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
  // Starts from the development configuration and changes one value, so that value is the reason
  // for the refusal.
  auto config = Config::LoadFile(AppHost::SourceDir() / "config" / "dev.json");
  ASSERT_TRUE(config);
  // Upper case on purpose: a scheme is recognised whatever its case.
  config->Set("imageHost", "HTTP://images.example.test/");
  o.config = *config;
  test::AppHarness harness(o);
  EXPECT_FALSE(harness.Start("NavMain"));
}

// Blanks before a scheme once passed the check (it looked at the first characters only), and so
// did any scheme but http; only an https address written from its first character is accepted.
TEST(AppConfiguration, OnlyHttpsAddressesPassTheCheck) {
  struct Case {
    const char* value;
    bool refused;
  };
  // A value counts as an address when it holds a scheme followed by "://", so "a:b" and a file
  // path pass. Blanks in front cause a refusal even for https, and a scheme may contain signs such
  // as the plus in svn+ssh.
  const std::vector<Case> cases = {
      {"https://images.example.test/", false}, {"HTTPS://images.example.test/", false},
      {"not an address", false},                {"config/ca.pem", false},
      {"", false},                              {"a:b", false},
      {"  http://images.example.test/", true},  {"\thttp://images.example.test/", true},
      {"\n https://images.example.test/", true}, {"ftp://images.example.test/", true},
      {"ws://images.example.test/", true},      {"file:///etc/passwd", true},
      {"http://images.example.test/", true},    {"svn+ssh://images.example.test/", true},
  };
  for (const auto& c : cases) {
    Config config;
    config.Set("hosts.imageHost", c.value);
    const auto found = config.FirstPlainAddress();
    EXPECT_EQ(found.has_value(), c.refused) << c.value;
    if (found) {
      // The result is the full dotted key, not the value, so a message can name the entry to
      // change.
      EXPECT_EQ(*found, "hosts.imageHost") << c.value;
    }
  }
}

TEST(ConfigurationCheck, OnlyTheSphericalCameraKeyMayBeAPlainHttpOriginAndNothingElseAboutIt) {
  struct Case {
    std::string key;
    std::string value;
    bool refused;
    std::string origin;  // what the HTTP client may open over plain HTTP
  };
  const std::vector<Case> cases = {
      {"sphericalCamera", "http://192.168.1.1", false, "http://192.168.1.1"},
      {"sphericalCamera", "http://127.0.0.2:8443/", false, "http://127.0.0.2:8443"},
      {"sphericalCamera", "http://camera.local:80", false, "http://camera.local:80"},
      {"sphericalCamera", "http://192.168.1.1/osc", true, ""},
      {"sphericalCamera", "http://user@192.168.1.1", true, ""},
      {"sphericalCamera", " http://192.168.1.1", true, ""},
      {"sphericalCamera", "http://192.168.1.1:80x", true, ""},
      {"sphericalCamera", "ftp://192.168.1.1", true, ""},
      {"camera.sphericalCamera", "http://192.168.1.1", true, ""},
      {"imageHost", "http://192.168.1.1", true, ""},
  };
  for (const auto& c : cases) {
    Config config;
    config.Set(c.key, c.value);
    EXPECT_EQ(config.FirstPlainAddress().has_value(), c.refused) << c.key << " = " << c.value;
    // Checked along with the refusal because the two must agree: a refused value may not leave an
    // origin that the HTTP client could open.
    EXPECT_EQ(config.SphericalCameraOrigin().value_or(""), c.origin) << c.key << " = " << c.value;
  }
}

TEST_F(AppManagerTest, ManagersAreChildrenNamedAfterTheirTypeAndFoundAgain) {
  Boot();
  ASSERT_TRUE(harness->Start("NavMain"));
  AppManager* app = harness->app();
  ASSERT_NE(app, nullptr);
  // Asking twice gives the same object; a second manager would hold its own separate state.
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

TEST_F(AppManagerTest, StartUpCreatesTheManagersOfTheTableAndTheLinksButNotTheOnDemandOnes) {
  Boot();
  ASSERT_TRUE(harness->Start("NavMain"));
  AppManager* app = harness->app();
  for (const char* name : {"FileManager", "Database", "InterfaceManager", "LocalizationManager", "AccountManager",
                           "DirectChatManager", "NotificationManager", "VehicleRegisterManager", "ARManager",
                           "Camera360Manager", "BranchManager"})
    EXPECT_NE(app->object().Find(name), nullptr) << name;
  // Looked up by name and not through Manager<T>(), so the check does not itself ask for the
  // manager.
  for (const char* name : {"DebugManager", "WebManager"})
    EXPECT_EQ(app->object().Find(name), nullptr) << name;
  EXPECT_FALSE(app->Manager<ARManager>()->arCompatibility.compatibility);
  // Two frames later, so that an answer arriving after Start would be seen as well.
  harness->Frame(2);
  EXPECT_FALSE(app->Manager<ARManager>()->arCompatibility.installed);
}

// A manager that the start-up table does not name runs after the table's, without an edit in
// the core: its area only registers its step.
TEST_F(AppManagerTest, AStepOfAManagerTheTableDoesNotNameRunsAfterTheTable) {
  Boot();
  std::vector<std::string> ran;
  // AccountManager is in the table, so this entry takes the place of its own step and marks where
  // the table's part runs.
  harness->context().startupSteps["AccountManager"] = [&](AppManager&) { ran.push_back("AccountManager"); };
  harness->context().startupSteps["ZNewAreaManager"] = [&](AppManager&) { ran.push_back("ZNewAreaManager"); };
  // Registered after Z but expected before it: steps outside the table run in the order of their
  // names, not of their registration.
  harness->context().startupSteps["ANewAreaManager"] = [&](AppManager&) { ran.push_back("ANewAreaManager"); };
  // The result is not asserted: the replaced AccountManager step provides no accounts contract, so
  // this start-up ends as stopped, but the steps have run by then.
  harness->Start("NavMain");
  EXPECT_EQ(ran, (std::vector<std::string>{"AccountManager", "ANewAreaManager", "ZNewAreaManager"}));
}

TEST_F(AppManagerTest, SceneZeroForcesPortraitAndOtherScenesClearTheFirstTimeFlag) {
  Boot();
  // Set before Start, so that portrait afterwards can only come from the start-up.
  harness->device().SetScreenOrientation(ScreenOrientation::LandscapeLeft);
  ASSERT_TRUE(harness->Start("NavMain"));
  EXPECT_EQ(harness->device().screenOrientation(), ScreenOrientation::Portrait);
  EXPECT_TRUE(harness->context().firstTimeInScene);
  // NavOther has build index 1. Any scene but the first clears the flag, which the first one left
  // set.
  harness->runtime().LoadSceneNow("NavOther");
  EXPECT_FALSE(harness->context().firstTimeInScene);
  EXPECT_EQ(harness->app()->buildIndex, 1);
}

TEST(DebugManagerTest, LogVectorWritesEachNumberInItsShortestText) {
  // Shortest text that still reads back as the same float: 0.1f is written 0.1 and not
  // 0.100000001, and whole numbers get no decimal point.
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
  // Leaving out one step removes every contract it provides: without AccountManager both the
  // accounts and the deep links contract are missing. The list is compared whole, order included.
  for (const Case& c : {Case{"AccountManager", {"AccountsContract", "DeepLinksContract"}},
                        Case{"VehicleRegisterManager", {"RegistrationContract"}},
                        Case{"NotificationManager", {"NotificationsContract"}}}) {
    test::AppHarness::Options o;
    o.startSimulator = true;
    test::AppHarness harness(o);
    // The harness has filled in the steps by now, and Start has not read them yet, so this is the
    // moment to take one out.
    harness.context().startupSteps.erase(c.withoutStep);
    std::vector<std::string> errors;
    // SetSink returns the sink it replaces. It is put back right after Start because the lambda
    // refers to the local errors, which end with this round of the loop.
    auto old = Log::SetSink([&](LogLevel level, std::string_view l) {
      if (level == LogLevel::Error) errors.emplace_back(l);
    });
    const bool started = harness.Start("Main");
    Log::SetSink(old);
    EXPECT_FALSE(started) << c.withoutStep;
    EXPECT_EQ(harness.app()->missingContracts(), c.missing) << c.withoutStep;
    // Looks for the name anywhere in an error line, so the wording around it may change.
    for (const std::string& name : c.missing)
      EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                             [&name](const std::string& e) { return e.find(name) != std::string::npos; }),
                errors.end())
          << name;
    // Ten steps of 0.5 s give a request that was merely delayed time to appear in the log.
    harness.Advance(5, 0.5);
    EXPECT_TRUE(harness.sim()->Log().empty()) << "no server call after a stopped start-up";
    EXPECT_FALSE(std::filesystem::exists(harness.persistentRoot() / "dmVyc2lvbg==.json"));
  }
}

// Each runtime has its own context: what one run sets is not seen by another in the process.
TEST(AppContractsTest, TwoRunsInOneProcessShareNothing) {
  test::AppHarness::Options o;
  o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
  // Both harnesses are alive at once and started before either is changed, so a value kept in a
  // static would show up in the other.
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
  // Contracts are held per app as well, so a provider of one run does not answer for the other.
  EXPECT_NE(first.app()->Get<AccountsContract>(), second.app()->Get<AccountsContract>());
  // Without a recorded application object the one named "AppManager" is found.
  AppManager* recorded = first.app();
  // An empty handle forces the search by name. It is set again below before the next scene is
  // loaded.
  first.context().instance = {};
  EXPECT_EQ(AppManager::GetInstance(first.runtime()), recorded);
  first.context().instance = recorded->handle();
  // Only the first run changes scene, so the flag may change in its context and must stay set in
  // the second.
  first.runtime().LoadSceneNow("NavOther");
  EXPECT_FALSE(first.context().firstTimeInScene);
  EXPECT_TRUE(second.context().firstTimeInScene);
}

}  // namespace
