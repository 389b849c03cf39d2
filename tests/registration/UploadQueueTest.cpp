/*
 * Drives the manager's upload queue against the simulated object store and checks what arrived,
 * what is left on the device and what the counters show. Pictures are first saved as local files;
 * an upload call then names and queues them, one is sent at a time, and a file is deleted once it
 * has landed. The transfers need pumped frames, so checks placed directly after an upload call see
 * the first file under way and the rest waiting. Faults and scripted replies have to be set before
 * the requests they are meant for.
 */
#include "tests/registration/RegisterFixture.h"

#include <map>
#include <random>

#include "core/model/JsonMapping.h"

namespace varko::test {
namespace {

using operator_sim::FaultPlan;
using operator_sim::ScriptedReply;
using Type = VehicleRegisterImageType;

class UploadQueue : public RegisterFixture {
 protected:
  // Each test gets its own simulator, so the log, the store and the request counts used by faults
  // start from nothing.
  void SetUp() override { Start(); }
};

TEST_F(UploadQueue, ExteriorAndInteriorSetsLandInTheirBucketsInOrderAndLeaveTheDevice) {
  SaveExteriorSet();
  // Seeds 20 to 24 keep the interior pictures apart from the exterior ones, which use 0 to 7, so a
  // mixed-up file would show in the byte comparison.
  for (int i = 0; i < VehicleRegisterManager::NUMBER_OF_INTERIOR_PICTURES; ++i) manager->SaveInteriorPicture(Picture(20 + i), i);
  ASSERT_EQ(manager->GetNumberOfNotUploadedImages(Type::EXTERIOR), 8);
  ASSERT_EQ(manager->GetNumberOfNotUploadedImages(Type::INTERIOR), 5);
  // The files are read now because the queue deletes each one after it lands.
  std::map<std::string, std::string> bytes;
  for (int i = 0; i < 8; ++i) bytes["e" + std::to_string(i)] = ReadFile(Local(Type::EXTERIOR, i));
  for (int i = 0; i < 5; ++i) bytes["i" + std::to_string(i)] = ReadFile(Local(Type::INTERIOR, i));
  // Every file is a JPEG.
  for (const auto& [name, data] : bytes) {
    platform::media::Bytes b(data.begin(), data.end());
    EXPECT_TRUE(platform::media::ImageCodec::DecodeTexture(b).ok()) << name;
    // The two bytes are the JPEG start marker; decoding alone would not tell one picture format
    // from another.
    EXPECT_EQ(data.substr(0, 2), "\xFF\xD8") << name;
  }

  // The names come back at once, while the files are still on the device, so the registration can
  // be filled in before the uploads end.
  const auto exterior = manager->UploadExteriorPictures(true);
  const auto interior = manager->UploadInteriorPictures(true);
  ASSERT_EQ(exterior.size(), 8u);
  ASSERT_EQ(interior.size(), 5u);
  // One at a time: the first is on its way, the others wait their turn.
  EXPECT_TRUE(manager->isUploading);
  // Of 13 pictures one is being sent, and that one is no longer in the waiting list.
  EXPECT_EQ(manager->pendingImageUploads->size(), 12u);
  EXPECT_EQ(manager->currentUploadName, "Exterior-01");
  ASSERT_TRUE(QueueEmpty());

  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) {
    // The registration keeps the processed form; the store has the name sent.
    ASSERT_TRUE(exterior[static_cast<size_t>(i)].ends_with("_processed.jpeg"));
    std::string sent = exterior[static_cast<size_t>(i)];
    // The ending _processed.jpeg has 15 characters. Replacing them with .jpg turns the name kept
    // by the registration back into the one the file was sent under.
    sent.replace(sent.size() - 15, 15, ".jpg");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(sent.rfind(std::to_string(i) + "-ABC1D23-123-", 0), 0u) << sent;
    expected.push_back(Bucket(buckets.EXTERNAS) + "/17/123/" + sent);
    auto stored = sim->Objects().Object(Bucket(buckets.EXTERNAS), "17/123/" + sent);
    ASSERT_TRUE(stored.has_value()) << sent;
    EXPECT_EQ(*stored, bytes["e" + std::to_string(i)]);
  }
  const char* prefixes[] = {"painel-17-123-", "odometro-17-123-", "bancos_dianteiros-17-123-", "bancos_traseiros-17-123-",
                            "manual-17-123-"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(interior[static_cast<size_t>(i)].rfind(prefixes[i], 0), 0u) << interior[static_cast<size_t>(i)];
    expected.push_back(Bucket(buckets.INTERNAS) + "/17/123/" + interior[static_cast<size_t>(i)]);
    // Interior names have no processed form, so the returned name is already the key in the store.
    auto stored = sim->Objects().Object(Bucket(buckets.INTERNAS), "17/123/" + interior[static_cast<size_t>(i)]);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, bytes["i" + std::to_string(i)]);
  }
  // The comparison covers both sets at once: all eight exterior pictures come before the five
  // interior ones, each exactly once.
  EXPECT_EQ(StorePuts(), expected);
  // Each landed file left the device; the counters of what is left read nothing.
  EXPECT_EQ(manager->GetNumberOfNotUploadedImages(Type::EXTERIOR), 0);
  EXPECT_EQ(manager->GetNumberOfNotUploadedImages(Type::INTERIOR), 0);
  EXPECT_FALSE(manager->isUploading);
  EXPECT_EQ(manager->currentFailedUploads, 0);
  // The name of the last upload stays after the queue has run empty, so isUploading has to be
  // asked to learn whether work is going on.
  EXPECT_EQ(manager->currentUploadName, "Interior-05");
}

TEST_F(UploadQueue, AResetOnTheThirdUploadIsSentAgainAndTheFileKeptUntilItLands) {
  SaveExteriorSet();
  // Read before the upload, for the comparison once the local file is gone.
  const std::string third = ReadFile(Local(Type::EXTERIOR, 2));
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  // The third upload's connection is reset; libcurl tries a kept connection found dead once more
  // on a new one, which is reset too, so the queue sees the failure.
  sim->Fault({Bucket(buckets.EXTERNAS) + ".s3.localhost/17/123/", 3, FaultPlan::Kind::Reset, 0});
  sim->Fault({Bucket(buckets.EXTERNAS) + ".s3.localhost/17/123/", 4, FaultPlan::Kind::Reset, 0});
  const auto names = manager->UploadExteriorPictures(true);
  // Stops between the failure and the next success, the only time when the counter reads 1 and the
  // file can be seen waiting.
  ASSERT_TRUE(Pump([&] { return manager->currentFailedUploads == 1; }));
  // The failed file waits on the device for its next try.
  EXPECT_TRUE(std::filesystem::exists(Local(Type::EXTERIOR, 2)));
  EXPECT_EQ(manager->currentUploadName, "Exterior-03");
  ASSERT_TRUE(QueueEmpty());

  std::string sent = names[2];
  sent.replace(sent.size() - 15, 15, ".jpg");
  const std::string key = Bucket(buckets.EXTERNAS) + "/17/123/" + sent;
  const auto puts = StorePuts();
  // Sent by the queue twice (the reset one and its new try), plus libcurl's own retry.
  EXPECT_EQ(std::count(puts.begin(), puts.end(), key), 3);
  // Eight pictures, plus one repeat by libcurl and one new try by the queue, make 10 requests. The
  // store still ends with 8 objects, as the tries share one key.
  EXPECT_EQ(puts.size(), 10u);
  auto listing = sim->Objects().Listing();
  EXPECT_EQ(listing[Bucket(buckets.EXTERNAS)].size(), 8u);
  EXPECT_EQ(sim->Objects().Object(Bucket(buckets.EXTERNAS), "17/123/" + sent), third);
  EXPECT_FALSE(std::filesystem::exists(Local(Type::EXTERIOR, 2)));
}

TEST_F(UploadQueue, ABucketThatRefusesKeepsTheFileAndWarnsOfABadNetworkPastFiveFailures) {
  manager->SaveFlawPicture(Picture(3), 0);
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  // A fixed name lets the replies be scripted for the exact path before the upload starts, which a
  // name with a fresh stamp would not.
  const std::string name = "0-flaw-17-123-20261229120000.jpg";
  // Six refusals lead just past the warning limit; the seventh try finds no scripted reply left
  // and is stored.
  std::vector<ScriptedReply> refusals(6, ScriptedReply::Status(403, "<Error><Code>AccessDenied</Code></Error>"));
  sim->Script(Bucket(buckets.AVARIAS) + ".s3.localhost/17/123/" + name, refusals);
  manager->UploadFile(Local(Type::FLAWS, 0).string(), name, buckets.AVARIAS, "17/123/", "Avaria-01", nullptr, true);
  std::vector<int> counts;
  // The condition is evaluated again and again while pumping, so the checks inside it hold at
  // every stage of the retries. The list takes a count only when it differs from the last one.
  ASSERT_TRUE(Pump([&] {
    if (counts.empty() || counts.back() != manager->currentFailedUploads) counts.push_back(manager->currentFailedUploads);
    EXPECT_EQ(manager->currentUploadName, "Avaria-01");
    EXPECT_TRUE(manager->UploadsLeft() == 0 || std::filesystem::exists(Local(Type::FLAWS, 0)));
    // Five failures in a row are still tolerated; the sixth turns the warning on.
    if (manager->currentFailedUploads == 5) {
      EXPECT_FALSE(manager->ShowsBadNetworkWarning());
    }
    if (manager->currentFailedUploads == 6) {
      EXPECT_TRUE(manager->ShowsBadNetworkWarning());
    }
    return manager->UploadsLeft() == 0;
  }));
  // The last 0 is the successful seventh try, which resets the counter and with it the warning.
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_FALSE(manager->ShowsBadNetworkWarning());
  EXPECT_FALSE(std::filesystem::exists(Local(Type::FLAWS, 0)));
}

TEST_F(UploadQueue, MissingAndDuplicateFilesAreSkippedAndNeverCountedTwice) {
  // Nothing on the device: nothing changes.
  manager->currentUploadName = "before";
  // A path that does not exist is dropped before any state changes, so neither the flag nor the
  // shown name moves.
  manager->UploadFile("/nonexistent/file.jpg", "x.jpg", "bucket", "dir/", "X", nullptr, true);
  EXPECT_FALSE(manager->isUploading);
  EXPECT_EQ(manager->currentUploadName, "before");

  for (int i = 0; i < 3; ++i) manager->SaveExtrasPicture(Picture(i), i);
  int landed = 0;
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  // Each successful upload runs the callback once, so landed counts files that arrived and not
  // files that were queued.
  auto queue = [&](int i) {
    manager->UploadFile(Local(Type::EXTRAS, i).string(), "x" + std::to_string(i) + ".jpg", buckets.EXTRAS, "17/123/",
                        "Extra-0" + std::to_string(i + 1), [&] { ++landed; }, true);
  };
  queue(0);
  queue(0);  // the file in progress is queued once more
  queue(1);
  queue(1);  // a waiting path is not queued twice
  queue(2);
  // File 0 is being sent; its second entry, file 1 and file 2 wait. The second call for file 1
  // added nothing, as its path was already waiting.
  EXPECT_EQ(manager->pendingImageUploads->size(), 3u);
  // Deleted while it waits: passed over.
  std::filesystem::remove(Local(Type::EXTRAS, 1));
  ASSERT_TRUE(QueueEmpty());
  // File 0 lands and is deleted, so its second entry finds no file and is passed over like the
  // removed file 1. That leaves files 0 and 2, with one request each.
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(StorePuts().size(), 2u);
  auto listing = sim->Objects().Listing();
  EXPECT_TRUE(listing[Bucket(buckets.EXTRAS)].contains("17/123/x0.jpg"));
  EXPECT_TRUE(listing[Bucket(buckets.EXTRAS)].contains("17/123/x2.jpg"));
}

TEST_F(UploadQueue, AFileCutWhileQueuedIsSentAsItNowIs) {
  manager->SaveExtrasPicture(Picture(1), 0);
  manager->SaveExtrasPicture(Picture(2), 1);
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  // Picture 0 is under way and picture 1 waits, so the file can still change before its turn.
  const auto names = manager->UploadExtrasPictures(2, false);
  const std::string cut = ReadFile(Local(Type::EXTRAS, 1)).substr(0, 100);
  // The temporary stream is closed at the end of this statement, so the 100 bytes are on disk
  // before the queue is pumped.
  std::ofstream(Local(Type::EXTRAS, 1), std::ios::binary | std::ios::trunc) << cut;
  ASSERT_TRUE(QueueEmpty());
  // The store holds the shortened bytes, so content is read when a file is sent and not when it is
  // queued.
  EXPECT_EQ(sim->Objects().Object(Bucket(buckets.EXTRAS), "17/123/" + names[1]), cut);
}

TEST_F(UploadQueue, ACancelledUploadGoesBackToTheHeadOfTheQueue) {
  SaveExteriorSet();
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  // The first upload stalls: nothing is read for a long while.
  sim->Fault({Bucket(buckets.EXTERNAS) + ".s3.localhost/17/123/", 1, FaultPlan::Kind::Stall, 20000});
  const auto names = manager->UploadExteriorPictures(true);
  // Waits until the request shows in the log, so that the cancel meets a transfer already begun.
  ASSERT_TRUE(Pump([&] { return !StorePuts().empty(); }));
  EXPECT_EQ(manager->currentUploadName, "Exterior-01");
  manager->CancelCurrentUpload(false);
  // The stopped file is the next one sent, before every other waiting file.
  EXPECT_EQ(manager->currentUploadName, "Exterior-01");
  // The cancelled file goes to the head and is taken up again at once: one under way and seven
  // waiting still make eight.
  EXPECT_EQ(manager->pendingImageUploads->size(), 7u);
  ASSERT_TRUE(QueueEmpty());
  auto listing = sim->Objects().Listing();
  EXPECT_EQ(listing[Bucket(buckets.EXTERNAS)].size(), 8u);
  const auto puts = StorePuts();
  // Stops the test here if there are fewer than two requests, as the next line reads both entries.
  ASSERT_GE(puts.size(), 2u);
  // The same key comes twice in a row, so the file kept its name and its place. The second request
  // is not touched by the fault, which was set for the first only.
  EXPECT_EQ(puts[0], puts[1]);
}

TEST_F(UploadQueue, StudioShotsAndTheArSetUseOneNameAndCountTheirUploads) {
  accounts.user.current_mode = DatabaseModel::UserMode::Studio;
  manager->CurrentRegister.plate = "ABC1234";
  // Marks the eight exterior pictures as taken; the check on the exterior bucket below depends on
  // it.
  manager->CurrentRegister.current_exterior_picture = 8;
  manager->SaveAndUploadExterior360StudioPicture(Picture(1), 0, nullptr);
  // Shot 8 becomes 08of18: the number in the name is the shot's own index, counted from 0, and not
  // the order of sending.
  manager->SaveAndUploadExterior360StudioPicture(Picture(2), 8, nullptr);
  ASSERT_TRUE(QueueEmpty());
  const AwsBucket& buckets = harness->app()->GetAwsUploadManager()->buckets();
  auto listing = sim->Objects().Listing();
  EXPECT_TRUE(listing[Bucket(buckets.EXTERNAS_360)].contains("17/123/00of18-ABC1234-0p0-STU.jpg"));
  EXPECT_TRUE(listing[Bucket(buckets.EXTERNAS_360)].contains("17/123/08of18-ABC1234-0p0-STU.jpg"));
  // With every exterior picture taken, no studio shot replaces one.
  EXPECT_FALSE(listing.contains(Bucket(buckets.EXTERNAS)));
  EXPECT_EQ(manager->uploaded360ImagesCount, 2);
  EXPECT_EQ(manager->CurrentRegister.current_photo_360_exterior, 2);
  // These calls go to the server apart from the picture queue, so an empty queue does not mean
  // that they have arrived.
  ASSERT_TRUE(Pump([&] { return Requests("VehicleRegister/updateARCurrentPhoto").size() == 2; }));
  EXPECT_EQ(Requests("VehicleRegister/updateARCurrentPhoto").back().Field("max_photo"), "18");
}

// The app stops with pictures waiting and starts again against the same server.
class UploadQueueRestart : public RegisterFixture {
 protected:
  // Does not call Start, because the test boots the app twice itself. The simulator lives in the
  // fixture, so its store and registrations outlast a harness reset.
  void SetUp() override {
    std::random_device rd;
    base = std::filesystem::temp_directory_path() / ("varko-queue-restart-" + std::to_string(rd()));
    operator_sim::SimConfig sc;
    // The certificate file lies under base and goes with it in TearDown.
    sc.caPath = base / "sim" / "ca.pem";
    shared = std::make_unique<operator_sim::OperatorSim>(sc);
    std::string error;
    ASSERT_TRUE(shared->Start(&error)) << error;
  }
  void TearDown() override {
    // The app ends before the server it talks to, and both end before their folder is removed.
    harness.reset();
    shared->Stop();
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
  std::filesystem::path base;
  std::unique_ptr<operator_sim::OperatorSim> shared;
};

TEST_F(UploadQueueRestart, PicturesWaitingWhenTheAppStopsLandOnceItIsBack) {
  // Both starts must get the same persistentRoot: the waiting pictures are files under it.
  Start({.persistentRoot = base / "persistent", .sharedSim = shared.get()});
  SaveExteriorSet();
  std::vector<std::string> saved;
  for (int i = 0; i < 8; ++i) saved.push_back(ReadFile(Local(Type::EXTERIOR, i)));
  // The gallery keeps the names chosen now. The second run has to send the remaining files under
  // these names, or the registration would point to objects that do not exist.
  manager->CurrentRegister.exterior_gallery = manager->UploadExteriorPictures(true);
  manager->CurrentRegister.app_user_id = 17;
  // Puts the registration on the server, where the second run fetches it; the manager's copy ends
  // with the first harness.
  shared->State().SaveRegistration(DatabaseModel::ToJsonValue(manager->CurrentRegister));
  // A copy and not a reference, because the bucket names are still needed after this harness is
  // gone.
  const AwsBucket buckets = harness->app()->GetAwsUploadManager()->buckets();
  // Waits until some pictures have landed and others have not. The test is for at least two, as
  // more than one may land between two looks.
  ASSERT_TRUE(Pump([&] { return shared->Objects().Listing()[Bucket(buckets.EXTERNAS)].size() >= 2; }));
  harness.reset();

  Start({.persistentRoot = base / "persistent", .sharedSim = shared.get()});
  // Makes sure that the stop left something to resume; otherwise the rest would pass without
  // testing it. Start sets the same id and plate, so the count looks in the same folder.
  ASSERT_GT(manager->GetNumberOfNotUploadedImages(Type::EXTERIOR), 0);
  std::optional<DatabaseModel::VehicleRegisterInfo> resumed;
  manager->getRegisterInfo([&](bool, std::optional<DatabaseModel::VehicleRegisterInfo> r) { resumed = r; }, nullptr);
  ASSERT_TRUE(Pump([&] { return resumed.has_value(); }));
  // Brings the saved gallery back into the manager before the upload call, so that the remaining
  // files can go out under their first names.
  manager->CurrentRegister = *resumed;
  manager->ReUploadVehicleMainPictures();
  ASSERT_TRUE(QueueEmpty());
  EXPECT_EQ(manager->GetNumberOfNotUploadedImages(Type::EXTERIOR), 0);
  for (int i = 0; i < 8; ++i) {
    std::string sent = resumed->exterior_gallery[static_cast<size_t>(i)];
    sent.replace(sent.size() - 15, 15, ".jpg");
    // Compares all eight with the bytes saved before the stop, whichever run sent them.
    EXPECT_EQ(shared->Objects().Object(Bucket(buckets.EXTERNAS), "17/123/" + sent), saved[static_cast<size_t>(i)]) << i;
  }
  // Still eight objects: a picture sent again under a new name would have left a ninth.
  EXPECT_EQ(shared->Objects().Listing()[Bucket(buckets.EXTERNAS)].size(), 8u);
}

}  // namespace
}  // namespace varko::test
