#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/ContentManager.h"
#include "core/net/VehicleImageGuard.h"
#include "core/net/VehicleManager.h"
#include "tests/core/net/DownloadFixture.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;
using Kind = VehicleManager::VehicleImageType;
using Load = VehicleManager::PicturesToLoadType;

struct FolderCase {
  int kind;
  const char* folder;
};

TEST(VehicleManagerFolders, EachKindHasItsOwnFolderUnderTheVehicle) {
  const std::vector<FolderCase> cases = {
      {0, "vehicles/7/cell/"},          {1, "vehicles/7/chat/"},
      {2, "vehicles/7/gallery/thumb/"}, {3, "vehicles/7/gallery/"},
      {4, "vehicles/7/flaws/"},         {5, "vehicles/7/exterior_360/"},
      {6, "vehicles/7/interior_360/"},  {7, "vehicles/7/gallery/full/"},
      {8, "vehicles/7/flaws/full/"},    {9, "vehicles/7/exterior_360/full/"},
      {10, "vehicles/7/interior_360/full/"}, {11, "vehicles/"},
      {-1, "vehicles/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VehicleManager::GetImageDirectory(static_cast<Kind>(c.kind), 7), c.folder) << c.kind;
  }
}

struct WindowCase {
  int type;
  int current;
  int last;
  std::vector<int> expected;
};

TEST(VehicleManagerPrefetch, TheWindowWrapsAroundBothEnds) {
  const std::vector<WindowCase> cases = {
      {1, 0, 4, {1, 2}},     {1, 2, 4, {3, 4}},     {1, 3, 4, {4, 0}},    {1, 4, 4, {0, 1}},
      {2, 3, 4, {2, 1}},     {2, 2, 4, {1, 0}},     {2, 1, 4, {0, 4}},    {2, 0, 4, {4, 3}},
      {0, 0, 4, {1, 2, 4, 3}}, {0, 4, 4, {0, 1, 3, 2}}, {0, 1, 4, {2, 3, 0, 4}},
      // With fewer than three pictures the window names indexes out of range; repeats are left out.
      {1, 0, 0, {0, 1}},     {0, 0, 0, {0, 1, -1}}, {0, 0, 1, {1, 0}},    {0, 1, 1, {0, 1}},
      {3, 1, 4, {}},         {-1, 1, 4, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VehicleManager::GetPicturesToLoad(static_cast<Load>(c.type), c.current, c.last), c.expected)
        << "type " << c.type << " current " << c.current << " last " << c.last;
  }
}

struct NameCase {
  const char* link;
  const char* filename;
  std::optional<std::string> expected;
};

TEST(VehicleManagerNames, CacheNamesFromServerDataStayPlainFileNames) {
  const std::vector<NameCase> cases = {
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg", "", "a.jpg"},
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg?X-Sig=1&b=2", "", "a.jpg"},
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg#top", "", "a.jpg"},
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg", "given.png", "given.png"},
      {"https://img.localhost/veiculos/7/512xAUTO/..", "", std::nullopt},
      {"https://img.localhost/veiculos/7/512xAUTO/", "", std::nullopt},
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg", "../a.jpg", std::nullopt},
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg", "..", std::nullopt},
      {"https://img.localhost/veiculos/7/512xAUTO/a.jpg", "x\\y.jpg", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VehicleManager::GetCacheFilename(c.link, c.filename), c.expected) << c.link << " " << c.filename;
  }
}

const std::string FRONT = "/register/image/exterior_front.png";
const std::string BACK = "/register/image/exterior_back.png";
constexpr int VEHICLE = 1001;

class VehicleManagerCacheTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    vehicles = harness->app()->GetVehicleManager();
    ASSERT_NE(vehicles, nullptr);
    harness->RunUntil([this] { return harness->http().InFlight() == 0; });
    harness->sim()->Reset();
  }
  struct Result {
    int downloaded = 0;
    int errors = 0;
    platform::media::Bytes bytes;
  };
  void Request(Kind kind, const std::string& link, Result& r, const std::string& filename = "") {
    vehicles->SetVehicleImageToDownload(
        kind, VEHICLE, link, filename,
        [&r](const platform::media::Bytes& b) {
          ++r.downloaded;
          r.bytes = b;
        },
        [&r] { ++r.errors; });
  }
  // Runs until the queue is empty and nothing is in flight.
  void Settle() {
    harness->Frame(3);
    ASSERT_TRUE(Pump([&] {
      return queue->waitingCount() == 0 && queue->currentDownloads() == 0 &&
             harness->http().InFlight() == 0;
    }));
    harness->Frame(3);
  }
  std::filesystem::path Cached(Kind kind, const std::string& name) const {
    return harness->temporaryRoot() / VehicleManager::GetImageDirectory(kind, VEHICLE) / name;
  }
  int Posts(const std::string& endpoint) const {
    int n = 0;
    for (const auto& r : harness->sim()->Log()) n += r.endpoint == endpoint ? 1 : 0;
    return n;
  }

  VehicleManager* vehicles = nullptr;
};

TEST_F(VehicleManagerCacheTest, StartUpInitialisesTheManager) { EXPECT_TRUE(vehicles->was_init); }

TEST_F(VehicleManagerCacheTest, ADownloadedImageIsCachedInItsKindAndReadBackAsATexture) {
  Result r;
  Request(Kind::GALLERY, MediaUrl(FRONT), r);
  Settle();
  ASSERT_EQ(r.downloaded, 1);
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), SourceMedia(FRONT));
  EXPECT_EQ(ReadAll(Cached(Kind::GALLERY, "exterior_front.png")), SourceMedia(FRONT));
  EXPECT_TRUE(vehicles->CheckFile(Kind::GALLERY, VEHICLE, MediaUrl(FRONT), ""));
  platform::media::TextureHandle texture = vehicles->ReadVehicleImage(Kind::GALLERY, VEHICLE, MediaUrl(FRONT));
  ASSERT_TRUE(texture);
  EXPECT_GT(texture->Width(), 0);
  texture.Destroy();

  // The same name in the full-size kind is a separate file in its own folder.
  EXPECT_FALSE(vehicles->CheckFile(Kind::GALLERY_FULL, VEHICLE, MediaUrl(FRONT), ""));
  EXPECT_FALSE(vehicles->ReadVehicleImage(Kind::GALLERY_FULL, VEHICLE, MediaUrl(FRONT)));
  Result full;
  Request(Kind::GALLERY_FULL, MediaUrl(FRONT), full);
  Settle();
  EXPECT_EQ(full.downloaded, 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Cached(Kind::GALLERY_FULL, "exterior_front.png")));
  EXPECT_EQ(RequestsFor(FRONT), 2);
}

// The vehicle page's pictures, read again, come decoded from memory: one asset for every reader,
// kept across a screen switch's memory cleaning within the retained bytes, released on a
// low-memory warning, and decoded again when a holder destroyed it. Other kinds decode every read.
TEST_F(VehicleManagerCacheTest, AVehiclePagePictureReadAgainComesDecodedFromMemory) {
  for (Kind kind : {Kind::GALLERY, Kind::CELL}) {
    Result r;
    Request(kind, MediaUrl(FRONT), r);
    Settle();
    ASSERT_EQ(r.downloaded, 1);
  }
  platform::media::MediaBudget& budget = ContentManager::MediaBudget(harness->runtime());
  ContentManager::CleanMemory(harness->runtime());
  const std::size_t before = budget.Used();
  platform::media::TextureHandle first = vehicles->ReadVehicleImage(Kind::GALLERY, VEHICLE, MediaUrl(FRONT));
  platform::media::TextureHandle second = vehicles->ReadVehicleImage(Kind::GALLERY, VEHICLE, MediaUrl(FRONT));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first.SameAsset(second));
  const std::size_t bytes = first->Pixels().size();
  EXPECT_EQ(budget.Used(), before + bytes);
  first = {};
  second = {};
  ContentManager::CleanMemory(harness->runtime());  // as at a screen switch
  EXPECT_EQ(budget.Used(), before + bytes) << "kept for the next opening";
  platform::media::TextureHandle third = vehicles->ReadVehicleImage(Kind::GALLERY, VEHICLE, MediaUrl(FRONT));
  ASSERT_TRUE(third);
  EXPECT_EQ(budget.Used(), before + bytes) << "not decoded again";
  third.Destroy();
  platform::media::TextureHandle fourth = vehicles->ReadVehicleImage(Kind::GALLERY, VEHICLE, MediaUrl(FRONT));
  ASSERT_TRUE(fourth) << "decoded again after a holder destroyed it";
  fourth = {};
  harness->device().RaiseLowMemory();
  EXPECT_EQ(budget.Used(), before);

  platform::media::TextureHandle cell = vehicles->ReadVehicleImage(Kind::CELL, VEHICLE, MediaUrl(FRONT));
  platform::media::TextureHandle cellAgain = vehicles->ReadVehicleImage(Kind::CELL, VEHICLE, MediaUrl(FRONT));
  ASSERT_TRUE(cell && cellAgain);
  EXPECT_FALSE(cell.SameAsset(cellAgain));
}

TEST_F(VehicleManagerCacheTest, ACachedImageIsNotDownloadedAgain) {
  Result first;
  Request(Kind::CELL, MediaUrl(BACK), first);
  Settle();
  ASSERT_EQ(first.downloaded, 1);
  // Two later requests, queued together: both find the file and end without a callback.
  Result again;
  Request(Kind::CELL, MediaUrl(BACK), again);
  Request(Kind::CELL, MediaUrl(BACK) + "?v=2", again);
  Settle();
  EXPECT_EQ(again.downloaded, 0);
  EXPECT_EQ(again.errors, 0);
  EXPECT_EQ(RequestsFor(BACK), 1);
}

// An error page answered with 200 is not the picture it claims to be: it is never cached. A cached
// file that does not decode (an error page already there, a bomb PNG) is deleted when read, so the
// next download fetches the picture again.
TEST_F(VehicleManagerCacheTest, ABadPictureIsNeverCachedAndABadCachedOneIsFetchedAgain) {
  harness->sim()->Script(MediaKey(FRONT), std::vector<ScriptedReply>(2, ScriptedReply::Raw("<html>502 Bad Gateway</html>")));
  Result page;
  Request(Kind::GALLERY, MediaUrl(FRONT), page);
  Settle();
  EXPECT_EQ(page.downloaded, 0);
  EXPECT_EQ(page.errors, 1);
  EXPECT_FALSE(std::filesystem::exists(Cached(Kind::GALLERY, "exterior_front.png")));

  // A 100000x100000 PNG header (a decompression bomb) and an error page left in the cache.
  const std::string png = SourceMedia(BACK);
  std::string bomb = png;
  for (int i = 0; i < 8; ++i) bomb[16 + i] = "\x00\x01\x86\xA0\x00\x01\x86\xA0"[i];
  const std::vector<std::pair<std::string, std::string>> bad = {{"bomb", bomb}, {"error page", "<html>oops</html>"}};
  for (const auto& [what, content] : bad) {
    std::filesystem::create_directories(Cached(Kind::CELL, "").parent_path());
    std::ofstream(Cached(Kind::CELL, "exterior_back.png"), std::ios::binary) << content;
    EXPECT_FALSE(vehicles->ReadVehicleImage(Kind::CELL, VEHICLE, MediaUrl(BACK))) << what;
    EXPECT_FALSE(std::filesystem::exists(Cached(Kind::CELL, "exterior_back.png"))) << what;
    Result again;
    Request(Kind::CELL, MediaUrl(BACK), again);
    Settle();
    EXPECT_EQ(again.downloaded, 1) << what;
    EXPECT_EQ(ReadAll(Cached(Kind::CELL, "exterior_back.png")), png) << what;
    EXPECT_TRUE(vehicles->ReadVehicleImage(Kind::CELL, VEHICLE, MediaUrl(BACK))) << what;
    std::filesystem::remove(Cached(Kind::CELL, "exterior_back.png"));
  }
}

struct FailureCase {
  const char* name;
  Kind kind;
  int checkImagePosts;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class VehicleManagerFailureTest : public VehicleManagerCacheTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VehicleManagerFailureTest, AFinalFailureReportsOnceAndTellsTheServerOnlyForGalleries) {
  const FailureCase& c = GetParam();
  harness->sim()->Script(MediaKey(FRONT), std::vector<ScriptedReply>(2, ScriptedReply::Status(404, "gone")));
  Result r;
  Request(c.kind, MediaUrl(FRONT), r);
  Settle();
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.downloaded, 0);
  EXPECT_EQ(RequestsFor(FRONT), 2);
  EXPECT_FALSE(std::filesystem::exists(Cached(c.kind, "exterior_front.png")));
  ASSERT_EQ(Posts("Vehicle/checkImageOnS3"), c.checkImagePosts);
  if (c.checkImagePosts == 0) return;
  for (const auto& req : harness->sim()->Log()) {
    if (req.endpoint != "Vehicle/checkImageOnS3") continue;
    EXPECT_EQ(req.form, (operator_sim::SimFields{{"vehicle_id", "1001"}, {"image", "exterior_front.png"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleManagerFailureTest,
                         ::testing::Values(FailureCase{"Cell", Kind::CELL, 0}, FailureCase{"Flaws", Kind::FLAWS, 0},
                                           FailureCase{"GalleryThumb", Kind::GALLERY_THUMB, 1},
                                           FailureCase{"Gallery", Kind::GALLERY, 1},
                                           FailureCase{"GalleryFull", Kind::GALLERY_FULL, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleManagerCacheTest, AResultForARecordSinceReplacedIsDropped) {
  // The first picture is held back until the cell has been given another vehicle.
  harness->sim()->Script(MediaKey(FRONT), {ScriptedReply::Delay(300)});
  VehicleImageGuard cell;
  Result stale, fresh;
  vehicles->SetVehicleImageToDownload(Kind::CELL, VEHICLE, MediaUrl(FRONT), "",
                                      cell.Guard([&](const platform::media::Bytes&) { ++stale.downloaded; }),
                                      cell.Guard([&] { ++stale.errors; }));
  ASSERT_TRUE(Pump([&] { return RequestsFor(FRONT) > 0; }));
  cell.Show();
  vehicles->SetVehicleImageToDownload(Kind::CELL, VEHICLE, MediaUrl(BACK), "",
                                      cell.Guard([&](const platform::media::Bytes&) { ++fresh.downloaded; }),
                                      cell.Guard([&] { ++fresh.errors; }));
  Settle();
  EXPECT_EQ(stale.downloaded, 0);
  EXPECT_EQ(fresh.downloaded, 1);
  // The earlier picture still lands in the cache for the next time it is shown.
  EXPECT_TRUE(std::filesystem::is_regular_file(Cached(Kind::CELL, "exterior_front.png")));
}

TEST_F(VehicleManagerCacheTest, AFailureForARecordSinceReplacedIsDropped) {
  harness->sim()->Script(MediaKey(FRONT), std::vector<ScriptedReply>(2, ScriptedReply::Status(500, "x")));
  Result r;
  {
    VehicleImageGuard viewer;
    vehicles->SetVehicleImageToDownload(Kind::FLAWS, VEHICLE, MediaUrl(FRONT), "", {},
                                        viewer.Guard([&] { ++r.errors; }));
  }
  Settle();
  EXPECT_EQ(RequestsFor(FRONT), 2);
  EXPECT_EQ(r.errors, 0);
}

struct BadNameCase {
  const char* name;
  std::string link;
  std::string filename;
};
void PrintTo(const BadNameCase& c, std::ostream* os) { *os << c.name; }

class VehicleManagerBadNameTest : public VehicleManagerCacheTest, public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(VehicleManagerBadNameTest, ANameThatWouldLeaveTheFolderIsRefusedWithoutARequest) {
  const BadNameCase& c = GetParam();
  Result r;
  vehicles->SetVehicleImageToDownload(Kind::GALLERY, VEHICLE, MediaUrl(c.link), c.filename,
                                      [&r](const platform::media::Bytes&) { ++r.downloaded; }, [&r] { ++r.errors; });
  Settle();
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.downloaded, 0);
  EXPECT_TRUE(harness->sim()->Log().empty());
  EXPECT_FALSE(vehicles->CheckFile(Kind::GALLERY, VEHICLE, MediaUrl(c.link), c.filename));
  EXPECT_FALSE(vehicles->ReadVehicleImage(Kind::GALLERY, VEHICLE, MediaUrl(c.link), c.filename));
  EXPECT_FALSE(std::filesystem::exists(harness->temporaryRoot() / "vehicles" / "1001" / "evil.png"));
  EXPECT_FALSE(std::filesystem::exists(harness->temporaryRoot().parent_path() / "evil.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, VehicleManagerBadNameTest,
    ::testing::Values(BadNameCase{"DotDotLink", "/register/image/..", ""},
                      BadNameCase{"EmptyLinkName", "/register/image/", ""},
                      BadNameCase{"DotDotGiven", FRONT, "../../evil.png"},
                      BadNameCase{"SlashGiven", FRONT, "a/evil.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleManagerCacheTest, AQueryOnTheLinkStaysOutOfTheCacheName) {
  Result r;
  Request(Kind::EXTERIOR_360, MediaUrl(BACK) + "?X-Amz-Signature=abc", r);
  Settle();
  EXPECT_EQ(r.downloaded, 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(Cached(Kind::EXTERIOR_360, "exterior_back.png")));
  EXPECT_TRUE(vehicles->CheckFile(Kind::EXTERIOR_360, VEHICLE, MediaUrl(BACK), ""));
}

}  // namespace
}  // namespace varko::test
