#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "core/app/AppContext.h"
#include "core/model/JsonMapping.h"
#include "core/model/VehicleDetails.h"
#include "core/ui/InterfaceManager.h"
#include "platform/gestures/GestureSystem.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Material.h"
#include "platform/ui/Button.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ClosedPort.h"
#include "tools/operator-sim/ImageHostService.h"
#include "tools/operator-sim/SampleCatalogue.h"
#include "tools/operator-sim/SampleData.h"
#include "vehicle/gestures/Fingers360.h"
#include "vehicle/gestures/FingersPanZoom.h"
#include "vehicle/viewers/TextureImage.h"
#include "vehicle/viewers/VehicleFlawsControl.h"
#include "vehicle/viewers/Vehicle360Control.h"
#include "vehicle/viewers/VehiclePicturesControl.h"

namespace varko {
namespace {

namespace fs = std::filesystem;
using operator_sim::ImageHostService;

// The repository's scenes with a stand-in vehicle screen that holds the viewers.
// The copy lives as long as the test program and is removed at its end.
struct SceneCopy {
  fs::path dir = fs::temp_directory_path() / ("viewers-scenes-" + std::to_string(::getpid()));
  SceneCopy() {
    fs::remove_all(dir);
    fs::copy(VARKO_SOURCE_DIR "/scenes", dir, fs::copy_options::recursive);
    fs::copy_file(fs::path(VARKO_TEST_DATA) / "viewers" / "ViewersMain.json", dir / "ViewersMain.json");
  }
  ~SceneCopy() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};
fs::path FixtureScenes() {
  static SceneCopy copy;
  return copy.dir;
}

// An address where nothing answers: every download of it fails.
std::string Unreachable(const std::string& file) {
  return "https://images.localhost:" + std::to_string(test::ClosedPort()) + "/" + file;
}

DatabaseModel::VehicleDetails Record(int id, std::string_view imageHost) {
  DatabaseModel::VehicleDetails d;
  for (const auto& v : operator_sim::SampleCatalogue::Generate())
    if (v.details.value("id", 0) == id) {
      EXPECT_TRUE(FromJson(v.details.dump(), d));
    }
  d.GenerateGalleryLinks(imageHost, 800);
  d.Generate360Links(imageHost, 800);
  return d;
}

class Viewers : public ::testing::Test {
 protected:
  void SetUp() override {
    test::AppHarness::Options o;
    o.scenesDir = FixtureScenes();
    o.startSimulator = true;
    h = std::make_unique<test::AppHarness>(o);
    ASSERT_TRUE(h->Start("ViewersMain"));
    h->Frame(3);
    gallery = h->Find("Canvas/BuyerVehicle/TopGallery")->GetComponent<Vehicle360Control>();
    pictures = h->Find("Canvas/BuyerVehicle/Pictures")->GetComponent<VehiclePicturesControl>();
    flawsObject = h->Find("Canvas/BuyerVehicle")->Find("Flaws");
    flaws = flawsObject->GetComponent<VehicleFlawsControl>();
    ASSERT_TRUE(gallery && pictures && flaws);
  }
  const std::string& ImageHost() { return AppContext::Of(h->runtime()).imageHost; }
  // Runs frames until `done`: the virtual clock stands still while a transfer is under way (so a
  // picture the simulator is still drawing never counts as stalled) and moves on otherwise.
  bool Until(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      if (h->http().InFlight() > 0) h->Frame();
      else h->Advance(1.0 / 30, 1.0 / 30);
    }
    return true;
  }
  // Lets queued downloads start and finish.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      h->Advance(0.2);
      Until([&] { return h->http().InFlight() == 0; });
    }
  }
  // The panorama cell at the centre of what the interior image shows.
  std::pair<int, int> CentreCell(const std::string& path) {
    auto tex = h->Find(path)->GetComponent<RawImage>()->texture();
    if (!tex) return {-1, -1};
    size_t i = (static_cast<size_t>(tex->height / 2) * tex->width + tex->width / 2) * 4;
    // The nearest cell colour (labels aside, every cell is one flat colour).
    std::pair<int, int> best{-1, -1};
    int bestDistance = 1 << 30;
    for (int c = 0; c < ImageHostService::PANORAMA_COLUMNS; ++c)
      for (int r = 0; r < ImageHostService::PANORAMA_ROWS; ++r) {
        auto col = ImageHostService::PanoramaCellColour(c, r);
        int dist = std::abs(tex->rgba[i] - col[0]) + std::abs(tex->rgba[i + 1] - col[1]) + std::abs(tex->rgba[i + 2] - col[2]);
        if (dist < bestDistance) {
          bestDistance = dist;
          best = {c, r};
        }
      }
    return best;
  }
  // The vehicle in the top gallery, both views loaded, the selector on the interior.
  void ShowInterior(const DatabaseModel::VehicleDetails& d) {
    gallery->Initialize(d);
    ASSERT_TRUE(Until([&] { return gallery->exteriorLoaded && gallery->interiorLoaded; }));
    ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/GalleryStateControl/Interior"));
    h->Frame(2);
  }
  // With VARKO_VIEWER_SCREENS set, writes what the screen shows now as <that folder>/<name>.png.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("VARKO_VIEWER_SCREENS");
    if (!dir || !*dir) return;
    auto& r = UiRenderer::OfOrInstall(h->runtime(), RenderOptions{fs::path(VARKO_SOURCE_DIR) / "assets/sprites"});
    h->Frame();
    r.Render();
    r.SaveSnapshot(fs::path(dir) / (name + ".png"));
  }
  std::unique_ptr<test::AppHarness> h;
  Vehicle360Control* gallery = nullptr;
  VehiclePicturesControl* pictures = nullptr;
  VehicleFlawsControl* flaws = nullptr;
  Object* flawsObject = nullptr;
};

TEST_F(Viewers, ExteriorSpinsByDragAndByItselfAfterIdle) {
  auto d = Record(1002, ImageHost());
  ASSERT_TRUE(d.has_externo_360);
  gallery->Initialize(d);
  ASSERT_TRUE(Until([&] { return gallery->exteriorLoaded && gallery->interiorLoaded; }));
  EXPECT_EQ(gallery->state(), Vehicle360Control::TopGalleryState::Exterior360);
  EXPECT_TRUE(h->Find("Canvas/BuyerVehicle/TopGallery/Exterior")->activeInHierarchy());
  int frames = static_cast<int>(gallery->exteriorTextures().size());
  EXPECT_EQ(frames, 18);  // 36 frames keep their even ones
  // Touching stops the spin; a drag to the left steps forward through the frames.
  auto& g = GestureSystem::Of(h->runtime());
  Rect r = h->Find("Canvas/BuyerVehicle/TopGallery")->rect().screenRect;
  Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  g.TouchDown(1, c);
  h->Frame();
  int before = gallery->currentExteriorImage;
  for (int i = 1; i <= 6; ++i) {
    g.TouchMove(1, {c.x - 10.0f * i, c.y});
    h->Advance(1.0 / 30, 1.0 / 30);
  }
  g.TouchUp(1, {c.x - 60, c.y});
  h->Frame();
  int afterDrag = gallery->currentExteriorImage;
  EXPECT_NE(afterDrag, before);
  EXPECT_TRUE(TextureImage::Of(*h->Find("Canvas/BuyerVehicle/TopGallery/Exterior")).Shows(gallery->exteriorTextures()[afterDrag]));
  // Still for 4.9 s after the release, then it spins one frame every 0.15 s (more than 12 frames).
  h->Advance(4.9, 0.05);
  EXPECT_EQ(gallery->currentExteriorImage, afterDrag);
  h->Advance(0.2 + 0.15 * 3, 0.05);
  int moved = (gallery->currentExteriorImage - afterDrag + frames) % frames;
  EXPECT_GE(moved, 3);
  EXPECT_LE(moved, 5);
  Shot("top-gallery-exterior");
}

TEST_F(Viewers, InteriorLooksAroundThePanoramaAndShowsItsCells) {
  auto d = Record(1002, ImageHost());
  ASSERT_NO_FATAL_FAILURE(ShowInterior(d));
  ASSERT_EQ(gallery->state(), Vehicle360Control::TopGalleryState::Interior360);
  auto* cam = Camera::FindWithTag(h->runtime(), "InteriorCamera");
  ASSERT_TRUE(cam);
  // It opens at yaw 0, which faces the panorama's front, as the next look shows.
  EXPECT_NEAR(cam->transform().eulerAngles().y, 0, 0.1);
  // The panorama's front (its centre column, labelled yaw 0) is where the camera looks at yaw 0.
  // Camera yaw 5, a little up: column 6 (labelled yaw 0..30) and row 2 (pitch 0..30), away from the
  // cell's label.
  cam->transform().SetEulerAngles({-5, 5, 0});
  h->Frame(2);
  EXPECT_EQ(CentreCell("Canvas/BuyerVehicle/TopGallery/Interior"), (std::pair{6, 2}));
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 60);
  // A drag to the left turns the view right: 120 pixels are 30 degrees.
  auto& g = GestureSystem::Of(h->runtime());
  Rect r = h->Find("Canvas/BuyerVehicle/TopGallery")->rect().screenRect;
  Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  g.TouchDown(1, c);
  h->Frame();
  g.TouchMove(1, {c.x - 3, c.y});
  h->Frame();
  g.TouchMove(1, {c.x - 123, c.y});
  h->Frame();
  EXPECT_NEAR(cam->transform().eulerAngles().y, 35, 0.1);
  EXPECT_EQ(CentreCell("Canvas/BuyerVehicle/TopGallery/Interior"), (std::pair{7, 2}));
  g.TouchUp(1, {c.x - 123, c.y});
  h->Frame();
  Shot("top-gallery-interior");
}

TEST_F(Viewers, FullScreenInteriorInLandscapeFreesItsPictureOnClose) {
  auto d = Record(1002, ImageHost());
  ASSERT_NO_FATAL_FAILURE(ShowInterior(d));
  gallery->SetFullScreen();
  auto* ui = h->navigator();
  EXPECT_TRUE(ui->IsLoading());
  EXPECT_EQ(h->device().screenOrientation(), ScreenOrientation::LandscapeLeft);
  // The screen turns: 800x450 pixels, the full-screen view filling it at the canvas's own scale.
  h->Frame();
  EXPECT_EQ(UiSystem::Of(h->runtime()).screenSize(), (Vec2{800, 450}));
  Rect view = h->Find("Canvas/BuyerVehicle/FullscreenView")->rect().screenRect;
  EXPECT_FLOAT_EQ(view.width, 800);
  EXPECT_FLOAT_EQ(view.height, 450);
  ASSERT_TRUE(Until([&] { return gallery->fullInteriorLoaded; }));
  EXPECT_FALSE(ui->IsLoading());
  // What the full-screen camera sees is drawn at the landscape size.
  h->Frame(2);
  auto shown = h->Find("Canvas/BuyerVehicle/FullscreenView/Interior")->GetComponent<RawImage>()->texture();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 800);
  Shot("fullscreen-interior-landscape");
  EXPECT_TRUE(gallery->interiorMaterial()->mainTexture().SameAsset(gallery->panoramicInteriorTextureFull()));
  auto full = gallery->panoramicInteriorTextureFull();
  // Closing frees the full-size picture and puts the small one back on the sky-box.
  ASSERT_TRUE(h->Find("Canvas/BuyerVehicle/FullscreenView")->activeInHierarchy());
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/FullscreenView/CloseButton"));
  EXPECT_FALSE(full);
  EXPECT_TRUE(gallery->interiorMaterial()->mainTexture().SameAsset(gallery->panoramicInteriorTexture()));
}

TEST_F(Viewers, GalleriesOfOneTwoAndSixPageWithWrapAround) {
  auto base = Record(1002, ImageHost());
  ASSERT_GE(base.galeria_link.size(), 6u);
  for (size_t n : {1u, 2u, 6u}) {
    auto d = base;
    d.galeria_link.resize(n);
    d.galeria_link_full.resize(n);
    d.galeria_link_small.resize(n);
    pictures->Clear();
    gallery->Initialize(d);
    pictures->Initialize(d);
    EXPECT_TRUE(Until([&] { return pictures->smallPicturesLoaded; })) << n;
    pictures->OpenAt(static_cast<int>(n) - 1);
    double t0 = h->runtime().time().unscaledTime();
    ASSERT_TRUE(Until([&] { return !pictures->needToOpen; })) << n;
    // The opening completes with its pictures, at the latest at the first retry (a request that
    // meets the main picture's download of the same file ends without a callback).
    EXPECT_LT(h->runtime().time().unscaledTime() - t0, 4.5) << n;
    Settle();
    EXPECT_FALSE(h->navigator()->IsLoading());
    EXPECT_TRUE(pictures->imageViewShowsCurrent());
    // Next from the last picture shows the first; previous goes back.
    ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/NextButton"));
    Settle();
    EXPECT_EQ(pictures->current, 0) << n;
    ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/PreviousButton"));
    Settle();
    EXPECT_EQ(pictures->current, static_cast<int>(n) - 1) << n;
    EXPECT_TRUE(pictures->imageViewShowsCurrent());
    Shot("gallery-image-view-" + std::to_string(n));
    h->Find("Canvas/BuyerVehicle/ImageView")->SetActive(false);
    if (n == 6) Shot("gallery-thumbnails");
  }
}

TEST_F(Viewers, GalleryFullScreenAndStaleResultsDropped) {
  auto a = Record(1002, ImageHost()), b = Record(1003, ImageHost());
  gallery->Initialize(a);
  pictures->Initialize(a);
  // The page moves to another vehicle while the first one's pictures are on their way.
  pictures->Clear();
  gallery->Clear();
  gallery->Initialize(b);
  pictures->Initialize(b);
  ASSERT_TRUE(Until([&] { return pictures->smallPicturesLoaded; }));
  for (const auto& t : pictures->picturesSmall()) {
    ASSERT_TRUE(t);
  }
  EXPECT_EQ(pictures->vehicleId(), 1003);
  pictures->OpenAt(0);
  ASSERT_TRUE(Until([&] { return !pictures->needToOpen; }));
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/Picture/FullscreenButton"));
  ASSERT_TRUE(Until([&] { return !pictures->needToOpenFullscreen; }));
  EXPECT_TRUE(pictures->fullscreenShowsCurrent());
  EXPECT_EQ(h->device().screenOrientation(), ScreenOrientation::LandscapeLeft);
  Shot("gallery-fullscreen");
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/FullscreenView/CloseButton"));
  for (const auto& t : pictures->picturesFull()) EXPECT_FALSE(t);
}

TEST_F(Viewers, FullScreenRetriesOnTheVirtualClockThenLetsTheUserGo) {
  auto d = Record(1002, ImageHost());
  // The full-size panorama's address leads nowhere, so every attempt fails.
  d.interno_360_imagem_link_full = Unreachable("1002_interior.jpg");
  ASSERT_NO_FATAL_FAILURE(ShowInterior(d));
  gallery->SetFullScreen();
  auto* ui = h->navigator();
  ASSERT_TRUE(ui->IsLoading());
  Settle();
  EXPECT_TRUE(gallery->needToOpenFullInterior);
  // Every 4 s the load starts again (its clock back at 0) while the overlay stays, a bounded
  // number of times.
  int restarts = 0;
  float last = gallery->timeWaitingForFullscreenInterior;
  double start = h->runtime().time().unscaledTime();
  ASSERT_TRUE(Until([&] {
    float now = gallery->timeWaitingForFullscreenInterior;
    if (now < last) {
      ++restarts;
      EXPECT_TRUE(ui->IsLoading()) << restarts;
    }
    last = now;
    return !gallery->needToOpenFullInterior;
  }));
  EXPECT_EQ(restarts, Vehicle360Control::MAX_FULLSCREEN_RETRIES);
  EXPECT_NEAR(h->runtime().time().unscaledTime() - start, 4.0 * (Vehicle360Control::MAX_FULLSCREEN_RETRIES + 1), 1.0);
  // Then the wait ends: the overlay goes and the close button takes the user back.
  ASSERT_TRUE(Until([&] { return !gallery->needToOpenFullInterior; }));
  EXPECT_FALSE(ui->IsLoading());
  EXPECT_FALSE(gallery->fullInteriorLoaded);
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/FullscreenView/CloseButton"));
  EXPECT_FALSE(gallery->isFullscreen());
}

TEST_F(Viewers, FullScreenExteriorShowsItsFrameAtOnceAndRetriesTheMissingOnesEverySixSeconds) {
  auto d = Record(1002, ImageHost());
  d.externo_360_imagens_link_full[3] = Unreachable("1002_360_07.jpg");
  gallery->Initialize(d);
  ASSERT_TRUE(Until([&] { return gallery->exteriorLoaded && gallery->interiorLoaded; }));
  gallery->SetFullScreen();
  auto* ui = h->navigator();
  // The overlay goes as soon as the current frame is in; the rest stays pending.
  ASSERT_TRUE(Until([&] { return !ui->IsLoading(); }));
  Object* full = h->Find("Canvas/BuyerVehicle/FullscreenView/Exterior");
  ASSERT_TRUE(full);
  EXPECT_TRUE(TextureImage::Of(*full).Shows(gallery->exteriorTexturesFull()[gallery->currentExteriorImage]));
  EXPECT_TRUE(gallery->needToOpenFullExterior);
  int restarts = 0;
  float last = gallery->timeWaitingForFullscreenExterior;
  double start = h->runtime().time().unscaledTime();
  ASSERT_TRUE(Until([&] {
    float now = gallery->timeWaitingForFullscreenExterior;
    if (now < last) ++restarts;
    last = now;
    return !gallery->needToOpenFullExterior;
  }));
  EXPECT_EQ(restarts, Vehicle360Control::MAX_FULLSCREEN_RETRIES);
  EXPECT_NEAR(h->runtime().time().unscaledTime() - start, 6.0 * (Vehicle360Control::MAX_FULLSCREEN_RETRIES + 1), 1.5);
  EXPECT_FALSE(ui->IsLoading());
  EXPECT_FALSE(gallery->fullExteriorLoaded);
}

TEST_F(Viewers, BadPicturesNeverShowAndNeverCrash) {
  auto d = Record(1002, ImageHost());
  // A panorama that is not 2:1 (a gallery picture) cannot be mapped on the sky-box.
  d.interno_360_imagem_link = d.galeria_link[0];
  // Missing frames and frames of another size in the sequence.
  d.externo_360_imagens_link[3] = Unreachable("1002_360_07.jpg");
  d.externo_360_imagens_link[5] = d.galeria_link[1];
  gallery->Initialize(d);
  Settle();
  Settle();
  EXPECT_FALSE(gallery->interiorLoaded);
  EXPECT_FALSE(gallery->interiorMaterial()->mainTexture());
  EXPECT_FALSE(gallery->exteriorLoaded);
  EXPECT_TRUE(h->Find("Canvas/BuyerVehicle/TopGallery/Loading")->activeSelf());
  // The first frame still shows; the full-screen button stays off until the sequence is whole.
  EXPECT_TRUE(TextureImage::Of(*h->Find("Canvas/BuyerVehicle/TopGallery/Exterior")).texture());
  EXPECT_FALSE(h->Find("Canvas/BuyerVehicle/TopGallery/FullscreenButton")->GetComponent<Button>()->interactable());
  // No animation runs without both views; time passes without a change or a crash.
  int frame = gallery->currentExteriorImage;
  h->Advance(3);
  EXPECT_EQ(gallery->currentExteriorImage, frame);
}

TEST_F(Viewers, APanoramaThatIsNot2To1OrDoesNotDecodeStaysOffTheSkyBox) {
  std::string notAPicture = "https://status.localhost:" + std::to_string(h->sim()->Port()) + "/ip.html";
  for (bool decodes : {true, false}) {
    auto d = Record(1002, ImageHost());
    d.interno_360_imagem_link = decodes ? d.galeria_link[0] : notAPicture;
    gallery->Clear();
    gallery->Initialize(d);
    Settle();
    EXPECT_FALSE(gallery->interiorLoaded) << decodes;
    EXPECT_FALSE(gallery->interiorMaterial()->mainTexture()) << decodes;
    EXPECT_TRUE(h->Find("Canvas/BuyerVehicle")->Find("TopGallery/InteriorLoading/Icon")->activeSelf()) << decodes;
  }
}

TEST_F(Viewers, VehicleWithoutAny360ShowsItsFirstPictureAndTheGallerySpotlightsTheSecond) {
  auto d = Record(1005, ImageHost());
  ASSERT_FALSE(d.has_externo_360 || d.has_interno_360);
  gallery->Initialize(d);
  pictures->Initialize(d);
  ASSERT_TRUE(Until([&] { return gallery->singleImageTexture() && pictures->smallPicturesLoaded; }));
  EXPECT_TRUE(gallery->showImageOnly);
  Object* screen = h->Find("Canvas/BuyerVehicle");
  EXPECT_FALSE(screen->Find("GalleryStateControl")->activeSelf());
  EXPECT_FALSE(screen->Find("TopGallery/FullscreenButton")->activeSelf());
  EXPECT_EQ(pictures->spotlightPicture(), 1);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(pictures->pictures()[1]); }));
  ASSERT_TRUE(h->Tap(pictures->mainPicture()->Path()));
  ASSERT_TRUE(Until([&] { return !pictures->needToOpen; }));
  EXPECT_EQ(pictures->current, 1);
  EXPECT_TRUE(pictures->imageViewShowsCurrent());
}

TEST_F(Viewers, FlawMarkersSitAtTheirPlacesAndOpenTheirPhotos) {
  auto d = Record(1002, ImageHost());
  ASSERT_EQ(d.avarias.size(), 3u);  // one normal, one without a photo, one off the drawing
  // Positions on the drawing: the corners of the drawing, and one past its edge held at the edge.
  std::vector<DatabaseModel::VehicleFlaw> list = d.avarias;
  // The flaw section takes the place of the gallery on the stand-in screen.
  h->Find("Canvas/BuyerVehicle/Pictures")->SetActive(false);
  flawsObject->SetActive(true);
  list[0].x = 0, list[0].y = 0;
  list[2].x = 130, list[2].y = 100;
  flaws->Initialize(list, d.id);
  Object* container = flaws->flawsContainer();
  ASSERT_EQ(container->children().size(), 3u);
  auto pos = [&](int i) { return container->children()[i]->rect().anchoredPosition; };
  EXPECT_FLOAT_EQ(pos(0).x, 0);
  EXPECT_FLOAT_EQ(pos(0).y, 0);
  EXPECT_FLOAT_EQ(pos(2).x, 561.7866f);
  EXPECT_FLOAT_EQ(pos(2).y, -571.3834f);
  // The flaw without a photo opens nothing.
  ASSERT_TRUE(list[1].imagem_avaria.empty());
  EXPECT_FALSE(container->children()[1]->GetComponent<Button>()->interactable());
  // A marker opens its photo with its description, and paging wraps over the flaws.
  h->Frame(2);
  // The markers are drawn scaled with the drawing: tap where marker 2 is drawn.
  Object* marker = container->children()[2].get();
  Rect mr = marker->rect().screenRect;
  double t0 = h->runtime().time().unscaledTime();
  h->TapAt(DrawnTransformOf(*marker).Apply({mr.x + mr.width / 2, mr.y + mr.height / 2}));
  ASSERT_TRUE(Until([&] { return !flaws->needToOpen && flaws->imageViewShowsCurrent(); }));
  // The flaw without a photo among its neighbours is not waited for: no retry was needed.
  EXPECT_LT(h->runtime().time().unscaledTime() - t0, 4.0);
  EXPECT_FALSE(h->navigator()->IsLoading());
  EXPECT_EQ(flaws->current, 2);
  EXPECT_EQ(h->Find("Canvas/BuyerVehicle/ImageView/View/Text")->GetComponent<Text>()->text(), list[2].texto);
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/NextButton"));
  Settle();
  EXPECT_EQ(flaws->current, 0);
  // Paging passes over the flaw without a photo.
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/NextButton"));
  Settle();
  EXPECT_EQ(flaws->current, 2);
  EXPECT_FALSE(h->navigator()->IsLoading());
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/PreviousButton"));
  Settle();
  EXPECT_EQ(flaws->current, 0);
  h->Find("Canvas/BuyerVehicle/ImageView")->SetActive(false);
  Shot("flaws");
  ASSERT_TRUE(h->Find("Canvas/BuyerVehicle")->Find("ImageView"));
  h->Find("Canvas/BuyerVehicle")->Find("ImageView")->SetActive(true);
  // The gallery's buttons do nothing while the view shows a flaw.
  auto d2 = Record(1002, ImageHost());
  h->Find("Canvas/BuyerVehicle")->Find("Pictures")->SetActive(true);
  pictures->Initialize(d2);
  ASSERT_TRUE(Until([&] { return pictures->smallPicturesLoaded; }));
  int before = pictures->current;
  ASSERT_TRUE(h->Tap("Canvas/BuyerVehicle/ImageView/View/PreviousButton"));
  Settle();
  EXPECT_EQ(pictures->current, before);
  EXPECT_TRUE(flaws->imageViewShowsCurrent());
}

TEST_F(Viewers, VehicleWithoutFlawsSaysSo) {
  flawsObject->SetActive(true);
  flaws->InitializeWithoutFlaws();
  EXPECT_TRUE(h->Find("Canvas/BuyerVehicle/Flaws/Images/NoFlaws")->activeSelf());
  EXPECT_EQ(flaws->flawsContainer()->children().size(), 0u);
}

}  // namespace
}  // namespace varko
