/*
 * Runs a series of shots on the camera screen. Initialize sets the series up and loads the first
 * prompt; TakePhoto opens the device camera, OnPictureTaken decodes the file, and
 * PrepareForNextPicture saves it, advances `currentPicture` and loads the next prompt or ends the
 * series. In the studio set, loading a prompt takes the shot itself, so the chain runs without
 * taps. `finished` tells a completed series from one that was left early, and must be set before
 * the upload window opens.
 */
#include "capture/NativeCameraView.h"

#include <cstdio>
#include <memory>

#include "core/app/AppManager.h"
#include "core/app/CheckPhotoSystem.h"
#include "core/app/ContentManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/camera/CameraService.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ImageCodec.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/PixelImage.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace varko {

namespace {
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

float Aspect(const platform::media::TextureHandle& t) {
  // A missing picture or one without height counts as square, which avoids a division by zero;
  // 1920 by 1080 gives about 1.78.
  if (!t || t->Height() <= 0) return 1;
  return static_cast<float>(t->Width()) / static_cast<float>(t->Height());
}

// Shows a picture on the raw image of an object and fits its ratio.
void ShowPicture(Object* o, const platform::media::TextureHandle& t) {
  if (!o) return;
  if (auto* raw = o->GetComponent<RawImage>()) {
    // An empty handle blanks the image, so a shot without a picture of its own does not keep
    // showing the previous one. The ratio below then stays as it was.
    if (!t) {
      raw->SetTexture(nullptr);
    } else {
      auto pixels = std::make_shared<PixelImage>();
      pixels->width = t->Width();
      pixels->height = t->Height();
      pixels->rgba = t->Pixels();
      raw->SetTexture(std::move(pixels));
    }
  }
  if (auto* fitter = o->GetComponent<AspectRatioFitter>(); fitter && t) fitter->aspectRatio = Aspect(t);
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void NativeCameraView::OnInit() {
  auto find = [this](const char* name) {
    Layout l;
    l.root = FindChildObject(name);
    // A layout absent from the scene stays all null, and its members are tested before each use.
    if (!l.root) return l;
    if (Object* o = l.root->Find("TopBar/Text")) l.prompt = o->GetComponent<Text>();
    if (Object* o = l.root->Find("TakePictureButton")) l.take = o->GetComponent<Button>();
    if (Object* o = l.root->Find("TopBar/CloseButton")) l.close = o->GetComponent<Button>();
    l.image = l.root->Find("Image");
    return l;
  };
  _landscape = find("Landscape");
  _portrait = find("Portrait");
  _studio = find("Studio");
  _finishButton = FindChild<Button>("Landscape/FinishButton");
  _positionReference = FindChildObject("Landscape/Image/PositionReference");
  _positionImage = FindChild<RawImage>("Landscape/Image/PositionReference/Image");
  _uploadedImagesView = FindChildObject("UploadedImagesView");
  _notUploaded = FindChildObject("UploadedImagesView/Container/NotUploaded");
  _uploadedText = FindChild<Text>("UploadedImagesView/Container/UploadedText");
  _audioSource = GetComponent<AudioSource>();

  // The listeners hold a handle instead of `this`, so a click after the view is gone does nothing.
  auto self = handleAs<NativeCameraView>();
  auto back = [self] {
    if (NativeCameraView* v = self.Get(); v && v->interfaceManager()) v->interfaceManager()->SetPreviousInterface();
  };
  for (Layout* l : {&_landscape, &_portrait, &_studio}) {
    if (l->take)
      l->take->onClick.AddListener([self] {
        if (NativeCameraView* v = self.Get()) v->TakePhoto();
      });
    if (l->close) l->close->onClick.AddListener(back);
  }
  if (_finishButton) _finishButton->onClick.AddListener(back);
}

void NativeCameraView::OnOpened() {
  finished = false;
  // Clears a camera call left unanswered by the last visit, which would otherwise block every new
  // shot.
  _taking = false;
  controller()->StopWatch();
}

void NativeCameraView::OnClosed() {
  controller()->StopWatch();
  ReleasePictures();
}

void NativeCameraView::ReleasePictures() {
  for (auto& p : pictures) p.Destroy();
  pictures.clear();
}

void NativeCameraView::Initialize(CaptureCameraType type, CaptureCameraOrientation orientation, int photosQtt,
                                  std::vector<std::string> photoMessages,
                                  std::vector<platform::media::TextureHandle> referenceTextures, int currentPhoto) {
  cameraType = type;
  cameraOrientation = orientation;
  // Zero, also the result of a negative count, means an open series: it goes on until the user
  // leaves and never sets `finished`.
  picturesQtt = std::max(0, photosQtt);
  messages = std::move(photoMessages);
  references = std::move(referenceTextures);
  currentPicture = std::max(0, currentPhoto);
  ReleasePictures();
  // Empty slots stand for shots taken earlier, so that a shot's position matches its number.
  // Resuming at 3 makes three empty slots, and the next picture lands at index 3.
  pictures.resize(static_cast<size_t>(currentPicture));

  const bool withReferences = !references.empty();
  Show(_landscape.image, withReferences);
  Show(_portrait.image, withReferences);
  if (_landscape.take) {
    // Beside a reference picture the button is anchored at height 0 with an offset of 175; without
    // one it sits in the middle of its parent.
    RectTransform& r = _landscape.take->gameObject()->rect();
    r.anchorMin = r.anchorMax = withReferences ? Vec2{0.5f, 0} : Vec2{0.5f, 0.5f};
    r.anchoredPosition = withReferences ? Vec2{0, 175} : Vec2{0, 0};
  }
  Show(_finishButton ? _finishButton->gameObject() : nullptr, type == CaptureCameraType::EXTRAS);
  Show(_uploadedImagesView, false);

  if (type == CaptureCameraType::EXTERIOR_360_STUDIO) {
    AppManager* app = AppManager::GetInstance(runtime());
    auto* checks = app ? app->Get<CheckPhotoSystemKeeper>() : nullptr;
    auto* registration = app ? app->Get<CaptureRegistrationContract>() : nullptr;
    // Must come before LoadNewPictureInfo, which opens the camera for the first studio shot
    // straight away.
    if (checks && registration) checks->StartCheckSystem(registration->Exterior360Directory());
  }
  LoadNewPictureInfo();
}

// A series of known length has one message per shot, and a shot beyond the list gets an empty
// prompt. An open series numbers its first message instead: for i = 4, "Extra-01" is cut at its
// first dash and becomes "Extra-05". A message without a dash is repeated unchanged, and from the
// hundredth shot the number simply grows to three digits.
std::string NativeCameraView::PromptFor(int i) const {
  if (picturesQtt > 0) {
    const std::string* m = At(messages, i);
    return m ? *m : std::string();
  }
  if (messages.empty()) return {};
  const std::string& first = messages.front();
  const size_t dash = first.find('-');
  if (dash == std::string::npos) return first;
  char number[16];
  std::snprintf(number, sizeof number, "%02d", i + 1);
  return first.substr(0, dash) + "-" + number;
}

void NativeCameraView::ShowLayout(Object* shown) {
  for (Object* o : {_landscape.root, _portrait.root, _studio.root}) Show(o, o == shown);
}

void NativeCameraView::LoadNewPictureInfo() {
  const int i = currentPicture;
  if (cameraType == CaptureCameraType::EXTERIOR) {
    Show(_positionReference, true);
    // Null when the list has no entry for this shot; the inner image is then blanked.
    const platform::media::TextureHandle* position = At(positionReferences, i);
    ShowPicture(_positionImage ? _positionImage->gameObject() : nullptr, position ? *position : platform::media::TextureHandle());
    if (_positionReference && position) ShowPicture(_positionReference, *position);
  } else {
    Show(_positionReference, false);
  }
  if (cameraType == CaptureCameraType::EXTERIOR_360_STUDIO) {
    ShowLayout(_studio.root);
    if (_studio.prompt) _studio.prompt->SetText(PromptFor(i));
    // The studio set continues by itself here: once this picture is accepted,
    // PrepareForNextPicture returns to this method for the next one.
    TakePhoto();
    return;
  }
  Layout& l = cameraOrientation == CaptureCameraOrientation::Landscape ? _landscape : _portrait;
  ShowLayout(l.root);
  if (!references.empty()) {
    Show(l.image, true);
    const platform::media::TextureHandle* reference = At(references, i);
    ShowPicture(l.image, reference ? *reference : platform::media::TextureHandle());
  }
  if (l.prompt) l.prompt->SetText(PromptFor(i));
}

void NativeCameraView::TakePhoto() {
  if (_audioSource && _audioSource->isPlaying()) _audioSource->Stop();
  camera::CameraService* camera = camera::CameraService::Of(runtime());
  if (!camera) {
    Log::Warning("camera screen: this device has no camera");
    return;
  }
  // One camera application at a time: a second tap while it is open does nothing.
  if (_taking) return;
  // Set before the request, because the answer clears it again in OnPictureTaken.
  _taking = true;
  auto self = handleAs<NativeCameraView>();
  camera->TakePicture([self](const std::string& path) {
    if (NativeCameraView* v = self.Get()) v->OnPictureTaken(path);
  });
}

void NativeCameraView::OnPictureTaken(const std::string& path) {
  // Cleared before anything else: in the studio set the code below calls TakePhoto again, which
  // would return at once if the flag were still set. It also lets the user retry after a failed
  // shot.
  _taking = false;
  // A picture that arrives after the screen was hidden is dropped.
  if (!gameObject()->activeInHierarchy()) return;
  // No file means no shot; `currentPicture` stays, so the take button repeats the same one.
  if (path.empty()) return;
  auto decoded = platform::media::ImageCodec::LoadTexture(path);
  if (!decoded.ok() || !decoded.texture) {
    // A shot that does not decode is not a shot: the series stays where it is.
    Log::Warning("camera screen: the picture taken could not be read");
    LocalizationManager* lm = localizationManager();
    AndroidUtils::ShowToastMessage(runtime(), lm ? lm->GetValue("error-reading-picture") : "error-reading-picture");
    return;
  }
  pictures.push_back(decoded.texture);
  PrepareForNextPicture();
}

void NativeCameraView::PrepareForNextPicture() {
  // Ignores a picture that arrives once a series of fixed length is complete.
  if (picturesQtt > 0 && currentPicture >= picturesQtt) return;
  // Saved before the counter moves, because SaveImage passes `currentPicture` as the shot's index;
  // the first shot of a new series is saved as 0.
  SaveImage();
  ++currentPicture;
  // In a series of four, the fourth shot raises the counter to 4 and falls through to the end; an
  // open series always loads another prompt.
  if (currentPicture < picturesQtt || picturesQtt == 0) {
    LoadNewPictureInfo();
    return;
  }
  finished = true;
  if (cameraType == CaptureCameraType::EXTERIOR_360_STUDIO) {
    AppManager* app = AppManager::GetInstance(runtime());
    if (auto* checks = app ? app->Get<CheckPhotoSystemKeeper>() : nullptr) checks->FinishCheckSystem();
    // Leaves at once if every picture has already landed; otherwise the upload window keeps the
    // screen open.
    if (controller()->Uploaded360Count() < CaptureRegistrationContract::STUDIO_PICTURES) {
      OpenUpload360Window();
      return;
    }
  }
  if (interfaceManager()) interfaceManager()->SetPreviousInterface();
}

void NativeCameraView::SaveImage() {
  // The shot just taken is the last one held; earlier slots are empty.
  if (pictures.empty()) return;
  platform::media::TextureHandle picture = pictures.back();
  std::function<void()> onUploaded;
  if (cameraType == CaptureCameraType::EXTERIOR_360_STUDIO) {
    auto self = handleAs<NativeCameraView>();
    onUploaded = [self] {
      NativeCameraView* v = self.Get();
      // Uploads that land while shots are still being taken leave the window alone; the handle
      // covers a view that is gone by then.
      if (v && v->finished && v->gameObject()->activeInHierarchy()) v->Update360Window();
    };
  }
  controller()->SaveImage(cameraType, picture, currentPicture, std::move(onUploaded));
  picture.Destroy();
  ContentManager::CleanMemory(runtime());
}

void NativeCameraView::OpenUpload360Window() {
  // Shown before the check below, since Update360Window closes only a visible window. If the last
  // upload has landed in the meantime, that check closes it immediately.
  Show(_uploadedImagesView, true);
  Show(_notUploaded, false);
  if (_uploadedText) _uploadedText->SetText(std::to_string(controller()->Uploaded360Count()) + " de 18");
  controller()->CheckUploaded360();
}

bool NativeCameraView::Upload360WindowShown() const {
  return _uploadedImagesView && _uploadedImagesView->activeSelf();
}

void NativeCameraView::Update360Window() {
  const int count = controller()->Uploaded360Count();
  if (_uploadedText) _uploadedText->SetText(std::to_string(count) + " de 18");
  // At 17 the window stays, at 18 it closes. Both the upload callback and the watch call this
  // method, and hiding the window first keeps the second caller from going back another screen.
  if (count > 17 && gameObject()->activeInHierarchy() && Upload360WindowShown()) {
    Show(_uploadedImagesView, false);
    if (interfaceManager()) interfaceManager()->SetPreviousInterface();
  }
}

}  // namespace varko
