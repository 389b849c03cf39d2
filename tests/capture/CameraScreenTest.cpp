#include "tests/capture/CaptureFixture.h"

#include "capture/NativeCameraController.h"
#include "capture/NativeCameraView.h"
#include "core/app/CheckPhotoSystem.h"

namespace varko::test {
namespace {

using Type = VehicleRegisterImageType;

class CameraScreen : public CaptureFixture {
 protected:
  NativeCameraView* View() { return harness->navigator()->GetInterface<NativeCameraView>("NativeCamera"); }
  void Open(CaptureCameraType type, CaptureCameraOrientation orientation, int qtt, std::vector<std::string> messages,
            int current = 0, int references = 0) {
    CameraRequest r;
    r.type = type;
    r.orientation = orientation;
    r.photosQtt = qtt;
    r.photoMessages = std::move(messages);
    r.currentPhoto = current;
    for (int i = 0; i < references; ++i) r.referenceTextures.push_back(Picture(i));
    if (type == CaptureCameraType::EXTERIOR)
      for (int i = 0; i < references; ++i) r.positionReferences.push_back(Picture(40 + i));
    capture->OpenCamera(r);
    Frames();
  }
  // Back on the home screen, which reloads its feed behind its loading overlay.
  void BackHome() {
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !harness->navigator()->IsLoading(); }));
  }
  void Tap() {
    NativeCameraView* v = View();
    ASSERT_NE(v, nullptr);
    const char* layout = v->cameraOrientation == CaptureCameraOrientation::Landscape ? "Landscape" : "Portrait";
    ASSERT_TRUE(harness->Tap(std::string("Canvas/NativeCamera/") + layout + "/TakePictureButton"));
    Frames();
  }
  static std::vector<std::string> Numbered(const std::string& stem, int n) {
    std::vector<std::string> m;
    for (int k = 1; k <= n; ++k) m.push_back(stem + std::to_string(k));
    return m;
  }
};

TEST_F(CameraScreen, TheExteriorSeriesGoesOnFromThePicturesTakenAndStoresUnderTheNameBuilderNames) {
  for (int i = 0; i < 8; ++i) AddShot(i);
  harness->navigator()->SetInterface("Home");
  Open(CaptureCameraType::EXTERIOR, CaptureCameraOrientation::Landscape, 8, Numbered("exterior ", 8), 3, 8);
  EXPECT_EQ(harness->Screen(), "NativeCamera");
  // The fourth shot's prompt, reference and place to stand.
  EXPECT_TRUE(Shown("NativeCamera/Landscape"));
  EXPECT_FALSE(Shown("NativeCamera/Portrait"));
  EXPECT_EQ(TextAt("NativeCamera/Landscape/TopBar/Text"), "exterior 4");
  EXPECT_TRUE(Shown("NativeCamera/Landscape/Image/PositionReference"));
  EXPECT_FALSE(Shown("NativeCamera/Landscape/FinishButton"));
  // With references the take button sits 175 above the bottom's middle.
  EXPECT_FLOAT_EQ(At("NativeCamera/Landscape/TakePictureButton")->rect().anchoredPosition.y, 175);
  Tap();
  EXPECT_EQ(View()->currentPicture, 4);
  EXPECT_EQ(TextAt("NativeCamera/Landscape/TopBar/Text"), "exterior 5");
  // The fourth shot is stored as exterior slot 4 (index 3 + 1), by the one name builder.
  EXPECT_TRUE(std::filesystem::exists(manager->LocalPath(Type::EXTERIOR, manager->GetImageFilename(Type::EXTERIOR, 4))));
  for (int k = 0; k < 4; ++k) Tap();
  // The eighth shot is slot 0; the series is over and the screen is gone.
  EXPECT_TRUE(std::filesystem::exists(manager->LocalPath(Type::EXTERIOR, manager->GetImageFilename(Type::EXTERIOR, 0))));
  EXPECT_TRUE(capture->LastCameraResult().finished);
  EXPECT_EQ(capture->LastCameraResult().currentPicture, 8);
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_EQ(manager->GetNumberOfNotUploadedImages(Type::EXTERIOR), 5);
  // Handed to the queue, the files land under the names the builder gives.
  auto names = manager->UploadExteriorPictures(true);
  ASSERT_TRUE(Pump([&] { return manager->UploadsLeft() == 0; }));
  EXPECT_EQ(manager->GetNumberOfNotUploadedImages(Type::EXTERIOR), 0);
  EXPECT_FALSE(names.empty());
}

TEST_F(CameraScreen, DocumentsInteriorAndExtrasEachGoToTheirSaveAndPromptRule) {
  for (int i = 0; i < 3; ++i) AddShot(i);
  harness->navigator()->SetInterface("Home");
  Open(CaptureCameraType::CRLV, CaptureCameraOrientation::Portrait, 1, {"crlv"}, 0, 1);
  EXPECT_TRUE(Shown("NativeCamera/Portrait"));
  EXPECT_TRUE(Shown("NativeCamera/Portrait/Image"));
  Tap();
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_TRUE(std::filesystem::exists(manager->LocalPath(Type::CRLV, manager->GetImageFilename(Type::CRLV, 0))));
  BackHome();

  Open(CaptureCameraType::INTERIOR, CaptureCameraOrientation::Landscape, 5, Numbered("interior ", 5), 2);
  // Without references the reference picture is hidden and the take button centred.
  EXPECT_FALSE(Shown("NativeCamera/Landscape/Image"));
  EXPECT_FLOAT_EQ(At("NativeCamera/Landscape/TakePictureButton")->rect().anchoredPosition.y, 0);
  EXPECT_FALSE(Shown("NativeCamera/Landscape/Image/PositionReference"));
  Tap();
  EXPECT_TRUE(std::filesystem::exists(manager->LocalPath(Type::INTERIOR, manager->GetImageFilename(Type::INTERIOR, 2))));
  ASSERT_TRUE(harness->Tap("Canvas/NativeCamera/Landscape/TopBar/CloseButton"));
  Frames();
  EXPECT_EQ(harness->Screen(), "Home");
  BackHome();

  // Extras are open-ended: studio prompts count on, a plain prompt stays; finish leaves.
  Open(CaptureCameraType::EXTRAS, CaptureCameraOrientation::Landscape, 0, {"EXTRAS-01", "EXTRAS-02"}, 0);
  EXPECT_TRUE(Shown("NativeCamera/Landscape/FinishButton"));
  EXPECT_EQ(TextAt("NativeCamera/Landscape/TopBar/Text"), "EXTRAS-01");
  Tap();
  Tap();
  EXPECT_EQ(TextAt("NativeCamera/Landscape/TopBar/Text"), "EXTRAS-03");
  EXPECT_TRUE(std::filesystem::exists(manager->LocalPath(Type::EXTRAS, manager->GetImageFilename(Type::EXTRAS, 1))));
  ASSERT_TRUE(harness->Tap("Canvas/NativeCamera/Landscape/FinishButton"));
  Frames();
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_EQ(View()->PromptFor(122), "EXTRAS-123");
  View()->messages = {"Highlight the best"};
  EXPECT_EQ(View()->PromptFor(5), "Highlight the best");
}

TEST_F(CameraScreen, ACancelledOrUnreadableShotLeavesTheSeriesOnTheSameShot) {
  AddShot(0);
  harness->navigator()->SetInterface("Home");
  Open(CaptureCameraType::INTERIOR, CaptureCameraOrientation::Landscape, 5, Numbered("interior ", 5), 0);
  camera->CancelNext();
  Tap();
  EXPECT_EQ(View()->currentPicture, 0);
  EXPECT_EQ(TextAt("NativeCamera/Landscape/TopBar/Text"), "interior 1");
  // A file that is not a picture is no shot either: nothing stored, the same prompt.
  const auto bad = harness->temporaryRoot() / "not-a-picture.jpg";
  { std::ofstream(bad) << "<html>no</html>"; }
  camera->AnswerNext(bad.string());
  Tap();
  EXPECT_EQ(View()->currentPicture, 0);
  EXPECT_FALSE(std::filesystem::exists(manager->LocalPath(Type::INTERIOR, manager->GetImageFilename(Type::INTERIOR, 0))));
  Tap();
  EXPECT_EQ(View()->currentPicture, 1);
  EXPECT_TRUE(std::filesystem::exists(manager->LocalPath(Type::INTERIOR, manager->GetImageFilename(Type::INTERIOR, 0))));
}

TEST_F(CameraScreen, TheStudioSetShootsByItselfAndWaitsForEveryUpload) {
  accounts.user.current_mode = DatabaseModel::UserMode::Studio;
  accounts.mode = DatabaseModel::UserMode::Studio;
  for (int i = 0; i < 4; ++i) AddShot(i);
  harness->navigator()->SetInterface("Home");
  std::vector<std::string> prompts;
  for (int k = 1; k <= 18; ++k) prompts.push_back("Picture: " + std::to_string(k) + " / " + std::to_string(20 * (k - 1)) + "º");
  Open(CaptureCameraType::EXTERIOR_360_STUDIO, CaptureCameraOrientation::Landscape, 18, prompts, 0);
  ASSERT_TRUE(Pump([&] { return View()->finished; }));
  EXPECT_EQ(camera->picturesTaken, 18);
  auto* checks = harness->app()->Get<CheckPhotoSystemKeeper>();
  ASSERT_TRUE(checks && checks->GetCurrentCheckPhotoSystem());
  EXPECT_TRUE(checks->GetCurrentCheckPhotoSystem()->wasFinished);
  // Every shot was queued at once; the window shows the count until the last one lands.
  ASSERT_TRUE(Pump([&] { return manager->uploaded360ImagesCount >= 18 || harness->Screen() != "NativeCamera"; }));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home"; }));
  EXPECT_EQ(manager->uploaded360ImagesCount, 18);
  EXPECT_FALSE(View()->Upload360WindowShown());
}

TEST_F(CameraScreen, AStalledStudioQueueRestartsAfterTwelveSecondsWithoutABytesAndWarnsOnce) {
  accounts.user.current_mode = DatabaseModel::UserMode::Studio;
  accounts.mode = DatabaseModel::UserMode::Studio;
  harness->navigator()->SetInterface("Home");
  // The first studio shot is cancelled: nothing is queued, so nothing moves.
  camera->CancelNext();
  Open(CaptureCameraType::EXTERIOR_360_STUDIO, CaptureCameraOrientation::Landscape, 18, std::vector<std::string>(18, "p"), 0);
  NativeCameraView* v = View();
  ASSERT_EQ(camera->picturesCancelled, 1);
  // The window as it is after the last shot with 17 of 18 uploaded and nothing moving.
  manager->uploaded360ImagesCount = 17;
  v->finished = true;
  v->OpenUpload360Window();
  EXPECT_EQ(TextAt("NativeCamera/UploadedImagesView/Container/UploadedText"), "17 de 18");
  auto* c = v->GetComponent<NativeCameraController>();
  harness->Advance(11.5, 0.25);
  EXPECT_EQ(c->current360UploadTime, 11);
  EXPECT_FALSE(harness->navigator()->isShowingWarningOrConfirm());
  harness->Advance(1.0, 0.25);
  EXPECT_TRUE(harness->navigator()->isShowingWarningOrConfirm());
  EXPECT_EQ(c->current360UploadTime, 0);
  // A second stall while the warning shows restarts again without a second warning.
  harness->Advance(12.5, 0.25);
  int warnings = 0;
  harness->runtime().ForEachObject([&](Object& o) {
    if (o.name().find("WarningPopUp") != std::string::npos && o.activeInHierarchy()) ++warnings;
  });
  EXPECT_LE(warnings, 1);
  // The last upload lands: the window reads 18 de 18 and the screen goes back.
  manager->uploaded360ImagesCount = 18;
  harness->Advance(1.5, 0.25);
  EXPECT_NE(harness->Screen(), "NativeCamera");
}

}  // namespace
}  // namespace varko::test
