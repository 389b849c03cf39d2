/*
 * Runs the gallery at the top of the vehicle page: a turntable of exterior frames, an interior
 * panorama on a sky-box, or one plain photo when the vehicle has no 360 content. Initialize resets
 * everything for a vehicle and starts the loads, Update turns the idle gallery and retries
 * full-screen loads, and Clear releases the textures. Loads finish later, so their results are
 * kept only if the vehicle id they started with is still _vehicleId. Foreground full-screen
 * downloads must also match _fullAttempt, which each new attempt and each closing raises. Normal
 * and full-screen panoramas take turns on the same material.
 */
#include "vehicle/viewers/Vehicle360Control.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/storage/FileManager.h"
#include "core/ui/ForceScreenOrientation.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/StateControl.h"
#include "platform/gestures/GestureSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Material.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"
#include "vehicle/gestures/Fingers360.h"
#include "vehicle/gestures/FingersPanZoom.h"
#include "vehicle/viewers/TextureImage.h"
#include "vehicle/viewers/ViewerSupport.h"

namespace varko {

using platform::media::TextureHandle;
using Kind = VehicleManager::VehicleImageType;

namespace {
constexpr const char* INTERIOR_CAMERA = "InteriorCamera";
constexpr const char* FULLSCREEN_CAMERA = "FullscreenInteriorCamera";

void SetActive(Object* o, bool on) {
  if (o) o->SetActive(on);
}
void SetParentActive(Object* o, bool on) {
  if (o && o->parent()) o->parent()->SetActive(on);
}
void SetAspect(Object* o, float aspect) {
  if (!o) return;
  if (auto* f = o->GetComponent<AspectRatioFitter>()) f->aspectRatio = aspect;
}
// A texture without width or height counts as no picture, which also keeps the aspect calculations
// meaningful.
bool Valid(const TextureHandle& t) { return t && t->Width() > 0 && t->Height() > 0; }
}  // namespace

void Vehicle360Control::Load(const SceneValues& v) {
  _exteriorLoadingPath = ReadString(v, "exteriorLoading", _exteriorLoadingPath);
  _interiorLoadingPath = ReadString(v, "interiorLoading", _interiorLoadingPath);
  _singleImageLoadingPath = ReadString(v, "singleImageLoading", _singleImageLoadingPath);
  _screenName = ReadString(v, "screen", _screenName);
  _materialName = ReadString(v, "material", _materialName);
}

void Vehicle360Control::Awake() { SetUp(); }

// Reached from Awake and from Initialize, whichever comes first, so a vehicle can be set before
// Awake has run. The flag keeps the listeners from being attached twice.
void Vehicle360Control::SetUp() {
  if (_setUp) return;
  _setUp = true;
  if (auto* app = AppManager::GetInstance(runtime())) {
    _vehicles = app->GetVehicleManager();
    _interfaces = app->GetInterfaceManager();
  }
  _loading = object().Find("Loading");
  _exterior = object().Find("Exterior");
  _interior = object().Find("Interior");
  _singleImage = object().Find("SingleImage");
  if (Object* b = object().Find("FullscreenButton")) _fullscreenButton = b->GetComponent<Button>();
  _exteriorLoading = object().Find(_exteriorLoadingPath);
  _interiorLoading = object().Find(_interiorLoadingPath);
  _singleImageLoading = object().Find(_singleImageLoadingPath);
  // The selector is a sibling, so it is looked up through the parent. Without it state() reads as
  // the exterior.
  if (object().parent())
    if (Object* s = object().parent()->Find("GalleryStateControl")) _selector = s->GetComponent<StateControl>();
  if (_exterior) _topSwipe = _exterior->GetComponent<FingersSwipe>();
  if (_interior) _interiorGesture = _interior->GetComponent<Fingers360>();
  Object* screen = FindScreen(_interfaces, object(), _screenName);
  // The full-screen view belongs to the screen and not to this object, so its parts are held as
  // handles and looked up again at each use.
  if (Object* view = screen ? screen->Find("FullscreenView") : nullptr) {
    _fullscreenView = view->handle();
    if (Object* o = view->Find("Interior")) _fullscreenInterior = o->handle();
    if (Object* o = view->Find("Exterior")) {
      _fullscreenExterior = o->handle();
      _fullscreenSwipe = o->GetComponent<FingersSwipe>();
    }
    if (Object* o = view->Find("Loading")) _fullscreenLoading = o->handle();
    if (Object* c = view->Find("CloseButton"))
      if (auto* b = c->GetComponent<Button>()) b->onClick.AddListener(BindWeak(handle(), [this] { CloseFullScreen(); }));
  }
  // The material already on the interior camera's sky-box comes first; the library is asked by
  // name only when there is none.
  if (auto* cam = Camera::FindWithTag(runtime(), INTERIOR_CAMERA))
    if (auto* sky = cam->GetComponent<Skybox>()) _material = sky->material;
  if (!_material) _material = MaterialLibrary::Of(runtime()).Get(_materialName);

  exteriorLoaded = interiorLoaded = fullExteriorLoaded = fullInteriorLoaded = false;
  _isFocus = _isFullscreen = _waitingForIdle = false;
  _isIdle = true;
  SetActive(_fullscreenExterior.Get(), false);
  SetActive(_fullscreenInterior.Get(), false);
  SetActive(_fullscreenView.Get(), false);
  // The button and the scale actions of both gestures lead to the same full-screen entry.
  if (_fullscreenButton) _fullscreenButton->onClick.AddListener(BindWeak(handle(), [this] { SetFullScreen(); }));
  if (_topSwipe) _topSwipe->SetScaleAction(BindWeak(handle(), [this] { SetFullScreen(); }));
  if (_interiorGesture) _interiorGesture->SetScaleAction(BindWeak(handle(), [this] { SetFullScreen(); }));
  if (_selector) _selector->OnStateChanged.AddListener(BindWeak(handle(), [this](int s) { OnStateChanged(s); }));
}

Vehicle360Control::TopGalleryState Vehicle360Control::state() const {
  // Only selector state 1 means the interior; any other value, or no selector, means the exterior.
  return _selector && _selector->state == 1 ? TopGalleryState::Interior360 : TopGalleryState::Exterior360;
}

// Switches the gallery to another vehicle. The old coroutines are stopped and the flags reset
// before the new id and links are stored, because those coroutines index the link arrays replaced
// here.
void Vehicle360Control::Initialize(const DatabaseModel::VehicleDetails& details) {
  SetUp();
  StopCoroutine(_exteriorTask);
  StopCoroutine(_fullExteriorTask);
  needToOpenFullInterior = needToOpenFullExterior = false;
  exteriorLoaded = interiorLoaded = fullExteriorLoaded = fullInteriorLoaded = false;
  loadingFullExterior = loadingFullInterior = false;
  _vehicleId = details.id;
  _exteriorUrls = details.externo_360_imagens_link;
  _exteriorUrlsFull = details.externo_360_imagens_link_full;
  _panoramicInteriorUrl = details.interno_360_imagem_link;
  _panoramicInteriorUrlFull = details.interno_360_imagem_link_full;
  _singleImageUrl = details.galeria_link.empty() ? std::string() : details.galeria_link.front();
  // The flag alone is not enough: without links there would be nothing to load and the gallery
  // would wait for frames that cannot come.
  _hasExterior = details.has_externo_360 && !_exteriorUrls.empty();
  _hasInterior = details.has_interno_360 && !_panoramicInteriorUrl.empty();
  _hasOpen = details.has_aberto_360;

  // Undoes a button left disabled by a previous exterior that had not finished loading;
  // InitializeExterior disables it again when needed.
  if (_fullscreenButton) _fullscreenButton->SetInteractable(true);
  SetActive(_fullscreenLoading.Get(), false);
  if (Object* e = _fullscreenExterior.Get()) e->rect().localScale = {1, 1};
  ResetCameras();
  if (_selector) _selector->object().SetActive(true);
  SetAspect(_exterior, ASPECT_16_9);
  SetAspect(&object(), ASPECT_16_9);

  if (_hasExterior) {
    currentExteriorImage = 0;
    _exteriorTask = StartCoroutine(InitializeExterior(_vehicleId));
  }
  if (_hasInterior) {
    InitializeInterior();
    SetActive(_selector ? _selector->button(1) : nullptr, true);
    // The interior is selected first and the exterior after it, so a vehicle with both opens on
    // the exterior.
    if (_selector) _selector->SetState(static_cast<int>(TopGalleryState::Interior360));
  } else {
    SetActive(_selector ? _selector->button(1) : nullptr, false);
    SetActive(_interiorLoading, false);
    // A missing interior counts as loaded, because the automatic turn in Update waits for both
    // flags. The exterior branch below does the same.
    interiorLoaded = true;
  }
  if (_hasExterior) {
    SetActive(_selector ? _selector->button(0) : nullptr, true);
    if (_selector) _selector->SetState(static_cast<int>(TopGalleryState::Exterior360));
    // Taken from the array that InitializeExterior sizes before its first wait, so the coroutine
    // has to be started above this line. 36 links give a last index of 35.
    int last = static_cast<int>(_exteriorTextures.size()) - 1;
    auto swipe = BindWeak(handle(), [this](int i) { OnSwipe(i); });
    if (_topSwipe) _topSwipe->StartSwipe(last, swipe);
    if (_fullscreenSwipe) _fullscreenSwipe->StartSwipe(last, swipe);
  } else {
    SetActive(_selector ? _selector->button(0) : nullptr, false);
    SetActive(_exteriorLoading, false);
    exteriorLoaded = true;
  }
  SetActive(_exterior, state() == TopGalleryState::Exterior360 && _hasExterior);
  SetActive(_interior, state() == TopGalleryState::Interior360 && _hasInterior);
  // _hasOpen only keeps the single photo away; it starts no load of its own here.
  if (_hasInterior || _hasExterior || _hasOpen) {
    showImageOnly = false;
    SetParentActive(_singleImageLoading, false);
    SetActive(_singleImage, false);
    if (_fullscreenButton) _fullscreenButton->object().SetActive(true);
  } else {
    // Also switches off the automatic turn in Update, which has no frames or panorama to move.
    showImageOnly = true;
    SetParentActive(_singleImageLoading, true);
    SetActive(_exterior, false);
    SetActive(_interior, false);
    SetActive(_loading, false);
    if (_selector) _selector->object().SetActive(false);
    SetActive(_singleImage, true);
    if (_fullscreenButton) _fullscreenButton->object().SetActive(false);
    InitializeSingleImage();
  }
  RebuildLayouts();
}

// Loads the current frame alone, shows it, and only then asks for the others, so the buyer sees
// the vehicle early. The full-screen button and the pan stay off until ExteriorTexturesReady.
Task Vehicle360Control::InitializeExterior(int id) {
  if (_fullscreenButton) _fullscreenButton->SetInteractable(false);
  SetActive(_loading, true);
  _exteriorTexturesFull.assign(_exteriorUrlsFull.size(), {});
  // Both counters are shared with callbacks that may run after this coroutine has been stopped.
  auto ready = std::make_shared<int>(0);
  auto first = std::make_shared<int>(0);  // 0 waiting, 1 done, 2 failed
  SetActive(_exteriorLoading, true);
  _exteriorTextures.assign(_exteriorUrls.size(), {});
  _hasExteriorArray = true;
  LoadExteriorFrame(id, currentExteriorImage, true, ready, first);
  while (*first == 0) co_await NextFrame();
  // Another vehicle may have been set during the wait, and the arrays would then be its own.
  if (_vehicleId != id) co_return;
  if (_topSwipe) _topSwipe->ActivePan(false);
  // A failed first frame skips the display but still lets the remaining frames load.
  if (*first == 1 && currentExteriorImage < static_cast<int>(_exteriorTextures.size())) {
    const TextureHandle& t = _exteriorTextures[currentExteriorImage];
    if (_exterior) TextureImage::Of(*_exterior).Show(t);
    SetAspect(_exterior, TextureImage::AspectOf(t));
    if (state() == TopGalleryState::Exterior360) {
      SetTopAspect(TextureImage::AspectOf(t));
      RebuildLayouts();
    }
    SetActive(_exteriorLoading, false);
  }
  for (int i = 0; i < static_cast<int>(_exteriorUrls.size()); ++i)
    if (i != currentExteriorImage) LoadExteriorFrame(id, i, false, ready, first);
}

// Loads one frame from the cache or by download and passes both through the same `stored` step.
// `first` marks the frame the coroutine waits for, so each way out must set its state or the wait
// would not end.
void Vehicle360Control::LoadExteriorFrame(int id, int index, bool first, std::shared_ptr<int> ready,
                                          std::shared_ptr<int> firstState) {
  if (!_vehicles || index >= static_cast<int>(_exteriorUrls.size())) return;
  const std::string& link = _exteriorUrls[index];
  auto stored = [this, id, index, first, ready, firstState](TextureHandle t) {
    // Clear drops the array and Initialize can resize it, so the id, the flag and the index are
    // all checked before the slot is written.
    if (!_hasExteriorArray || _vehicleId != id || index >= static_cast<int>(_exteriorTextures.size())) {
      if (first) *firstState = 2;
      return;
    }
    if (!Valid(t)) {
      Log::Error("ERROR ON TEXTURE DOWNLOAD : " + std::to_string(index));
      if (first) *firstState = 2;
      return;
    }
    _exteriorTextures[index] = std::move(t);
    // Only valid frames reach the counter: with 36 links the gallery becomes ready at the 36th
    // stored frame.
    if (++*ready >= static_cast<int>(_exteriorUrls.size())) ExteriorTexturesReady(id);
    if (first) *firstState = 1;
  };
  if (_vehicles->CheckFile(Kind::EXTERIOR_360, id, link)) {
    // For an outdated id nothing is read; the empty handle goes to `stored`, which discards it and
    // releases a waiting coroutine.
    TextureHandle cached = _vehicleId == id ? _vehicles->ReadVehicleImage(Kind::EXTERIOR_360, id, link) : TextureHandle{};
    // A cached file that does not decode is deleted by the read and fetched again below, once.
    if (cached || _vehicleId != id || _vehicles->CheckFile(Kind::EXTERIOR_360, id, link)) return stored(cached);
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      Kind::EXTERIOR_360, id, link, "",
      BindWeak(handle(), [stored, vehicles](const VehicleManager::ImageBytes& bytes) { stored(vehicles->DecodeImage(bytes)); }),
      BindWeak(handle(), [index, first, firstState] {
        Log::Error("ERROR ON TEXTURE DOWNLOAD : " + std::to_string(index));
        if (first) *firstState = 2;
      }));
}

// Opens the exterior for use once every frame is in: pan and full screen are allowed and the
// automatic turn may begin.
void Vehicle360Control::ExteriorTexturesReady(int id) {
  if (!_hasExteriorArray || _vehicleId != id) return;
  // The frames may complete while the interior is selected, and then the exterior must not appear
  // over it.
  if (state() == TopGalleryState::Exterior360) SetActive(_exterior, true);
  ShowFrame(currentExteriorImage);
  if (currentExteriorImage < static_cast<int>(_exteriorTextures.size())) {
    float aspect = TextureImage::AspectOf(_exteriorTextures[currentExteriorImage]);
    SetAspect(_exterior, aspect);
    if (state() == TopGalleryState::Exterior360) SetTopAspect(aspect);
  }
  if (_fullscreenButton) _fullscreenButton->SetInteractable(true);
  SetActive(_loading, false);
  if (_topSwipe) _topSwipe->ActivePan(true);
  exteriorLoaded = true;
  // Marked idle so that the turn starts without first waiting IDLE_SECONDS.
  _isIdle = true;
  _waitingForIdle = false;
  RebuildLayouts();
}

// Takes the panorama from the cache or downloads it; either way InteriorTexturesReady decides
// whether it can be used.
void Vehicle360Control::InitializeInterior() {
  int id = _vehicleId;
  SetActive(_interiorLoading, true);
  _panoramicInteriorTexture = {};
  _panoramicInteriorTextureFull = {};
  if (!_vehicles) return;
  if (_vehicles->CheckFile(Kind::INTERIOR_360, id, _panoramicInteriorUrl)) {
    if (_vehicleId == id) _panoramicInteriorTexture = _vehicles->ReadVehicleImage(Kind::INTERIOR_360, id, _panoramicInteriorUrl);
    if (_panoramicInteriorTexture || _vehicles->CheckFile(Kind::INTERIOR_360, id, _panoramicInteriorUrl)) {
      InteriorTexturesReady(id);
      return;
    }
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      Kind::INTERIOR_360, id, _panoramicInteriorUrl, "",
      BindWeak(handle(), [this, id, vehicles](const VehicleManager::ImageBytes& bytes) {
        // Checked before decoding, so a late download neither costs the work nor overwrites the
        // new vehicle's panorama.
        if (_vehicleId != id) return;
        _panoramicInteriorTexture = vehicles->DecodeImage(bytes);
        InteriorTexturesReady(id);
      }),
      BindWeak(handle(), [] { Log::Error("ERROR ON INTERIOR TEXTURE DOWNLOAD"); }));
}

void Vehicle360Control::InteriorTexturesReady(int id) {
  // A picture that is not an equirectangular 2:1 panorama cannot be mapped on the sky-box.
  if (!Valid(_panoramicInteriorTexture) || _vehicleId != id) return;
  // 4096 by 2048 passes; 4096 by 2000 is logged and destroyed, and interiorLoaded stays false.
  if (_panoramicInteriorTexture->Width() != 2 * _panoramicInteriorTexture->Height()) {
    Log::Error("ERROR ON INTERIOR TEXTURE DOWNLOAD: not a 2:1 panorama");
    _panoramicInteriorTexture.Destroy();
    return;
  }
  if (_material) _material->SetMainTexture(_panoramicInteriorTexture);
  interiorLoaded = true;
  SetActive(_interiorLoading, false);
  // The gallery takes the fixed 16:9 shape only when the interior is the part on screen; otherwise
  // it would reshape the exterior.
  if (state() == TopGalleryState::Interior360) {
    SetTopAspect(ASPECT_16_9);
    RebuildLayouts();
  }
}

// Shows the first gallery photo in place of the 360 views. It is cached under the exterior kind,
// so the check, the read and the download must all name that same kind.
void Vehicle360Control::InitializeSingleImage() {
  int id = _vehicleId;
  SetActive(_singleImageLoading, true);
  if (!_vehicles || _singleImageUrl.empty()) return;
  auto show = [this, id](TextureHandle t) {
    if (_vehicleId != id) return;
    if (Valid(t)) {
      _singleImageTexture = t;
      if (_singleImage) TextureImage::Of(*_singleImage).ShowWithAspect(t);
      SetTopAspect(TextureImage::AspectOf(t));
    }
    // Reached for an undecodable picture too, so the loading sign does not stay up.
    SetActive(_singleImageLoading, false);
    RebuildLayouts();
  };
  if (_vehicles->CheckFile(Kind::EXTERIOR_360, id, _singleImageUrl)) {
    TextureHandle cached = _vehicles->ReadVehicleImage(Kind::EXTERIOR_360, id, _singleImageUrl);
    if (cached || _vehicles->CheckFile(Kind::EXTERIOR_360, id, _singleImageUrl)) return show(cached);
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      Kind::EXTERIOR_360, id, _singleImageUrl, "",
      BindWeak(handle(), [show, vehicles](const VehicleManager::ImageBytes& bytes) { show(vehicles->DecodeImage(bytes)); }),
      BindWeak(handle(), [] { Log::Error("ERROR ON TEXTURE DOWNLOAD : single"); }));
}

// Does two separate jobs each frame: it moves the gallery when nobody is touching it, and it times
// the full-screen loads.
void Vehicle360Control::Update() {
  float dt = static_cast<float>(runtime().time().deltaTime());
  // A finger that went down on the gallery counts as the pointer being over it.
  bool touched = false;
  if (auto* gestures = GestureSystem::Find(runtime())) {
    Rect r = object().rect().screenRect;
    // The starting point counts, so a drag that began on the gallery keeps the focus after leaving
    // it.
    for (const auto& [id, t] : gestures->touches())
      if (r.Contains(t.start)) touched = true;
  }
  // Focus is given up only in the frame after the last touch ended.
  if (touched) _isFocus = true;
  else if (_touchedLastFrame) _isFocus = false;
  _touchedLastFrame = touched;

  // Nothing turns until both parts are loaded; a part the vehicle lacks was marked loaded in
  // Initialize.
  if (!showImageOnly && interiorLoaded && exteriorLoaded) {
    runtime().RequestFrame();  // the swap timer counts frame time
    _timeToSwapImage -= dt;
    if (_isFocus) {
      // A touch ends the idle state and cancels a running wait, so the full IDLE_SECONDS count
      // again after release.
      _isIdle = false;
      if (_waitingForIdle) {
        StopCoroutine(_idleTask);
        _waitingForIdle = false;
      }
    } else if (!_isIdle) {
      // _waitingForIdle keeps this from starting a new wait on every frame.
      if (!_waitingForIdle && !_isFullscreen) _idleTask = StartCoroutine(WaitUntilIdle());
    } else if (_timeToSwapImage <= 0 && !_isFullscreen) {
      if (state() == TopGalleryState::Interior360) {
        // The timer is not set again here, so once it has run out the panorama turns by
        // INTERIOR_TURN on every idle frame.
        xAngle += INTERIOR_TURN;
        TurnCameras(0, xAngle);
      } else if (!_exteriorTextures.empty()) {
        currentExteriorImage = currentExteriorImage + 1 >= static_cast<int>(_exteriorTextures.size())
                                   ? 0
                                   : currentExteriorImage + 1;
        ShowFrame(currentExteriorImage);
        // Both swipes are told the new frame, so a drag continues from the picture shown and not
        // from where the last drag ended.
        if (_topSwipe) _topSwipe->CurrentIndex = currentExteriorImage;
        if (_fullscreenSwipe) _fullscreenSwipe->CurrentIndex = currentExteriorImage;
        // Short sets change more slowly: 12 frames take 4.2 s for a full turn, 36 frames take 5.4
        // s.
        _timeToSwapImage = _exteriorTextures.size() <= 12 ? 0.35f : 0.15f;
      }
    }
  }

  if (needToOpenFullInterior) {
    timeWaitingForFullscreenInterior += dt;
    if (timeWaitingForFullscreenInterior >= INTERIOR_RETRY_SECONDS) {
      // The count starts at 0 in SetFullScreen. InitializeFullscreenInterior zeroes the timer, so
      // each retry gets the whole interval.
      if (++_interiorRetries > MAX_FULLSCREEN_RETRIES) {
        needToOpenFullInterior = false;
        loadingFullInterior = false;
        HideLoadingOverlay();
      } else {
        InitializeFullscreenInterior(false);
      }
    }
  }
  if (needToOpenFullExterior) {
    timeWaitingForFullscreenExterior += dt;
    if (timeWaitingForFullscreenExterior >= EXTERIOR_RETRY_SECONDS) {
      if (++_exteriorRetries > MAX_FULLSCREEN_RETRIES) {
        needToOpenFullExterior = false;
        loadingFullExterior = false;
        SetActive(_fullscreenLoading.Get(), false);
        HideLoadingOverlay();
      } else {
        // The earlier attempt may still be waiting for its first frame and would otherwise start a
        // second round of loads.
        StopCoroutine(_fullExteriorTask);
        _fullExteriorTask = StartCoroutine(InitializeFullscreenExterior(false, _vehicleId));
      }
    }
  }
}

// Stopping this coroutine skips its last lines, so whoever stops it must clear _waitingForIdle or
// start a new wait.
Task Vehicle360Control::WaitUntilIdle() {
  _waitingForIdle = true;
  co_await WaitForSeconds(IDLE_SECONDS);
  _isIdle = true;
  _waitingForIdle = false;
}

void Vehicle360Control::OnStateChanged(int s) {
  if (s == static_cast<int>(TopGalleryState::Interior360)) {
    // The parents of the loading signs are switched, so each sign keeps its own on or off state
    // for when its part is selected again.
    SetParentActive(_exteriorLoading, false);
    SetParentActive(_interiorLoading, true);
    SetActive(_exterior, false);
    SetActive(_interior, _hasInterior);
    // The shape changes only when there is a picture to fit; until then the gallery keeps its
    // present size.
    if (_panoramicInteriorTexture) {
      SetTopAspect(ASPECT_16_9);
      RebuildLayouts();
    }
  } else {
    SetParentActive(_exteriorLoading, true);
    SetParentActive(_interiorLoading, false);
    SetActive(_interior, false);
    SetActive(_exterior, _hasExterior);
    // Uses the frame actually on the image, which may be there before the whole set has loaded.
    if (_hasExteriorArray && !_exteriorTextures.empty() && _exterior && TextureImage::Of(*_exterior).texture()) {
      SetTopAspect(TextureImage::AspectOf(TextureImage::Of(*_exterior).texture()));
      RebuildLayouts();
    }
  }
}

// A swipe sets the same index the automatic turn uses, so the turn carries on from the frame the
// buyer left.
void Vehicle360Control::OnSwipe(int index) {
  currentExteriorImage = index;
  ShowFrame(index);
}

void Vehicle360Control::ShowFrame(int index) {
  // An index outside a set gives an empty handle, which blanks that image. This happens on the
  // full-screen side while its frames are not loaded.
  auto at = [index](const Textures& t) { return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : TextureHandle{}; };
  // A frame of another size keeps its own shape inside the gallery rather than being stretched.
  if (_exterior) TextureImage::Of(*_exterior).ShowWithAspect(at(_exteriorTextures));
  if (Object* e = _fullscreenExterior.Get()) TextureImage::Of(*e).ShowWithAspect(at(_exteriorTexturesFull));
}

void Vehicle360Control::SetTopAspect(float aspect) { SetAspect(&object(), aspect); }

void Vehicle360Control::RebuildLayouts() { UiSystem::Of(runtime()).UpdateLayout(); }

// Both cameras are turned together, so the full screen opens facing the same way as the small
// view.
void Vehicle360Control::TurnCameras(float tilt, float yaw) {
  for (const char* tag : {INTERIOR_CAMERA, FULLSCREEN_CAMERA})
    if (auto* cam = Camera::FindWithTag(runtime(), tag)) cam->transform().SetEulerAngles({tilt, yaw, 0});
}

void Vehicle360Control::ResetCameras() {
  // Without this the next automatic turn would jump back to the old angle, since Update adds to
  // xAngle and not to the camera's own.
  xAngle = 0;
  for (const char* tag : {INTERIOR_CAMERA, FULLSCREEN_CAMERA})
    if (auto* cam = Camera::FindWithTag(runtime(), tag)) {
      cam->transform().SetEulerAngles({0, 0, 0});
      cam->SetFieldOfView(60);
    }
}

void Vehicle360Control::HideLoadingOverlay() {
  if (_interfaces) _interfaces->SetLoading(false, "", false);
}

void Vehicle360Control::SetTopRecognizers(bool on) {
  if (_topSwipe) {
    // AllowPan is respected so that returning from full screen does not enable dragging while
    // frames are still missing.
    if (auto g = _topSwipe->panGesture()) g->SetEnabled(on && _topSwipe->AllowPan);
    if (auto g = _topSwipe->scaleGesture()) g->SetEnabled(on);
    if (auto g = _topSwipe->doubleTapGesture()) g->SetEnabled(on);
  }
  if (_interiorGesture) _interiorGesture->SetRecognizersEnabled(on);
}

// ----- Full screen

void Vehicle360Control::SetFullScreen() {
  // Entering full screen shows the overlay and the view first, then starts only the load for the
  // selected part. The loads take the overlay down themselves, or Update does when it gives up.
  if (_interfaces) _interfaces->SetLoading(true, "loading-images", true);
  _isFocus = false;
  _isFullscreen = true;
  SetActive(_fullscreenView.Get(), true);
  SetActive(_fullscreenExterior.Get(), false);
  SetActive(_fullscreenInterior.Get(), false);
  // A new opening gets the full number of retries.
  _interiorRetries = _exteriorRetries = 0;
  if (state() == TopGalleryState::Interior360) {
    SetActive(_fullscreenInterior.Get(), true);
    InitializeFullscreenInterior(false);
  } else {
    SetActive(_fullscreenExterior.Get(), true);
    StopCoroutine(_fullExteriorTask);
    _fullExteriorTask = StartCoroutine(InitializeFullscreenExterior(false, _vehicleId));
    if (_fullscreenSwipe) _fullscreenSwipe->CurrentIndex = currentExteriorImage;
  }
  // The small gallery lies under the full-screen view and must not react to the same fingers.
  SetTopRecognizers(false);
  ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::LandscapeLeft);
}

void Vehicle360Control::InitializeFullscreenExteriorOnBackground() {
  _fullExteriorTask = StartCoroutine(InitializeFullscreenExterior(true, _vehicleId));
}

void Vehicle360Control::InitializeFullscreenInteriorOnBackground() { InitializeFullscreenInterior(true); }

// Loads the full-size frames, the current one first. In the background it only brings files into
// the cache; in the foreground it also decodes and shows them and sets needToOpenFullExterior,
// which puts it under Update's timer.
Task Vehicle360Control::InitializeFullscreenExterior(bool background, int id) {
  timeWaitingForFullscreenExterior = 0;
  fullExteriorLoaded = false;
  loadingFullExterior = true;
  _exteriorTexturesFull.assign(_exteriorUrlsFull.size(), {});
  auto ready = std::make_shared<int>(0);
  if (!background) {
    // Raising the number makes downloads of earlier foreground attempts return without counting or
    // storing.
    ++_fullAttempt;
    needToOpenFullExterior = true;
    SetActive(_fullscreenLoading.Get(), true);
    if (_fullscreenSwipe) _fullscreenSwipe->ActivePan(false);
  }
  // With no full-size links a foreground opening stays under Update's timer, which ends it after
  // the allowed retries.
  if (_exteriorUrlsFull.empty()) co_return;
  // The full set may be shorter than the normal one: at frame 30 with 24 full links, frame 23 is
  // loaded first.
  int current = std::min<int>(currentExteriorImage, static_cast<int>(_exteriorUrlsFull.size()) - 1);
  LoadFullFrame(background, id, current, ready, true);
  while (*ready == 0) co_await NextFrame();
  // A failed download does not raise `ready`, so this point is reached only after the current
  // frame arrived. A foreground attempt stuck before it is restarted by Update.
  if (_vehicleId != id) co_return;
  if (!background) HideLoadingOverlay();
  for (int i = 0; i < static_cast<int>(_exteriorUrlsFull.size()); ++i)
    if (i != current) LoadFullFrame(background, id, i, ready, false);
}

// Fetches one full-size frame and counts its arrival. Unlike the normal frames, one that does not
// decode is counted too, and FullscreenExteriorTexturesReady then tries to fill the gap.
void Vehicle360Control::LoadFullFrame(bool background, int id, int index, std::shared_ptr<int> ready, bool current) {
  if (!_vehicles) return;
  const std::string& link = _exteriorUrlsFull[index];
  auto counted = [this, background, id, index, ready, current](TextureHandle t) {
    // A filled slot is left alone, so a frame on screen is not swapped for a second copy.
    if (!background && _vehicleId == id && index < static_cast<int>(_exteriorTexturesFull.size()) && Valid(t) &&
        !_exteriorTexturesFull[index])
      _exteriorTexturesFull[index] = std::move(t);
    ++*ready;
    if (current && !background && index < static_cast<int>(_exteriorTexturesFull.size()) &&
        _exteriorTexturesFull[index])
      if (Object* e = _fullscreenExterior.Get()) TextureImage::Of(*e).ShowWithAspect(_exteriorTexturesFull[index]);
    if (*ready >= static_cast<int>(_exteriorUrlsFull.size())) FullscreenExteriorTexturesReady(background, id);
  };
  if (_vehicles->CheckFile(Kind::EXTERIOR_360_FULL, id, link)) {
    // Decoding is left out for background loads, where the file's presence is all that matters; an
    // empty handle is then counted as done.
    bool read = !background && _vehicleId == id;
    TextureHandle cached = read ? _vehicles->ReadVehicleImage(Kind::EXTERIOR_360_FULL, id, link) : TextureHandle{};
    if (cached || !read || _vehicles->CheckFile(Kind::EXTERIOR_360_FULL, id, link)) return counted(cached);
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      Kind::EXTERIOR_360_FULL, id, link, "",
      BindWeak(handle(), [this, counted, vehicles, background, id, attempt = _fullAttempt](const VehicleManager::ImageBytes& bytes) {
        // The number was captured when the download began, so a difference means that the full
        // screen was closed or opened anew since.
        if (!background && attempt != _fullAttempt) return;
        // Background loads only fill the disk cache.
        counted(!background && _vehicleId == id ? vehicles->DecodeImage(bytes) : TextureHandle{});
      }),
      BindWeak(handle(), [index] { Log::Error("ERROR ON TEXTURE DOWNLOAD : " + std::to_string(index)); }));
}

void Vehicle360Control::FullscreenExteriorTexturesReady(bool background, int id) {
  if (_vehicleId != id) return;
  if (background) {
    fullExteriorLoaded = true;
    loadingFullExterior = false;
    return;
  }
  // Slots still empty are read from the cache once more, since every frame has at least been
  // counted by now.
  for (size_t i = 0; i < _exteriorTexturesFull.size(); ++i)
    if (!_exteriorTexturesFull[i])
      _exteriorTexturesFull[i] = _vehicles->ReadVehicleImage(Kind::EXTERIOR_360_FULL, id, _exteriorUrlsFull[i]);
  // The current frame is shown again because the index may have moved since the opening began.
  if (currentExteriorImage < static_cast<int>(_exteriorTexturesFull.size()))
    if (Object* e = _fullscreenExterior.Get())
      TextureImage::Of(*e).ShowWithAspect(_exteriorTexturesFull[currentExteriorImage]);
  HideLoadingOverlay();
  fullExteriorLoaded = true;
  loadingFullExterior = false;
  // Ends the retry timing in Update; left set, it would reload the complete set after
  // EXTERIOR_RETRY_SECONDS.
  needToOpenFullExterior = false;
  SetActive(_fullscreenLoading.Get(), false);
  // Dragging is allowed only now, as it would otherwise pass over blank frames.
  if (_fullscreenSwipe) _fullscreenSwipe->ActivePan(true);
  timeWaitingForFullscreenExterior = 0;
}

// The panorama counterpart of InitializeFullscreenExterior. It needs no coroutine because there is
// one picture, so there is no order of loading to keep.
void Vehicle360Control::InitializeFullscreenInterior(bool background) {
  int id = _vehicleId;
  timeWaitingForFullscreenInterior = 0;
  fullInteriorLoaded = false;
  loadingFullInterior = true;
  _panoramicInteriorTextureFull = {};
  if (!background) {
    // Shares its counter with the exterior, so opening either part also invalidates foreground
    // downloads of the other.
    ++_fullAttempt;
    needToOpenFullInterior = true;
    SetActive(_fullscreenLoading.Get(), false);
  }
  if (!_vehicles) return;
  if (_vehicles->CheckFile(Kind::INTERIOR_360_FULL, id, _panoramicInteriorUrlFull)) {
    if (!background && _vehicleId == id)
      _panoramicInteriorTextureFull = _vehicles->ReadVehicleImage(Kind::INTERIOR_360_FULL, id, _panoramicInteriorUrlFull);
    // For a background load the texture stays empty and the cached file alone is enough to report
    // it ready.
    if (_panoramicInteriorTextureFull || _vehicles->CheckFile(Kind::INTERIOR_360_FULL, id, _panoramicInteriorUrlFull)) {
      FullscreenInteriorTexturesReady(background, id);
      return;
    }
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      Kind::INTERIOR_360_FULL, id, _panoramicInteriorUrlFull, "",
      BindWeak(handle(), [this, id, vehicles, background, attempt = _fullAttempt](const VehicleManager::ImageBytes& bytes) {
        // A foreground arrival after the full screen closed (or after a newer attempt) is dropped.
        if (!background && attempt != _fullAttempt) return;
        if (!background && _vehicleId == id) _panoramicInteriorTextureFull = vehicles->DecodeImage(bytes);
        FullscreenInteriorTexturesReady(background, id);
      }),
      BindWeak(handle(), [] { Log::Error("ERROR ON INTERIOR FULL TEXTURE DOWNLOAD"); }));
}

void Vehicle360Control::FullscreenInteriorTexturesReady(bool background, int id) {
  if (_vehicleId != id) return;
  if (background) {
    fullInteriorLoaded = true;
    loadingFullInterior = false;
    return;
  }
  // Reached with no texture when the downloaded bytes did not decode; the cached file gets one
  // more try.
  if (!_panoramicInteriorTextureFull)
    _panoramicInteriorTextureFull = _vehicles->ReadVehicleImage(Kind::INTERIOR_360_FULL, id, _panoramicInteriorUrlFull);
  // Only a picture that maps on the sky-box ends the wait; anything else is retried.
  const auto& t = _panoramicInteriorTextureFull;
  // Returning here leaves needToOpenFullInterior set, which is what makes Update try again.
  if (!Valid(t) || t->Width() != 2 * t->Height()) {
    Log::Error("ERROR ON INTERIOR FULL TEXTURE DOWNLOAD");
    _panoramicInteriorTextureFull.Destroy();
    _panoramicInteriorTextureFull = {};
    return;
  }
  // Replaces the normal panorama on the shared material; CloseFullScreen has to put that one back.
  if (_material) _material->SetMainTexture(_panoramicInteriorTextureFull);
  HideLoadingOverlay();
  loadingFullInterior = false;
  needToOpenFullInterior = false;
  fullInteriorLoaded = true;
  timeWaitingForFullscreenInterior = 0;
}

// Leaves full screen: it invalidates pending loads, frees the large textures and gives the gallery
// back its gestures and its normal panorama.
void Vehicle360Control::CloseFullScreen() {
  _isFocus = false;
  _isFullscreen = false;
  if (Object* e = _fullscreenExterior.Get()) e->rect().localScale = {1, 1};
  // The index may have changed while swiping in full screen, and the small gallery continues from
  // there.
  if (_topSwipe) _topSwipe->CurrentIndex = currentExteriorImage;
  SetTopRecognizers(true);
  // The user left: a pending opening ends with the full screen, and its late arrivals are dropped.
  needToOpenFullExterior = needToOpenFullInterior = false;
  ++_fullAttempt;
  StopCoroutine(_fullExteriorTask);
  // Destroyed before the handles are emptied below; with the handles gone these textures could no
  // longer be reached from here.
  for (auto& t : _exteriorTexturesFull) t.Destroy();
  _panoramicInteriorTextureFull.Destroy();
  // The material still holds the destroyed full-size panorama, so the normal one must return
  // before the interior is seen again.
  if (_panoramicInteriorTexture && _material) _material->SetMainTexture(_panoramicInteriorTexture);
  ContentManager::CleanMemory(runtime());
  _panoramicInteriorTextureFull = {};
  // Keeps one empty slot per link, so ShowFrame and a later opening find an array of the expected
  // length.
  _exteriorTexturesFull.assign(_exteriorUrlsFull.size(), {});
  if (Object* e = _fullscreenExterior.Get()) TextureImage::Of(*e).Clear();
  // If the gallery was still idle, the turn resumes after 2 s; if not, the wait started below has
  // to finish first.
  _timeToSwapImage = 2;
  StopCoroutine(_idleTask);
  _idleTask = StartCoroutine(WaitUntilIdle());
}

// Releases everything held for the vehicle. The coroutines are stopped first because they index
// the arrays emptied here.
void Vehicle360Control::Clear() {
  StopCoroutine(_exteriorTask);
  StopCoroutine(_fullExteriorTask);
  StopCoroutine(_idleTask);
  _waitingForIdle = false;
  exteriorLoaded = interiorLoaded = fullExteriorLoaded = fullInteriorLoaded = false;
  loadingFullExterior = loadingFullInterior = false;
  needToOpenFullExterior = needToOpenFullInterior = false;
  SetActive(_loading, false);
  ResetCameras();
  if (Object* e = _fullscreenExterior.Get()) e->rect().localScale = {1, 1};
  ContentManager::ClearTextureArray(runtime(), &_exteriorTextures, false);
  ContentManager::ClearTextureArray(runtime(), &_exteriorTexturesFull, false);
  _panoramicInteriorTexture.Destroy();
  _panoramicInteriorTextureFull.Destroy();
  _singleImageTexture.Destroy();
  // Drops the image's own handle as well, so hasPicture does not go on reporting a frame.
  if (_exterior) TextureImage::Of(*_exterior).Clear();
  _exteriorTextures.clear();
  _exteriorTexturesFull.clear();
  // Frames that arrive later see this flag in `stored` and are discarded.
  _hasExteriorArray = false;
  _panoramicInteriorTexture = {};
  _panoramicInteriorTextureFull = {};
  // Results still under way belong to no vehicle now.
  _vehicleId = 0;
}

// True as soon as one picture can be seen, even if the set is incomplete. The component is looked
// up directly because TextureImage::Of would add one to the object during a mere query.
bool Vehicle360Control::hasPicture() const {
  if (showImageOnly) return static_cast<bool>(_singleImageTexture);
  bool frame = _exterior && _exterior->GetComponent<TextureImage>() && _exterior->GetComponent<TextureImage>()->texture();
  return frame || static_cast<bool>(_panoramicInteriorTexture);
}

// Update starts an idle wait only while this flag is clear, so a wait that did not survive the
// disabling cannot hold back the automatic turn.
void Vehicle360Control::OnDisable() { _waitingForIdle = false; }

}  // namespace varko
