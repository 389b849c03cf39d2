/*
 * Drives the jobs that DownloadAndSaveTasks builds through the real queue and checks what they
 * leave on disk, what they report and how many requests they cost. Most tests script the
 * simulator's next replies, queue a job and pump frames until its outcome or callback arrives.
 * Scripted replies are used up one per request, after which the source file is served, so the
 * number of failures scripted decides whether a job recovers. The simulator's log runs on through
 * a test until Reset, and the GET counts are taken from it.
 */
#include <optional>
#include <regex>
#include <vector>

#include "core/storage/SecurityUtils.h"
#include "core/ui/DownloadImageTest.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/Image.h"
#include "tests/core/net/DownloadFixture.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;

const std::string IMAGE = "/register/image/exterior_back.png";

class DownloadFileTest : public DownloadFixture {
 protected:
  // What one job reported. The vector keeps each failToDownload call, so a repeated report shows
  // up as a second element, and bytes stays -1 if bytesDownloaded is not called.
  struct Run {
    std::optional<DownloadOutcome> outcome;
    std::vector<bool> failToDownload;
    int fails = 0;
    int64_t bytes = -1;
  };
  // Queues one DownloadFile of IMAGE into Folder() / name and runs until it ends.
  Run Download(const std::string& name, int size = 0, bool encode = false, double step = 1.0 / 30.0,
               bool waitForArrival = false) {
    // The callbacks hold references to this local, which is why the function pumps until the
    // outcome is in before it returns.
    Run run;
    FileDownloadCallbacks cb;
    cb.failToDownload = [&run](bool f) { run.failToDownload.push_back(f); };
    cb.fail = [&run] { ++run.fails; };
    cb.bytesDownloaded = [&run](int64_t n) { run.bytes = n; };
    DownloadAndSave file(MediaUrl(IMAGE), Folder(), size, name, encode);
    queue->Add(queue->Tasks().DownloadFile(file, cb), "", [&run](DownloadOutcome o) { run.outcome = o; });
    // Pumps with a step of 0 until the request is logged, so that a coarse step afterwards is
    // spent on the transfer and not on reaching the simulator.
    if (waitForArrival) {
      EXPECT_TRUE(Pump([&] { return Gets() > 0; }, 0));
    }
    EXPECT_TRUE(Pump([&] { return run.outcome.has_value(); }, step));
    return run;
  }
  std::filesystem::path Target(const std::string& name) const { return std::filesystem::path(Folder()) / name; }
  // Counts GET requests only, unlike RequestsFor in the fixture, so a length probe made with
  // another method does not add to it.
  int Gets() const {
    int n = 0;
    for (const auto& r : harness->sim()->Log()) n += r.path == IMAGE && r.method == "GET" ? 1 : 0;
    return n;
  }
};

TEST_F(DownloadFileTest, WritesTheFileAndReportsSuccess) {
  Run run = Download("plain.png");
  EXPECT_EQ(run.outcome, DownloadOutcome::Done);
  // Exactly one call, with false, is how success is reported.
  EXPECT_EQ(run.failToDownload, std::vector<bool>{false});
  EXPECT_EQ(run.fails, 0);
  std::string expected = SourceMedia(IMAGE);
  EXPECT_EQ(run.bytes, static_cast<int64_t>(expected.size()));
  EXPECT_EQ(ReadAll(Target("plain.png")), expected);
  // Nothing is left under a temporary name beside the file.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(Folder())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(DownloadFileTest, EncipheredDownloadsHoldTheCiphertextOfTheBytes) {
  ASSERT_EQ(Download("sealed.bin", 0, true).outcome, DownloadOutcome::Done);
  // The cipher is built from the app's own config, so the password and salt match those of the
  // download.
  const Config& c = harness->context().config;
  Quillon::Utils::SecurityUtils cipher(c.GetString("fileEncryption.password"), c.GetString("fileEncryption.salt"));
  std::string stored = ReadAll(Target("sealed.bin"));
  auto clear = cipher.Decrypt(platform::crypto::Bytes(stored.begin(), stored.end()));
  ASSERT_TRUE(clear.ok());
  EXPECT_EQ(std::string(clear.bytes.begin(), clear.bytes.end()), SourceMedia(IMAGE));
}

// One run of scripted failures and its expected end. A job makes at most four attempts: gets is
// the number of failures plus one when the file is served in the end, and 4 when all of them fail.
struct FaultCase {
  const char* name;
  std::vector<ScriptedReply> replies;
  DownloadOutcome outcome;
  int gets;
};

class DownloadFaultTest : public DownloadFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFaultTest, RetriesEachDownloadWithinItsOwnBudget) {
  const FaultCase& c = GetParam();
  // A good file already stands at the target, so the test can tell replacing it on success from
  // keeping it on failure.
  std::filesystem::create_directories(Folder());
  { std::ofstream(Target("good.png"), std::ios::binary) << "the good file"; }
  harness->sim()->Script(MediaKey(IMAGE), c.replies);
  Run run = Download("good.png");
  EXPECT_EQ(run.outcome, c.outcome);
  EXPECT_EQ(Gets(), c.gets);
  if (c.outcome == DownloadOutcome::Done) {
    EXPECT_EQ(run.failToDownload, std::vector<bool>{false});
    EXPECT_EQ(ReadAll(Target("good.png")), SourceMedia(IMAGE));
  } else {
    // The failure is reported once for the whole job, not once for each of its four attempts.
    EXPECT_EQ(run.fails, 1);
    EXPECT_EQ(run.failToDownload, std::vector<bool>{true});
    EXPECT_EQ(ReadAll(Target("good.png")), "the good file");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFaultTest,
    ::testing::Values(
        FaultCase{"DropThen500ThenServed", {ScriptedReply::Drop(), ScriptedReply::Status(500, "x")}, DownloadOutcome::Done, 3},
        FaultCase{"ThreeFailuresThenServed",
                  {ScriptedReply::Status(500, "x"), ScriptedReply::Drop(), ScriptedReply::Status(503, "x")},
                  DownloadOutcome::Done, 4},
        FaultCase{"FourFailuresEndIt",
                  {ScriptedReply::Status(500, "x"), ScriptedReply::Status(503, "x"), ScriptedReply::Status(500, "x"),
                   ScriptedReply::Status(502, "x")},
                  DownloadOutcome::Failed, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadFileTest, AnExhaustedBudgetDoesNotShortenTheNextDownload) {
  harness->sim()->Script(MediaKey(IMAGE), std::vector<ScriptedReply>(4, ScriptedReply::Status(500, "x")));
  ASSERT_EQ(Download("a.png").outcome, DownloadOutcome::Failed);
  // One more failure, then the file is served. Had the four failures of a.png been charged to
  // b.png as well, this job would have no attempt left to recover with.
  harness->sim()->Script(MediaKey(IMAGE), {ScriptedReply::Status(500, "x")});
  EXPECT_EQ(Download("b.png").outcome, DownloadOutcome::Done);
  // The log covers both jobs: four GETs for a.png, then one failed and one served for b.png.
  EXPECT_EQ(Gets(), 6);
}

TEST_F(DownloadFileTest, ATransferWithoutBytesFor15SecondsIsAbandonedAndRetried) {
  harness->sim()->Script(MediaKey(IMAGE), {ScriptedReply::Delay(120000)});
  // With a step of 0.25 the 15 seconds of virtual time pass in 60 frames, where the default step
  // would need 450. The last argument holds the clock until the request has arrived.
  Run run = Download("slow.png", 0, false, 0.25, true);
  EXPECT_EQ(run.outcome, DownloadOutcome::Done);
  EXPECT_EQ(Gets(), 2);
  // Shows that the first attempt was given its full 15 seconds before the second one began.
  EXPECT_GE(harness->runtime().time().unscaledTime(), 15.0);
  EXPECT_EQ(ReadAll(Target("slow.png")), SourceMedia(IMAGE));
}

TEST_F(DownloadFileTest, AFailedLengthProbeFailsTheAttemptWithoutTheTransfer) {
  harness->sim()->Script(MediaKey(IMAGE), std::vector<ScriptedReply>(4, ScriptedReply::Status(500, "x")));
  // A size of -1 makes the job ask for the length first. The four scripted failures all go to
  // those probes, one per attempt, so no GET is sent.
  Run run = Download("probe.png", -1);
  EXPECT_EQ(run.outcome, DownloadOutcome::Failed);
  EXPECT_EQ(Gets(), 0);
  EXPECT_FALSE(std::filesystem::exists(Target("probe.png")));
}

// A file past its byte limit or at a plain address fails at once, without retry, and leaves the
// good file and no partial one behind; the limit holds whether or not the length is announced.
TEST_F(DownloadFileTest, AFilePastItsLimitOrAtAPlainAddressFailsWithoutRetry) {
  const int64_t size = static_cast<int64_t>(SourceMedia(IMAGE).size());
  struct Case {
    const char* name;
    std::string url;
    int64_t maxBytes;
    int gets;
  };
  std::string plain = MediaUrl(IMAGE);
  // Swaps the first five characters, "https", for "http" and leaves the host and path as they
  // were.
  plain.replace(0, 5, "http");
  // The limit case needs one GET to find out that the file is a byte too long; the plain address
  // is turned down before any request, hence 0.
  for (const Case& c : {Case{"limit", MediaUrl(IMAGE), size - 1, 1}, Case{"plain", plain, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // Gets() reads the whole log, so it has to be cleared for each case; otherwise the second
    // would still count the GET of the first.
    harness->sim()->Reset();
    std::filesystem::create_directories(Folder());
    { std::ofstream(Target("kept.png"), std::ios::binary) << "the good file"; }
    std::optional<DownloadOutcome> outcome;
    int fails = 0;
    FileDownloadCallbacks cb;
    cb.fail = [&fails] { ++fails; };
    DownloadAndSave file(c.url, Folder(), 0, "kept.png");
    file.maxBytes = c.maxBytes;
    queue->Add(queue->Tasks().DownloadFile(file, cb), "", [&outcome](DownloadOutcome o) { outcome = o; });
    ASSERT_TRUE(Pump([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, DownloadOutcome::Failed);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(Gets(), c.gets);
    EXPECT_EQ(ReadAll(Target("kept.png")), "the good file");
    // Only kept.png may be in the folder; a partial download under another name would make this 2.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(Folder())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
  }
  // The file at its exact size is taken.
  harness->sim()->Reset();
  std::optional<DownloadOutcome> outcome;
  DownloadAndSave file(MediaUrl(IMAGE), Folder(), 0, "exact.png");
  // The limit is inclusive: size passes here, while size - 1 failed above.
  file.maxBytes = size;
  queue->Add(queue->Tasks().DownloadFile(file), "", [&outcome](DownloadOutcome o) { outcome = o; });
  ASSERT_TRUE(Pump([&] { return outcome.has_value(); }));
  EXPECT_EQ(outcome, DownloadOutcome::Done);
  EXPECT_EQ(ReadAll(Target("exact.png")), SourceMedia(IMAGE));
}

// A download that arrives over many frames reports its progress through the batch (rising, up to
// the whole) and a rate label once a second of display time, as a whole number and " kBps".
TEST_F(DownloadFileTest, ProgressRisesToTheWholeAndTheRateLabelShowsWholeKilobytes) {
  const std::string body(1500, 'p');
  harness->sim()->Script(MediaKey(IMAGE), {ScriptedReply::Drip(1, body)});
  std::vector<double> fractions;
  std::vector<std::string> labels;
  std::optional<DownloadOutcome> outcome;
  FileDownloadCallbacks cb;
  cb.loadingPercent = [&fractions](double f) { fractions.push_back(f); };
  cb.kbpsText = [&labels](const std::string& text) { labels.push_back(text); };
  // 500 bytes of an earlier file of the batch are already in; the batch is 2000 bytes.
  queue->Add(queue->Tasks().DownloadFile(MediaUrl(IMAGE), Folder(), "dripped.bin", cb, 500, 2000, 1500), "",
             [&outcome](DownloadOutcome o) { outcome = o; });
  // Four frames make up one second of display time at this step, so rate labels come due while the
  // body is still dripping in.
  ASSERT_TRUE(Pump([&] { return outcome.has_value(); }, 0.25));
  ASSERT_EQ(outcome, DownloadOutcome::Done);
  EXPECT_EQ(ReadAll(Target("dripped.bin")), body);
  ASSERT_GE(fractions.size(), 3u);
  // The earlier 500 of 2000 bytes already make 0.25, so no report may lie below that; this file's
  // 1500 bytes bring the batch to 1.0.
  EXPECT_GE(fractions.front(), 0.25);
  // 0.9 of the batch is 1800 bytes, so the first report must come before 1300 bytes of this file
  // are in.
  EXPECT_LT(fractions.front(), 0.9);
  // Equal neighbours are allowed, since a frame may pass without new bytes.
  for (size_t i = 1; i < fractions.size(); ++i) EXPECT_GE(fractions[i], fractions[i - 1]) << i;
  EXPECT_LE(fractions.back(), 1.0);
  EXPECT_GT(fractions.back(), fractions.front());
  ASSERT_FALSE(labels.empty());
  // Commas and points are accepted after the first digit to allow for grouped thousands.
  for (const std::string& label : labels) EXPECT_TRUE(std::regex_match(label, std::regex("[0-9][0-9,.]* kBps"))) << label;
}

// The size and presence checks: lengths of the files still to fetch (and, when asked, of those
// already in the folder), whether every file is on the server, whether every file is on disk.
TEST_F(DownloadFileTest, SizeAndPresenceChecksCountWhatIsMissing) {
  DownloadAndSaveTasks& tasks = queue->Tasks();
  // Ends with a slash, because the checks append the bare file name to it.
  const std::string base = harness->sim()->Url("media.localhost", "/register/image/");
  const std::string front = "exterior_front.png", back = "exterior_back.png";
  const auto frontSize = static_cast<int64_t>(SourceMedia("/register/image/" + front).size());
  const auto backSize = static_cast<int64_t>(SourceMedia("/register/image/" + back).size());
  std::filesystem::create_directories(harness->persistentRoot() / "pics");
  { std::ofstream(harness->persistentRoot() / "pics" / back, std::ios::binary) << "12345"; }

  // The two lists run in parallel. The first entry is on the server but not on disk and counts
  // with its server length; the second is on disk with 5 bytes; the empty one and the one unknown
  // to the server add nothing.
  const std::vector<std::string> toLoad = {front, back, "", "missing.png"};
  const std::vector<std::string> onDisk = {"pics/" + front, "pics/" + back, "", "pics/missing.png"};
  EXPECT_EQ(tasks.GetTotalFileSize(base, toLoad, onDisk), frontSize);
  // With the last argument the file on disk adds its length there, 5 bytes, and not the length the
  // server would give.
  EXPECT_EQ(tasks.GetTotalFileSize(base, toLoad, onDisk, true), frontSize + 5);
  // With an empty disk list nothing counts as present, so both server lengths are added.
  EXPECT_EQ(tasks.GetTotalFileSize(base, {front, back}, {}), frontSize + backSize);

  EXPECT_TRUE(tasks.AllFilesExists(base, {front, back}));
  EXPECT_FALSE(tasks.AllFilesExists(base, {front, "missing.png"}));
  // An empty name makes this check false, although it adds nothing to a size total.
  EXPECT_FALSE(tasks.AllFilesExists(base, {"", front}));

  // Without an address each entry is the whole address.
  EXPECT_EQ(tasks.GetTotalFileSize({base + front, base + back}, onDisk), frontSize);
  EXPECT_EQ(tasks.GetTotalFileSize({base + front, base + back}, onDisk, true), frontSize + 5);
  EXPECT_TRUE(tasks.AllFilesExists({base + front, base + back}));
  EXPECT_FALSE(tasks.AllFilesExists({base + front, base + "missing.png"}));

  // The temporary-link forms run as jobs of the queue and end by calling back once; an entry
  // without its link is not found.
  auto total = [&](std::vector<std::string> links, bool inDisk) {
    // A vector and not a single value, so that a second callback would be noticed.
    std::vector<int64_t> sums;
    std::optional<DownloadOutcome> outcome;
    queue->Add(tasks.GetDropboxTotalFileSize([&sums](int64_t sum) { sums.push_back(sum); }, toLoad, onDisk,
                                             std::move(links), inDisk),
               "", [&outcome](DownloadOutcome o) { outcome = o; });
    EXPECT_TRUE(Pump([&] { return outcome.has_value(); }));
    EXPECT_EQ(sums.size(), 1u);
    // -1 stands for "never called back" and cannot be mistaken for a total, which may well be 0.
    return sums.empty() ? int64_t{-1} : sums.front();
  };
  const std::vector<std::string> links = {base + front, base + back, "", base + "missing.png"};
  EXPECT_EQ(total(links, false), frontSize);
  EXPECT_EQ(total(links, true), frontSize + 5);
  // The first file has no link and the second is already on disk, so nothing is left to add up.
  // The links may also be fewer than the files.
  EXPECT_EQ(total({"", base + back}, false), 0) << "the missing file has no link";
  auto exists = [&](std::vector<std::string> files, std::vector<std::string> fileLinks) {
    std::vector<bool> answers;
    std::optional<DownloadOutcome> outcome;
    queue->Add(tasks.AllFilesExistsDropbox([&answers](bool all) { answers.push_back(all); }, std::move(files),
                                           std::move(fileLinks)),
               "", [&outcome](DownloadOutcome o) { outcome = o; });
    EXPECT_TRUE(Pump([&] { return outcome.has_value(); }));
    EXPECT_EQ(answers.size(), 1u);
    return !answers.empty() && answers.front();
  };
  EXPECT_TRUE(exists({front, back}, {base + front, base + back}));
  EXPECT_FALSE(exists({front, "missing.png", back}, {base + front, base + "missing.png", base + back}));
  // An empty name counts as not found even though its link is valid.
  EXPECT_FALSE(exists({"", back}, {base + front, base + back}));
  // The second file has no link at its position, so it is not found.
  EXPECT_FALSE(exists({front, back}, {base + front}));

  EXPECT_TRUE(tasks.HasAllFilesInThisPath({"pics/" + back, "pics/"}));
  // With a folder given, only the file name of the entry is looked up in it:
  // "elsewhere/exterior_back.png" is found as "pics/exterior_back.png".
  EXPECT_TRUE(tasks.HasAllFilesInThisPath({"elsewhere/" + back}, "pics"));
  EXPECT_FALSE(tasks.HasAllFilesInThisPath({"pics/" + back, "pics/" + front}));
  // An entry that would leave the folder is never found.
  EXPECT_FALSE(tasks.HasAllFilesInThisPath({"../" + back}));
}

// A server that drips a byte now and then never stalls outright: below one byte a second over the
// low-speed window the attempt ends and the next one fetches the file.
TEST_F(DownloadFileTest, ADrippingDownloadIsAbandonedAndRetried) {
  // Shortens the low-speed window before the job is queued, so the dripping attempt is given up
  // early.
  harness->context().config.Set("limits.downloadLowSpeedSeconds", 1);
  harness->sim()->Script(MediaKey(IMAGE), {ScriptedReply::Drip(1500, std::string(50, 'd'))});
  Run run = Download("dripped.png");
  EXPECT_EQ(run.outcome, DownloadOutcome::Done);
  EXPECT_EQ(Gets(), 2);
  // The dripped bytes are all 'd', so a retry that appended to the first attempt's data would not
  // match the source.
  EXPECT_EQ(ReadAll(Target("dripped.png")), SourceMedia(IMAGE));
  harness->sim()->Reset();
}

// The diagnostic component shows the two configured web images in its two image views.
TEST_F(DownloadFileTest, DownloadImageTestShowsTheTwoConfiguredImages) {
  Object* screen = AppManager::GetInstance(harness->runtime())->object().CreateChild("diagnostics");
  auto* first = screen->CreateChild("first")->AddComponent<Image>();
  auto* second = screen->CreateChild("second")->AddComponent<Image>();
  auto* test = screen->AddComponent<DownloadImageTest>();
  // The two fields take the names of the child objects and are set before the first frame is
  // pumped.
  test->image1 = "first";
  test->image2 = "second";
  ASSERT_TRUE(Pump([&] { return first->texture() && second->texture(); }));
  const Config& c = harness->context().config;
  for (auto [image, key] : {std::pair{first, "diagnostics.image1Url"}, std::pair{second, "diagnostics.image2Url"}}) {
    // Cuts the address down to its path: one that ends in "/register/image/a.png" gives exactly
    // that. The + 1 skips the slash that is put back in front.
    const std::string path = "/" + c.GetString(key).substr(c.GetString(key).find("/register/") + 1);
    const std::string bytes = SourceMedia(path);
    // The source goes through the codec as well, so the comparison is between decoded pixels and
    // not between file bytes.
    auto decoded = platform::media::ImageCodec::DecodeTexture(platform::media::Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(decoded.texture);
    EXPECT_EQ(image->texture()->width, decoded.texture->Width()) << key;
    EXPECT_EQ(image->texture()->rgba, decoded.texture->Pixels()) << key;
  }
}

TEST_F(DownloadFileTest, ATextureThatAlwaysFailsReportsOnceAfterTheSecondTry) {
  // This job gives up after two tries, not four. Just two failures are scripted, so a third try
  // would be served the file and raise done.
  harness->sim()->Script(MediaKey(IMAGE), std::vector<ScriptedReply>(2, ScriptedReply::Status(404, "x")));
  int fails = 0, done = 0;
  DownloadAndSave file(MediaUrl(IMAGE), "vehicles/", "car", ".png");
  file.isTemporary = true;
  queue->Add(queue->Tasks().DownloadTextureWithoutFeedback(file, [&] { ++fails; },
                                                           [&](const platform::media::Bytes&) { ++done; }));
  harness->Frame(20);
  ASSERT_TRUE(Pump([&] { return fails > 0 && queue->currentDownloads() == 0; }));
  // Extra frames after the queue has emptied give a second, late report the chance to show up in
  // the counts.
  harness->Frame(5);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Gets(), 2);
}

TEST_F(DownloadFileTest, ATextureIsStoredInItsRootAndHandedOver) {
  platform::media::Bytes got;
  DownloadAndSave file(MediaUrl(IMAGE), "vehicles/", "car", ".png");
  file.isTemporary = true;
  queue->Add(queue->Tasks().DownloadTextureWithoutFeedback(file, {}, [&](const platform::media::Bytes& b) { got = b; }));
  ASSERT_TRUE(Pump([&] { return !got.empty(); }));
  // isTemporary selects the temporary root; folder, name and extension together give
  // "vehicles/car.png" below it.
  EXPECT_EQ(ReadAll(harness->temporaryRoot() / "vehicles" / "car.png"), SourceMedia(IMAGE));
}

TEST_F(DownloadFileTest, AnOnlineImageIsDecodedIntoATexture) {
  // Stays empty until the callback runs, which keeps "not called yet" apart from "called without a
  // texture".
  std::optional<bool> decoded;
  queue->Add(queue->Tasks().ReadImageOnline(MediaUrl(IMAGE), [&](platform::media::TextureHandle t, platform::media::Bytes) {
    decoded = static_cast<bool>(t) && t->Width() > 0;
    if (!t) ADD_FAILURE() << "no texture";
  }));
  ASSERT_TRUE(Pump([&] { return decoded.has_value(); }));
  EXPECT_TRUE(*decoded);
}

}  // namespace
}  // namespace varko::test
