#include "tests/capture/CaptureFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/net/AwsUploadManager.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;
using Type = VehicleRegisterImageType;

// One report of the camera callback, kept in arrival order so a test can compare the whole
// sequence and not just the outcome. A step with neither flag set is progress.
struct Step {
  bool done, error;
  std::string key;
};

class SphericalCamera : public CaptureFixture {
 protected:
  // The camera's controls go through the control API as a test would post them.
  void SetFault(const nlohmann::json& fault) {
    // ASSERT_TRUE in a void helper returns from this helper alone; the calling test goes on with
    // the failure recorded.
    ASSERT_TRUE(Post("/__sim/camera", fault.dump()));
  }
  // Sends through the app's own HTTP client and pumps frames until the reply is in, so a fault is
  // in force before the test goes on.
  bool Post(const std::string& path, const std::string& body) {
    platform::net::HttpRequest r;
    r.method = platform::net::HttpMethod::Post;
    r.url = sim->Url("api.localhost", path);
    r.body = body;
    r.contentType = "application/json";
    bool done = false, ok = false;
    harness->http().Send(r, [&](platform::net::HttpResponse res) {
      done = true;
      ok = res.ok;
    });
    Pump([&] { return done; });
    return ok;
  }
  // Filtered by host because the same log also holds requests to other simulated hosts, such as
  // api.localhost. A second command would mean a second picture taken, so the tests bound this
  // number.
  int Commands() const {
    int n = 0;
    for (auto& r : sim->Log())
      if (r.host == "127.0.0.2" && r.path == "/osc/commands/execute") ++n;
    return n;
  }
  // Asks the manager for the name and the folder, so the tests look where the app itself would
  // write.
  std::filesystem::path PanoramaFile() const {
    return manager->LocalPath(Type::INTERIOR_360, manager->GetImageFilename(Type::INTERIOR_360, 0));
  }
  // Runs a capture to its end (done or an ending error) and returns every step it reported.
  // With `clockRuns` the app's clock goes on while a reply is awaited (a camera slower than the
  // exchange's limit); otherwise frames wait for the loopback.
  std::vector<Step> Capture(bool clockRuns = false) {
    std::vector<Step> steps;
    bool ended = false;
    Spherical()->TakePicture([&](bool done, bool error, const std::string& key) {
      steps.push_back({done, error, key});
      // A camera that is not connected does not end a capture: the check is repeated, and waiting
      // goes on after that key. Any other error, or done, is the end.
      if (done || (error && key != "error-camera-not-connected")) ended = true;
    });
    // Steps of 0.25 s move the app's clock on without waiting for the network, so a reply held
    // back for 8000 ms meets the exchange's limit first.
    if (clockRuns) harness->RunUntil([&] { return ended; }, 0.25);
    else Pump([&] { return ended; });
    return steps;
  }
  // Lets the app run a while of real time (replies in flight arrive meanwhile).
  void Settle(int ms) {
    // The end is taken from the steady clock because replies arrive in real time. The cap handed
    // to RunUntil lies a second beyond it, so the condition ends the wait: Settle(1500) has a cap
    // of 2500 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    harness->RunUntil([&] { return std::chrono::steady_clock::now() >= until; }, 1.0 / 30.0, std::chrono::milliseconds(ms + 1000));
  }
  // Needs activeInHierarchy as well as the name, so a window that still exists but is hidden
  // counts as not shown.
  bool ProgressShown() const {
    bool found = false;
    harness->runtime().ForEachObject([&](Object& o) {
      if (o.name().find("ProgressPopUp") != std::string::npos && o.activeInHierarchy()) found = true;
    });
    return found;
  }
  // Second half of the exchange, to be called after a capture that ended in done. Unlike in
  // Capture, any error ends it.
  std::vector<Step> Fetch() {
    std::vector<Step> steps;
    bool ended = false;
    Spherical()->GetCameraLastImage([&](bool done, bool error, const std::string& key) {
      steps.push_back({done, error, key});
      if (done || error) ended = true;
    });
    Pump([&] { return ended; });
    return steps;
  }
  static std::vector<std::string> Keys(const std::vector<Step>& steps) {
    std::vector<std::string> k;
    for (auto& s : steps) k.push_back(s.key);
    return k;
  }
};

TEST_F(SphericalCamera, OneCaptureCommandWaitsForTheNewFileAndStoresItsBytesUnchanged) {
  auto steps = Capture();
  // The lists are compared whole, so a key that is missing, repeated or out of order fails.
  EXPECT_EQ(Keys(steps), (std::vector<std::string>{"checking-camera-connection", "checking-camera-status", "taking-picture",
                                                    "waiting-camera-response", "downloading-image-file"}));
  // Done here means that the camera has the new file. Nothing is on disk until Fetch.
  ASSERT_TRUE(steps.back().done);
  EXPECT_EQ(Commands(), 1);
  // The camera held one picture; the new one is the second.
  EXPECT_TRUE(Spherical()->lastImageUrl.ends_with("/files/100RICOH/R0010002.JPG")) << Spherical()->lastImageUrl;
  auto fetched = Fetch();
  EXPECT_EQ(Keys(fetched), (std::vector<std::string>{"saving-image-file", "image-succesfully-saved"}));
  std::ifstream in(PanoramaFile(), std::ios::binary);
  // Binary mode and istreambuf_iterator keep blanks and line ends as they are, so this compares
  // byte for byte. Picture(2) belongs to R0010002.JPG.
  std::string stored((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(stored, operator_sim::SphericalCameraService::Picture(2));
  EXPECT_TRUE(PanoramaFile().string().ends_with("interior360/i360-17-123.jpg"));
}

TEST_F(SphericalCamera, ACameraWithNoFileYetIsSentOneCommandAndItsFirstFileIsTheNewOne) {
  // With no earlier file there is no old address to compare with, so the first address that
  // appears must be taken as new.
  SetFault({{"empty", true}});
  auto steps = Capture();
  ASSERT_FALSE(steps.empty());
  EXPECT_TRUE(steps.back().done);
  EXPECT_EQ(Commands(), 1);
  EXPECT_TRUE(Spherical()->lastImageUrl.ends_with("R0010001.JPG"));
}

TEST_F(SphericalCamera, EveryFaultEndsInADefinedErrorWithinTheLimitAndStoresNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool fetch;  // the fault is met when the file is fetched
    std::string key;
    bool clockRuns = false;
  };
  // The 503 replies are many, so that repeated state reads keep failing. In the unreadable case
  // the first read is good and the second is garbage, which places the fault after the first read.
  // The slow case needs the running clock, as frames would otherwise wait for the reply. The file
  // that is no JPEG passes the capture and fails in the fetch.
  const std::vector<Case> cases = {
      {"latest file never changes", [&] { SetFault({{"stuck", true}}); }, false, "error-camera-timeout"},
      {"state read fails", [&] { sim->Script("127.0.0.2/osc/state", std::vector<ScriptedReply>(200, ScriptedReply::Status(503, "busy"))); },
       false, "error-camera-timeout"},
      {"command fails", [&] { sim->Script("127.0.0.2/osc/commands/execute", {ScriptedReply::Status(500, "{}")}); }, false,
       "error-taking-picture"},
      {"state unreadable while waiting",
       [&] { sim->Script("127.0.0.2/osc/state", {ScriptedReply::Raw(R"({"state":{"_latestFileUrl":""}})"), ScriptedReply::Garbage()}); },
       false, "error-connecting-to-camera"},
      {"slow answers", [&] { sim->Script("127.0.0.2/osc/commands/execute", {ScriptedReply::Delay(8000)}); }, false,
       "error-camera-timeout", true},
      {"file is not a JPEG", [&] { SetFault({{"notJpeg", true}}); }, true, "error-saving-image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left in the simulator, and the file is removed too, so the
    // checks below speak for this case alone.
    sim->Reset();
    std::filesystem::remove(PanoramaFile());
    c.arrange();
    // The limit counts on the app's clock, so the start is read from that clock and not from real
    // time.
    const double start = harness->runtime().time().unscaledTime();
    auto steps = Capture(c.clockRuns);
    std::vector<Step> all = steps;
    if (c.fetch) {
      // The capture must succeed first, or the fetch would be meeting some other fault. The empty
      // check stands before back(), which is undefined on an empty vector.
      ASSERT_TRUE(!steps.empty() && steps.back().done);
      auto fetched = Fetch();
      all.insert(all.end(), fetched.begin(), fetched.end());
    }
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(all.back().error);
    EXPECT_EQ(all.back().key, c.key);
    EXPECT_LE(harness->runtime().time().unscaledTime() - start, Camera360Manager::EXCHANGE_LIMIT_SECONDS + 2);
    // At most one, not exactly one: a fault in reading the state can end the capture before a
    // command is sent.
    EXPECT_LE(Commands(), 1);
    EXPECT_FALSE(std::filesystem::exists(PanoramaFile()));
  }
}

TEST_F(SphericalCamera, AnUnreachableCameraIsCheckedEverySecondUntilCancelled) {
  harness->context().config.Set("sphericalCamera", "http://127.0.0.3:1");
  std::vector<Step> steps;
  Spherical()->TakePicture([&](bool done, bool error, const std::string& key) { steps.push_back({done, error, key}); });
  ASSERT_TRUE(Pump([&] { return steps.size() >= 4; }));
  // Starts at 1 because the first step announces the check itself; the three or more after it are
  // failed checks.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i].key, "error-camera-not-connected");
  Spherical()->cancelCurrentProcess = true;
  const size_t seen = steps.size();
  harness->Advance(3);
  // One report may already be under way when the flag is set, so one more is accepted. With a
  // check every second, a capture that ignored the flag would add about three in these 3 s.
  EXPECT_LE(steps.size(), seen + 1);
  EXPECT_EQ(Commands(), 0);
}

TEST_F(SphericalCamera, CancellingAtEachStageLeavesNoFileAndNoDoneStatus) {
  for (const std::string stage : {"checking-camera-connection", "checking-camera-status", "taking-picture", "waiting-camera-response"}) {
    SCOPED_TRACE(stage);
    sim->Reset();
    bool done = false;
    std::vector<std::string> after;
    bool cancelled = false;
    Spherical()->TakePicture([&](bool d, bool, const std::string& key) {
      // Tested before the flag is set below, so the report that triggers the cancel is not
      // counted, while any later one is.
      if (cancelled) after.push_back(key);
      if (key == stage) {
        Spherical()->cancelCurrentProcess = true;
        cancelled = true;
      }
      if (d) done = true;
    });
    Settle(1500);
    EXPECT_FALSE(done);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(after.empty()) << after.front();
    // Cancelling at "taking-picture" must still keep the command back, so that step has to be
    // reported before the request goes out. At "waiting-camera-response" the one command may
    // already be sent.
    EXPECT_LE(Commands(), stage == "waiting-camera-response" ? 1 : 0);
  }
  // Cancelled while the file is being fetched: nothing is written.
  sim->Reset();
  ASSERT_TRUE(Capture().back().done);
  bool stored = false;
  Spherical()->GetCameraLastImage([&](bool d, bool, const std::string&) { stored = stored || d; });
  // Set with no frame run since the call, so the cancel comes while the fetch is still open.
  Spherical()->cancelCurrentProcess = true;
  Settle(1500);
  EXPECT_FALSE(stored);
  EXPECT_FALSE(std::filesystem::exists(PanoramaFile()));
  // A new capture after a cancelled one starts over with an empty recorded address.
  std::vector<std::string> keys;
  Spherical()->TakePicture([&](bool, bool, const std::string& key) { keys.push_back(key); });
  // No frame runs between the call and these checks, so TakePicture must report its first step and
  // clear the address of the earlier capture before it returns.
  EXPECT_EQ(keys.front(), "checking-camera-connection");
  EXPECT_TRUE(Spherical()->lastImageUrl.empty());
}

TEST_F(SphericalCamera, ThePanoramicStepShowsItsProgressAndQueuesTheFileForTheInterior360Bucket) {
  // The server knows registration 123.
  sim->State().SaveRegistration({{"id", 123}, {"user_id", 17}, {"plate", "ABC1D23"}});
  bool succeeded = false, cancelled = false;
  capture->TakePanoramicInteriorPicture([&] { succeeded = true; }, [&] { cancelled = true; }, true);
  Frames();
  EXPECT_TRUE(ProgressShown());
  // Waits for either outcome, so a failed step shows at once in the next check and not as a
  // timeout.
  ASSERT_TRUE(Pump([&] { return succeeded || cancelled; }));
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(Commands(), 1);
  EXPECT_TRUE(manager->CurrentRegister.has_panoramic_interior);
  const std::string name = manager->CurrentRegister.panoramic_interior_filename;
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  // The configured value is a host-style address; the part before ".s3.localhost" is the bucket's
  // name.
  const std::string bucket = buckets.INTERNAS_360.substr(0, buckets.INTERNAS_360.find(".s3.localhost"));
  // The object's key is user id, registration id and file name, here 17/123/ and the name held in
  // the register, which match the registration saved above.
  auto stored = sim->Objects().Object(bucket, "17/123/" + name);
  ASSERT_TRUE(stored.has_value()) << name;
  EXPECT_EQ(*stored, operator_sim::SphericalCameraService::Picture(2));
  int saves = 0;
  for (auto& r : sim->Log()) saves += r.endpoint == "VehicleRegister/SavePanoramicInterior";
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(ProgressShown());
}

TEST_F(SphericalCamera, APanoramicFailureClosesTheWindowWithTheCamerasMessage) {
  // The picture itself is taken normally with this fault; what fails is storing the fetched file,
  // so the step repeats the fetch.
  SetFault({{"notJpeg", true}});
  bool succeeded = false, cancelled = false;
  capture->TakePanoramicInteriorPicture([&] { succeeded = true; }, [&] { cancelled = true; }, false);
  ASSERT_TRUE(Pump([&] { return succeeded || cancelled; }));
  EXPECT_TRUE(cancelled);
  // Three fetches, then the warning.
  int fetches = 0;
  for (auto& r : sim->Log()) fetches += r.host == "127.0.0.2" && r.path.starts_with("/files/");
  EXPECT_EQ(fetches, 3);
  Frames();
  EXPECT_FALSE(ProgressShown());
  EXPECT_TRUE(harness->navigator()->isShowingWarningOrConfirm());
  EXPECT_FALSE(std::filesystem::exists(PanoramaFile()));
}

}  // namespace
}  // namespace varko::test
