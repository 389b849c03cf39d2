/*
 * Uploads files to the simulated S3 store through the app's own upload manager and checks what the
 * store received and which callbacks ran. A test calls Boot first, since the harness, the manager
 * and the temporary directory exist only after it. WriteFile then makes a file and remembers its
 * bytes, Upload starts the transfer and counts results in an Outcome, and Settle runs frames until
 * a result is in and the workers have ended. Scripted store replies stand for faults and are set
 * before the upload that meets them. Log lines are gathered throughout and searched for signing
 * data at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/app/AppManager.h"
#include "core/net/AwsUploadManager.h"
#include "platform/runtime/Dispatcher.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/AppHarness.h"

using namespace varko;

namespace {

// Results are counted rather than flagged, so a callback that runs twice shows as 2. onMainThread
// starts true and is and-ed with each result, so one callback on a wrong thread leaves it false
// for good. It also stays true when no callback ran, so it means something only beside the counts.
// The callbacks hold a reference to this object, which must outlive them.
struct Outcome {
  int successes = 0;
  int errors = 0;
  std::string error;
  bool onMainThread = true;
};

class AwsUploadTest : public ::testing::Test {
 protected:
  // Called by the tests instead of SetUp, because the configuration must be final before the app
  // starts. The adjust function runs after the defaults here, so a value set by a test wins.
  void Boot(const std::function<void(Config&)>& adjust = nullptr) {
    test::AppHarness::Options o;
    o.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
    o.startSimulator = true;
    o.config = *Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json");
    // A short window lets the tests with a stalled server end soon.
    o.config.Set("aws.lowSpeedSeconds", 1);
    if (adjust) adjust(o.config);
    harness = std::make_unique<test::AppHarness>(o);
    ASSERT_TRUE(harness->Start("NavMain"));
    manager = harness->app()->GetAwsUploadManager();
    ASSERT_NE(manager, nullptr);
  }
  void SetUp() override {
    // Installed before Boot, so the lines of the app's start are checked as well.
    previousSink = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    // The harness goes first, while the sink still listens, so lines written during shutdown are
    // checked too. The sink captures this fixture and has to be taken out before the fixture dies.
    harness.reset();
    Log::SetSink(previousSink);
    const Config dev = *Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json");
    for (const std::string& line : lines) {
      // Pieces of a signed request header and of the XML a store sends when it refuses one.
      // Neither may reach the log.
      for (const char* secret : {"AWS4-HMAC", "Signature=", "Credential=", "<Error>", "SignatureDoesNotMatch", "StringToSign"}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
      }
      // Searching for an empty text finds it at position 0, so both keys must be non-empty in
      // dev.json or each line would fail.
      EXPECT_EQ(line.find(dev.GetString("aws.secretAccessKey")), std::string::npos) << line;
      EXPECT_EQ(line.find(dev.GetString("aws.accessKeyId")), std::string::npos) << line;
    }
  }

  // The seed is the size plus the length of the name, so a file has the same bytes in each run.
  // Two files of equal size with names of equal length get equal bytes; a test that must tell
  // files apart has to vary the size.
  std::filesystem::path WriteFile(const std::string& name, size_t size) {
    std::string bytes(size, '\0');
    std::mt19937 random(static_cast<unsigned>(size + name.size()));
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    auto path = harness->temporaryRoot() / name;
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    contents[path.string()] = bytes;
    return path;
  }

  // Must be called on the thread that runs the frames: its id is taken here and compared with the
  // thread of each callback.
  void Upload(const std::filesystem::path& file, const std::string& bucket, const std::string& directory,
              const std::string& filename, Outcome& outcome) {
    auto main = std::this_thread::get_id();
    manager->UploadFile(
        file.string(), bucket, directory, filename,
        [&outcome, main] {
          outcome.successes++;
          outcome.onMainThread = outcome.onMainThread && std::this_thread::get_id() == main;
        },
        [&outcome, main](std::string error) {
          outcome.errors++;
          outcome.error = std::move(error);
          outcome.onMainThread = outcome.onMainThread && std::this_thread::get_id() == main;
        });
  }

  // Returns false when either wait runs out of time. The counts are left to the caller, who can
  // then tell one result from two.
  bool Settle(const Outcome& outcome) {
    bool done = harness->RunUntil([&] { return outcome.successes + outcome.errors > 0; });
    // Once every worker has ended and its queue is drained, later frames must bring no second result.
    Dispatcher& dispatcher = harness->runtime().dispatcher();
    // The wait stands left of the && so that it runs even when the first one failed; workers then
    // get time to end before the caller's Outcome goes out of scope.
    done = harness->RunUntil([&] { return manager->UploadsRunning() == 0 && dispatcher.Pending() == 0; }) && done;
    harness->Frame(5);
    return done;
  }

  // A host starting with "photos.s3.localhost" gives "photos". Without that marker, find returns
  // npos and the whole host comes back.
  static std::string BucketName(const std::string& host) { return host.substr(0, host.find(".s3.localhost")); }
  // Scripts are keyed by the plain bucket host and the object key, so whatever follows
  // ".s3.localhost" in the upload host is dropped.
  std::string ScriptKey(const std::string& host, const std::string& key) {
    return BucketName(host) + ".s3.localhost/" + key;
  }

  std::unique_ptr<test::AppHarness> harness;
  // Taken from the app that the harness runs; not to be used after the harness is reset.
  AwsUploadManager* manager = nullptr;
  std::vector<std::string> lines;
  Log::Sink previousSink;
  // Bytes written by WriteFile, keyed by full path; writing the same path again replaces the
  // entry.
  std::map<std::string, std::string> contents;
};

TEST_F(AwsUploadTest, EveryBucketRoleStoresTheFileByteForByte) {
  Boot();
  const AwsBucket& b = manager->buckets();
  const std::vector<std::pair<std::string, std::string>> roles = {
      {"UPLOADS", b.UPLOADS},   {"CRLV", b.CRLV},       {"CNH", b.CNH},
      {"EXTERNAS", b.EXTERNAS}, {"EXTERNAS_360", b.EXTERNAS_360}, {"INTERNAS_360", b.INTERNAS_360},
      {"INTERNAS", b.INTERNAS}, {"EXTRAS", b.EXTRAS}, {"AVARIAS", b.AVARIAS}, {"FROM_GALLERY", b.FROM_GALLERY},
  };
  size_t size = 0;
  for (const auto& [role, host] : roles) {
    // Each role gets a size of its own, 150001, 300002 and so on, so a file stored in the wrong
    // bucket could not pass for the right one.
    size += 150001;
    SCOPED_TRACE(role);
    ASSERT_TRUE(host.ends_with(b.ACCELERATE));
    auto file = WriteFile(role + ".jpg", size);
    Outcome outcome;
    // The space, the accents and the plus sign need escaping in a URL. The object is then looked
    // up under the unescaped key, so a wrong or doubled escape means it is not found.
    Upload(file, host, "registers/42/fotos novas/", role + " ção+1.jpg", outcome);
    ASSERT_TRUE(Settle(outcome));
    EXPECT_EQ(outcome.successes, 1) << outcome.error;
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_TRUE(outcome.onMainThread);
    auto stored = harness->sim()->Objects().Object(BucketName(host), "registers/42/fotos novas/" + role + " ção+1.jpg");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, contents[file.string()]);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

TEST_F(AwsUploadTest, ALargeFileIsStreamedFromDiskAndStoredByteForByte) {
  Boot();
  // 50343993 bytes; the odd remainder makes the last block read from disk a partial one for the
  // usual power-of-two buffers.
  const size_t size = 48 * 1024 * 1024 + 12345;
  auto file = WriteFile("large.jpg", size);
  Outcome outcome;
  Upload(file, manager->buckets().EXTERNAS, "r/9/", "large.jpg", outcome);
  ASSERT_TRUE(Settle(outcome));
  EXPECT_EQ(outcome.successes, 1) << outcome.error;
  auto log = harness->sim()->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().Header("Content-Length").value_or(""), std::to_string(size));
  // The store checked the signed payload hash against what arrived.
  auto stored = harness->sim()->Objects().Object(BucketName(manager->buckets().EXTERNAS), "r/9/large.jpg");
  ASSERT_TRUE(stored.has_value());
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both 48 MiB texts on a mismatch.
  EXPECT_TRUE(*stored == contents[file.string()]);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(AwsUploadTest, AnEmptyFileIsSentWithLengthZeroAndTheEmptyHash) {
  Boot();
  auto file = WriteFile("empty.jpg", 0);
  Outcome outcome;
  Upload(file, manager->buckets().UPLOADS, "r/1/", "empty.jpg", outcome);
  ASSERT_TRUE(Settle(outcome));
  EXPECT_EQ(outcome.successes, 1) << outcome.error;
  auto log = harness->sim()->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().Header("Content-Length").value_or(""), "0");
  // The hash of zero bytes is a constant, so the header can be compared with a literal.
  EXPECT_EQ(log.back().Header("X-Amz-Content-SHA256").value_or(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The type does not follow the .jpg name.
  EXPECT_EQ(log.back().Header("Content-Type").value_or(""), "text/plain");
}

TEST_F(AwsUploadTest, AWrongSecretIsRefusedByTheStoreAndReportedOnce) {
  Boot([](Config& c) { c.Set("aws.secretAccessKey", "not-the-secret-of-the-store-0000000000000"); });
  auto file = WriteFile("a.jpg", 2000);
  Outcome outcome;
  Upload(file, manager->buckets().EXTERNAS, "r/1/", "a.jpg", outcome);
  ASSERT_TRUE(Settle(outcome));
  EXPECT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.successes, 0);
  // The status line alone is the error text; nothing of the reply's body is passed on.
  EXPECT_EQ(outcome.error, "HTTP/1.1 403 Forbidden");
  EXPECT_FALSE(harness->sim()->Objects().Object(BucketName(manager->buckets().EXTERNAS), "r/1/a.jpg"));
  EXPECT_TRUE(std::filesystem::exists(file));
}

struct FaultCase {
  std::string name;
  operator_sim::ScriptedReply reply;
  std::string expectedError;  // empty: any transport message
};

TEST_F(AwsUploadTest, FaultsAreReportedOnceOnTheMainThreadAndTheFileIsKept) {
  Boot();
  // Holds several of the fragments TearDown searches for, so logging a reply body would fail this
  // test.
  const std::string xml =
      "<Error><Code>SignatureDoesNotMatch</Code><StringToSign>AWS4-HMAC-SHA256 secret</StringToSign></Error>";
  // A 204 is a success in HTTP terms, yet it counts as an error here and carries a text of its
  // own.
  const std::vector<FaultCase> cases = {
      {"403", operator_sim::ScriptedReply::Status(403, xml), "HTTP/1.1 403 Forbidden"},
      {"500", operator_sim::ScriptedReply::Status(500, xml), "HTTP/1.1 500 Internal Server Error"},
      {"204", operator_sim::ScriptedReply::Status(204, ""), "NoContent"},
      {"reset mid-upload", operator_sim::ScriptedReply::Drop(), ""},
  };
  const std::string host = manager->buckets().UPLOADS;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    std::string name = "fault" + std::to_string(i) + ".jpg";
    auto file = WriteFile(name, 3 * 1024 * 1024);
    // Set before the upload starts, because the worker may reach the store at once. The file name
    // differs per case, so no case can use another's reply.
    harness->sim()->Script(ScriptKey(host, "r/2/" + name), {cases[i].reply});
    Outcome outcome;
    Upload(file, host, "r/2/", name, outcome);
    ASSERT_TRUE(Settle(outcome));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_TRUE(outcome.onMainThread);
    // The text for a dropped connection comes from the transport and is not pinned down; it only
    // has to be non-empty.
    if (!cases[i].expectedError.empty()) {
      EXPECT_EQ(outcome.error, cases[i].expectedError);
    }
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

// The port the store saw the PUT of that key come from: one connection, one port.
int PortOf(const std::vector<operator_sim::SimRequest>& log, const std::string& key) {
  // Returns the first match in log order, so for a repeated PUT of one key it is the port of the
  // earliest. The key is matched as the end of the path. No match gives 0, which no real
  // connection has.
  for (const auto& r : log)
    if (r.method == "PUT" && r.path.ends_with(key)) return r.remotePort;
  return 0;
}

TEST_F(AwsUploadTest, UploadsInTurnShareTheHostsConnectionAndUploadsAtOnceDoNot) {
  Boot();
  const std::string host = manager->buckets().UPLOADS;
  Outcome first, second;
  Upload(WriteFile("first.jpg", 200000), host, "r/7/", "first.jpg", first);
  // The first upload must be over before the second starts, otherwise its connection would still
  // be busy and could not be shared.
  ASSERT_TRUE(Settle(first));
  Upload(WriteFile("second.jpg", 200000), host, "r/7/", "second.jpg", second);
  ASSERT_TRUE(Settle(second));
  EXPECT_EQ(first.successes + second.successes, 2) << first.error << second.error;
  auto log = harness->sim()->Log();
  // Without this check two missing requests would compare as 0 == 0 and look like a shared
  // connection.
  ASSERT_NE(PortOf(log, "r/7/first.jpg"), 0);
  EXPECT_EQ(PortOf(log, "r/7/first.jpg"), PortOf(log, "r/7/second.jpg"));

  // One upload held by the store while another goes: each has a connection of its own.
  harness->sim()->Script(ScriptKey(host, "r/8/held.jpg"), {operator_sim::ScriptedReply::Delay(2000)});
  Outcome held, beside;
  Upload(WriteFile("held.jpg", 1000), host, "r/8/", "held.jpg", held);
  // The second starts only once the store holds the first, whose connection is then in use.
  ASSERT_TRUE(harness->RunUntil([&] { return PortOf(harness->sim()->Log(), "r/8/held.jpg") != 0; }));
  Upload(WriteFile("beside.jpg", 1000), host, "r/8/", "beside.jpg", beside);
  // Success and error of the held upload both count, since only its connection matters here.
  ASSERT_TRUE(harness->RunUntil([&] { return held.successes + held.errors + beside.successes + beside.errors == 2; }));
  ASSERT_TRUE(Settle(beside));
  EXPECT_EQ(beside.successes, 1) << beside.error;
  log = harness->sim()->Log();
  EXPECT_NE(PortOf(log, "r/8/held.jpg"), PortOf(log, "r/8/beside.jpg"));

  // A connection the store dropped is not used again: the next upload goes through. (A kept
  // connection found dead is retried once on a new one, so the store drops twice.)
  harness->sim()->Script(ScriptKey(host, "r/9/dropped.jpg"),
                         {operator_sim::ScriptedReply::Drop(), operator_sim::ScriptedReply::Drop()});
  Outcome dropped, after;
  Upload(WriteFile("dropped.jpg", 200000), host, "r/9/", "dropped.jpg", dropped);
  ASSERT_TRUE(Settle(dropped));
  // Two drops, one error: the retry inside the uploader is not reported to the caller.
  EXPECT_EQ(dropped.errors, 1);
  Upload(WriteFile("after.jpg", 200000), host, "r/9/", "after.jpg", after);
  ASSERT_TRUE(Settle(after));
  EXPECT_EQ(after.successes, 1) << after.error;
  auto stored = harness->sim()->Objects().Object(BucketName(host), "r/9/after.jpg");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, contents[(harness->temporaryRoot() / "after.jpg").string()]);
}

TEST_F(AwsUploadTest, AStalledOrDrippingServerIsAbortedByTheLowSpeedLimit) {
  // libcurl averages the speed over a few seconds; a high limit makes the stall count at once.
  Boot([](Config& c) { c.Set("aws.lowSpeedBytesPerSecond", 100000); });
  const std::string host = manager->buckets().UPLOADS;
  // A server that holds its answer, and one that drips it a byte at a time.
  const operator_sim::ScriptedReply replies[] = {operator_sim::ScriptedReply::Delay(8000),
                                                 operator_sim::ScriptedReply::Drip(1500, std::string(40, 'x'))};
  for (size_t i = 0; i < std::size(replies); ++i) {
    SCOPED_TRACE(i);
    const std::string name = "slow" + std::to_string(i) + ".jpg";
    harness->sim()->Script(ScriptKey(host, "r/7/" + name), {replies[i]});
    // So small a body is sent almost at once, which leaves the waiting for the reply as the slow
    // part.
    auto file = WriteFile(name, 100);
    Outcome outcome;
    Upload(file, host, "r/7/", name, outcome);
    ASSERT_TRUE(Settle(outcome));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  harness->sim()->Reset();
}

TEST_F(AwsUploadTest, CancelAfterTheResultIsQueuedGivesNoCallback) {
  Boot();
  auto file = WriteFile("c.jpg", 1000);
  Outcome outcome;
  Upload(file, manager->buckets().UPLOADS, "r/3/", "c.jpg", outcome);
  Dispatcher& dispatcher = harness->runtime().dispatcher();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls without running a frame, because a frame would drain the queue and deliver the result
  // before the cancel. The deadline ends the loop if nothing comes, and the assertion after it
  // reports that.
  while (dispatcher.Pending() == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GT(dispatcher.Pending(), 0u);
  manager->StopCurrentUpload();
  // These frames drain the queue; the queued result must find its upload cancelled.
  harness->Frame(5);
  EXPECT_EQ(outcome.successes + outcome.errors, 0);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(AwsUploadTest, CancelWhileTheServerStallsEndsWithoutCallback) {
  Boot();
  const std::string host = manager->buckets().UPLOADS;
  harness->sim()->Script(ScriptKey(host, "r/4/d.jpg"), {operator_sim::ScriptedReply::Delay(8000)});
  auto file = WriteFile("d.jpg", 1000);
  Outcome outcome;
  Upload(file, host, "r/4/", "d.jpg", outcome);
  // Waits until the store has logged the PUT, so the cancel meets a transfer that is waiting for
  // its reply and not one still to start.
  ASSERT_TRUE(harness->RunUntil([&] {
    for (const auto& r : harness->sim()->Log()) {
      if (r.method == "PUT") return true;
    }
    return false;
  }));
  manager->StopCurrentUpload();
  // The next upload starts at once and is delivered on its own.
  auto next = WriteFile("e.jpg", 10);
  Outcome second;
  Upload(next, host, "r/4/", "e.jpg", second);
  // Settle waits for UploadsRunning to reach 0, which includes the cancelled worker, so the counts
  // of the first upload are final when they are checked below.
  ASSERT_TRUE(Settle(second));
  EXPECT_EQ(second.successes, 1) << second.error;
  EXPECT_EQ(outcome.successes + outcome.errors, 0);
}

TEST_F(AwsUploadTest, StopBeforeAnyUploadOrAfterDeliveryDoesNothing) {
  Boot();
  manager->StopCurrentUpload();
  auto file = WriteFile("f.jpg", 10);
  Outcome outcome;
  Upload(file, manager->buckets().UPLOADS, "r/5/", "f.jpg", outcome);
  ASSERT_TRUE(Settle(outcome));
  // The upload is already delivered, so the stop must neither take the result back nor add an
  // error.
  manager->StopCurrentUpload();
  harness->Frame(3);
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.errors, 0);
}

TEST_F(AwsUploadTest, AMissingFileIsReportedOnce) {
  Boot();
  Outcome outcome;
  // The path is never written. The failure has to come through the error callback like that of a
  // transfer, and its text is left open.
  Upload(harness->temporaryRoot() / "absent.jpg", manager->buckets().UPLOADS, "r/6/", "absent.jpg", outcome);
  ASSERT_TRUE(Settle(outcome));
  EXPECT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.successes, 0);
}

}  // namespace
