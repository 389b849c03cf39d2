/*
 * Checks how reference pictures and audio clips reach the app, and how the check-photo record
 * survives a restart. The media tests start loads on the manager, pump until its loaded flags are
 * set or the downloads have run dry, and then count the GET paths in the simulator's log. That log
 * grows over a whole run of the harness, so a later load is judged by what it adds. Restart tests
 * keep a folder outside the harness, reset the harness and start again on the same folder.
 */
#include "tests/registration/RegisterFixture.h"

#include <random>
#include <set>

#include "core/net/DownloadManager.h"
#include "core/storage/FileManager.h"
#include "core/ui/InterfaceManager.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;
using Reference = VehicleRegisterManager::VehicleRegisterImageReference;
using Audio = VehicleRegisterManager::VehicleRegisterAudio;

class RegisterMedia : public RegisterFixture {
 protected:
  // The harness goes first, so that the app has ended before its cache folder is removed. With the
  // error_code overload a failed removal does not throw and the test result stands.
  void TearDown() override {
    harness.reset();
    std::error_code ec;
    if (!cache.empty()) std::filesystem::remove_all(cache, ec);
  }
  void LoadAll() {
    manager->LoadReferenceImages(true);
    manager->LoadAudios(true);
    manager->LoadStepAudios(true);
  }
  // Waits for both flags. Where a file is meant to fail they stay false, so such a test needs a
  // wait condition of its own.
  bool Loaded() {
    return Pump([&] { return manager->ImagesLoaded() && manager->AudiosLoaded(); });
  }
  // Keeps repeats and failed tries, in log order, because the tests count how often a path was
  // asked for.
  std::vector<std::string> MediaGets() const {
    std::vector<std::string> paths;
    for (auto& r : sim->Log())
      if (r.host == "media.localhost") paths.push_back(r.path);
    return paths;
  }
  // Empty unless a test sets it. A set path is deleted with all its contents in TearDown, so it
  // must name a folder made for the test alone.
  std::filesystem::path cache;
};

TEST_F(RegisterMedia, EveryReferenceAndClipIsFetchedOnceAndASecondStartReadsTheDevice) {
  std::random_device rd;
  // The random number keeps runs apart: a folder left by an earlier run would already hold the
  // files, and the first load would then fetch too little.
  cache = std::filesystem::temp_directory_path() / ("varko-register-cache-" + std::to_string(rd()));
  Start({.temporaryRoot = cache});
  LoadAll();
  // Asked again while they travel: nothing is fetched twice.
  LoadAll();
  ASSERT_TRUE(Loaded());
  auto gets = MediaGets();
  // A set drops repeats, so equal sizes mean that no path was requested twice, even though LoadAll
  // ran twice.
  const std::set<std::string> distinct(gets.begin(), gets.end());
  EXPECT_EQ(gets.size(), distinct.size());
  // The sum is 53 files. Adding or removing a reference or a clip changes it, here and in the
  // decode test below.
  EXPECT_EQ(gets.size(), 2u + 8 + 8 + 5 + 4 + 26);
  EXPECT_TRUE(distinct.contains("/register/image/exterior-reference-01.png"));
  EXPECT_TRUE(distinct.contains("/register/image/bancos-dianteiros.png"));
  EXPECT_TRUE(distinct.contains("/register/audio/fotos_360.ogg"));
  EXPECT_TRUE(distinct.contains("/register/audio/steps/1_direita.ogg"));
  EXPECT_TRUE(std::filesystem::exists(cache / "register/image/cnh-ex.png"));
  EXPECT_TRUE(std::filesystem::exists(cache / "register/audio/steps/reforco_user_perdido.ogg"));
  // Exterior reference 1 sits in slot 0.
  EXPECT_EQ((*manager->exteriorReferences)[0]->Width(), 480);
  EXPECT_TRUE(manager->GetStepAudio("1_direita"));

  // Released and loaded again: from the device.
  manager->ClearMedias();
  EXPECT_FALSE(manager->ImagesLoaded());
  EXPECT_FALSE(manager->AudiosLoaded());
  LoadAll();
  ASSERT_TRUE(Loaded());
  // The log still holds the first 53 requests, so an unchanged size means that the reload sent
  // none.
  EXPECT_EQ(MediaGets().size(), gets.size());

  // A second start with the same cache fetches nothing.
  operator_sim::OperatorSim* first = sim;
  (void)first;
  harness.reset();
  Start({.temporaryRoot = cache});
  LoadAll();
  ASSERT_TRUE(Loaded());
  // This start has its own simulator with a new log, so an empty list shows that all the media
  // came from the cache folder.
  EXPECT_TRUE(MediaGets().empty());
}

TEST_F(RegisterMedia, PeruHearsItsOwnRecordingsAndSeesTheSamePictures) {
  Start();
  // Set after Start but before the loads, because the country decides which file names are
  // requested.
  accounts.country = DatabaseModel::CountryCode::PE;
  LoadAll();
  ASSERT_TRUE(Loaded());
  std::set<std::string> gets;
  for (const std::string& p : MediaGets()) gets.insert(p);
  EXPECT_TRUE(gets.contains("/register/audio/fotos_360_pe.ogg"));
  EXPECT_TRUE(gets.contains("/register/audio/360_onboarding_2_new_pe.ogg"));
  EXPECT_TRUE(gets.contains("/register/audio/steps/1_direita_pe.ogg"));
  EXPECT_TRUE(gets.contains("/register/image/cnh-ex.png"));
  // Pictures have no country form and keep their plain names, so only the clips are held to the
  // suffix.
  for (const std::string& p : gets)
    if (p.ends_with(".ogg")) {
      EXPECT_TRUE(p.ends_with("_pe.ogg")) << p;
    }
  EXPECT_EQ(manager->GetCountrySuffix(), "_pe");
  EXPECT_EQ(manager->GetAudioToDownload(Audio::CadastroFinalizado), "cadastro_finalizado_clean_pe.ogg");
  // The step is still looked up by its plain name; the suffix belongs to the file and not to the
  // key.
  EXPECT_TRUE(manager->GetStepAudio("1_direita"));
}

TEST_F(RegisterMedia, AReferenceThatDoesNotDecodeLeavesItsSlotEmptyAndIsFetchedAgainLater) {
  Start();
  // Both tries of the picture meet bytes that do not decode.
  sim->Script("media.localhost/register/image/painel.png", {ScriptedReply::Garbage(), ScriptedReply::Garbage()});
  // Scripted replies are used up one per request. The picture is tried twice within one load and
  // the clip once, so these lists cover exactly the first load, and the next one gets the real
  // files.
  sim->Script("media.localhost/register/audio/steps/ending.ogg", {ScriptedReply::Garbage()});
  LoadAll();
  // Loaded() would not come true here. The counters tell that no download waits or runs, and slot
  // 7 tells that good pictures have been put in place.
  ASSERT_TRUE(Pump([&] { return harness->app()->GetDownloadManager()->waitingCount() == 0 &&
                                harness->app()->GetDownloadManager()->currentDownloads() == 0 &&
                                (*manager->exteriorReferences)[7]; }));
  // A few more frames let late work show itself before the checks that something is absent.
  harness->Frame(5);
  EXPECT_FALSE((*manager->interiorReferences)[0]);
  EXPECT_FALSE(manager->ImagesLoaded());
  EXPECT_FALSE(manager->AudiosLoaded());
  // The bad bytes are not kept as the device copy.
  EXPECT_FALSE(std::filesystem::exists(harness->temporaryRoot() / "register/image/painel.png"));
  // The next load fills what is missing, and only that.
  manager->LoadReferenceImages(false);
  manager->LoadStepAudios(false);
  ASSERT_TRUE(Loaded());
  const auto gets = MediaGets();
  // Two bad tries and one good one make 3 for the picture; one bad and one good make 2 for the
  // clip. Together that is three requests above the usual 53, so the total below is 56.
  EXPECT_EQ(std::count(gets.begin(), gets.end(), "/register/image/painel.png"), 3);
  EXPECT_EQ(std::count(gets.begin(), gets.end(), "/register/audio/steps/ending.ogg"), 2);
  EXPECT_EQ(std::count(gets.begin(), gets.end(), "/register/image/cnh-ex.png"), 1);
  EXPECT_EQ(gets.size(), 2u + 8 + 8 + 5 + 4 + 26 + 3);
}

TEST_F(RegisterMedia, TheArOnboardingWaitIsBoundedAndSaysTheFilesDidNotCome) {
  Start();
  // One step clip never arrives.
  std::vector<ScriptedReply> missing(20, ScriptedReply::Status(404, "not found"));
  // Each try takes one reply from the list, so it has to outlast the tries made during the wait;
  // otherwise the clip would arrive and the wait would end early.
  sim->Script("media.localhost/register/audio/steps/very_good.ogg", missing);
  manager->LoadAudios(true);
  manager->StartCoroutine(manager->WaitForArOnBoardAudios());
  // This holds before any frame is pumped, so the coroutine has to show the loading state in its
  // first step.
  EXPECT_TRUE(harness->navigator()->IsLoading());
  ASSERT_TRUE(Pump([&] { return !harness->navigator()->IsLoading(); }));
  EXPECT_NE(harness->Screen(), "AROnboard");
  // The clock counts from startup and not from the start of the wait, so this is only a lower
  // bound: the manager must not give up before its limit.
  EXPECT_GE(harness->runtime().time().realtimeSinceStartup(), VehicleRegisterManager::MEDIA_WAIT_SECONDS);
}

TEST_F(RegisterMedia, TheCheckPhotoRecordOutlivesTheRunEncipheredInTheSetsFolder) {
  std::random_device rd;
  const auto persistent = std::filesystem::temp_directory_path() / ("varko-register-" + std::to_string(rd()));
  Start({.persistentRoot = persistent});
  // This reference belongs to the current harness. After the reset below, the keeper is fetched
  // again from the new app.
  CheckPhotoSystemKeeper& keeper = *harness->app()->Get<CheckPhotoSystemKeeper>();
  const std::string folder = manager->GetImageDirectory(VehicleRegisterImageType::EXTERIOR_360);
  ASSERT_EQ(folder, "images/17/123/360/");
  keeper.StartCheckSystem(folder);
  keeper.AddUploadedPhotoCheckSystem("00of8-ABC1D23-0p0.jpg");
  keeper.FinishCheckSystem();
  const auto file = persistent / folder / "check_photo_system.varko";
  ASSERT_TRUE(std::filesystem::exists(file));
  // The field name would be readable in plain JSON, so its absence shows that the record is not
  // stored as plain text.
  EXPECT_EQ(ReadFile(file).find("wasFinished"), std::string::npos);

  // After a restart the record comes from its file.
  harness.reset();
  Start({.persistentRoot = persistent});
  // Fills ARPicturesInfo from the stored record; the checks below read that copy.
  manager->GetArPicturesInfo();
  EXPECT_TRUE(manager->ARPicturesInfo.wasFinished);
  EXPECT_EQ(manager->ARPicturesInfo.uploadedPhotos, std::vector<std::string>{"00of8-ABC1D23-0p0.jpg"});
  EXPECT_TRUE(manager->ARPicturesInfo.notUploadedPhotos.empty());

  // Cleared: the current record's file goes, and the copy is empty.
  harness->app()->Get<CheckPhotoSystemKeeper>()->StartCheckSystem(folder);
  manager->ClearArPicturesInfo();
  EXPECT_FALSE(std::filesystem::exists(file));
  manager->GetArPicturesInfo();
  EXPECT_FALSE(manager->ARPicturesInfo.wasFinished);
  EXPECT_TRUE(manager->ARPicturesInfo.uploadedPhotos.empty());
  // The app ends before its storage folder is deleted beneath it.
  harness.reset();
  std::error_code ec;
  std::filesystem::remove_all(persistent, ec);
}

}  // namespace
}  // namespace varko::test
