/*
 * Opens, pages and closes a set of pictures in two views that other sets may share. An opening
 * loads the current picture, shows it, then fetches its neighbours; paging moves only onto a
 * picture already held and fetches further ones in the same direction. Results arrive through
 * callbacks that fill the slots supplied by the subclass and raise a counter, and the wait ends
 * once that counter reaches the number expected. Failed downloads do not raise it, so Update
 * restarts waits that last too long and finally gives them up. Each view has one timer and one
 * retry count, shared by its opening and its paging loads.
 */
#include "vehicle/viewers/MediaSetControl.h"

#include "core/app/AppManager.h"
#include "core/storage/FileManager.h"
#include "core/ui/ForceScreenOrientation.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Text.h"
#include "vehicle/gestures/FingersPanZoom.h"
#include "vehicle/viewers/TextureImage.h"

namespace varko {

using PicturesToLoadType = VehicleManager::PicturesToLoadType;

namespace {
// A missing root or path gives an empty handle, which SetActive and the other users here skip, so
// a scene may lack some of these parts.
Handle<Object> Part(Object* root, const std::string& path) {
  Object* o = root ? root->Find(path) : nullptr;
  return o ? o->handle() : Handle<Object>();
}
void SetActive(const Handle<Object>& o, bool on) {
  if (Object* p = o.Get()) p->SetActive(on);
}
}  // namespace

void MediaSetControl::Load(const SceneValues& v) { _screenName = ReadString(v, "screen", _screenName); }

void MediaSetControl::Awake() {
  // Running the rest twice would attach every button listener a second time, and one press would
  // then page two steps.
  if (_setUp) return;
  _setUp = true;
  if (auto* app = AppManager::GetInstance(runtime())) {
    _vehicles = app->GetVehicleManager();
    _interfaces = app->GetInterfaceManager();
  }
  Object* screen = FindScreen(_interfaces, object(), _screenName);
  Object* image = screen ? screen->Find("ImageView") : nullptr;
  Object* full = screen ? screen->Find("FullscreenView") : nullptr;
  _imageView = image ? image->handle() : Handle<Object>();
  _imagePicture = Part(image, "View/Picture");
  _imageText = Part(image, "View/Text");
  _imageNext = Part(image, "View/NextButton");
  _imagePrevious = Part(image, "View/PreviousButton");
  _fullView = full ? full->handle() : Handle<Object>();
  _fullPicture = Part(full, "Picture");
  _fullNext = Part(full, "NextButton");
  _fullPrevious = Part(full, "PreviousButton");
  _fullLoading = Part(full, "Loading");
  if (Object* p = _fullPicture.Get()) _fingers = p->GetComponent<FingersUI>();
  SetActive(_fullView, false);
  SetActive(_fullPicture, false);
  SetActive(_fullNext, false);
  SetActive(_fullPrevious, false);
  // Absent objects or buttons are passed over. Guard ties each action to this control's lifetime,
  // since the buttons belong to the screen and may outlive it.
  auto bind = [this](Object* root, const std::string& path, std::function<void()> action) {
    if (Object* b = root ? root->Find(path) : nullptr)
      if (auto* button = b->GetComponent<Button>()) button->onClick.AddListener(Guard(std::move(action)));
  };
  bind(image, "View/NextButton", [this] { Page(false, true); });
  bind(image, "View/PreviousButton", [this] { Page(false, false); });
  bind(image, "View/Picture/FullscreenButton", [this] {
    // The image view can be showing another set's picture, in which case this press is not meant
    // for this control.
    if (imageViewShowsCurrent()) {
      StopCoroutine(_fullOpening);
      _fullRetries = 0;
      _fullOpening = StartCoroutine(OpenFirstStep(true, _vehicleId));
    }
  });
  bind(full, "NextButton", [this] { Page(true, true); });
  bind(full, "PreviousButton", [this] { Page(true, false); });
  bind(full, "CloseButton", [this] { CloseFullscreen(); });
  SetUp();
}

// Compares the texture on screen with the one in the current slot, so an empty slot gives false.
// The cast is needed because Slot is a non-const virtual; nothing is changed through it.
bool MediaSetControl::imageViewShowsCurrent() const {
  Object* p = _imagePicture.Get();
  Object* v = _imageView.Get();
  if (!p || !v || !v->activeSelf() || current < 0 || current >= Count()) return false;
  return TextureImage::Of(*p).Shows(const_cast<MediaSetControl*>(this)->Slot(false, current));
}

bool MediaSetControl::fullscreenShowsCurrent() const {
  Object* p = _fullPicture.Get();
  Object* v = _fullView.Get();
  if (!p || !v || !v->activeSelf() || current < 0 || current >= Count()) return false;
  return TextureImage::Of(*p).Shows(const_cast<MediaSetControl*>(this)->Slot(true, current));
}

void MediaSetControl::OpenAt(int position) {
  current = position;
  StopCoroutine(_opening);
  // Reset here and not in OpenFirstStep, because Update restarts that coroutine for each retry and
  // the count would otherwise never reach its limit.
  _retries = 0;
  _opening = StartCoroutine(OpenFirstStep(false, _vehicleId));
}

std::vector<int> MediaSetControl::Window(VehicleManager::PicturesToLoadType type, int around) const {
  // Only positions of the set: a short set would otherwise name positions past its end.
  auto window = VehicleManager::GetPicturesToLoad(type, around, Count() - 1);
  // A position without a picture (a flaw recorded without its photo) is never waited for.
  std::erase_if(window, [this](int q) { return q < 0 || q >= Count() || !HasPicture(q); });
  return window;
}

// A cached picture calls `stored` before this method returns, a downloaded one calls it later, so
// callers must have their counters ready first. For a position outside the set neither callback
// runs.
void MediaSetControl::LoadPosition(bool full, int p, std::function<void(TextureHandle, bool)> stored,
                                   std::function<void()> failed) {
  if (!_vehicles || p < 0 || p >= Count()) return;
  std::string link = Link(full, p);
  Kind kind = KindOf(full);
  int id = _vehicleId;
  if (_vehicles->CheckFile(kind, id, link)) {
    TextureHandle cached = _vehicles->ReadVehicleImage(kind, id, link);
    // A cached file that does not decode is deleted by the read and fetched again below, once.
    if (cached || _vehicles->CheckFile(kind, id, link)) return stored(cached, true);
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      kind, id, link, "",
      Guard([stored, vehicles](const VehicleManager::ImageBytes& bytes) { stored(vehicles->DecodeImage(bytes), false); }),
      Guard([this, p, failed] {
        // The loads started in this class pass no `failed` callback, so a failed download only
        // logs and the waiting flag stays set until Update retries.
        Log::Error(ErrorLine(p));
        if (failed) failed();
      }));
}

// Runs in two stages: the current picture alone, then its neighbours, so that something is visible
// before the rest arrives. The vehicle id is passed in so that late results can be recognised
// after a change of vehicle.
Task MediaSetControl::OpenFirstStep(bool full, int tempVehicleId) {
  (full ? timeWaitingFullscreen : timeWaiting) = 0;
  (full ? needToOpenFullscreen : needToOpen) = true;
  if (_interfaces) _interfaces->SetLoading(true, "loading-images", full);
  int p = current;
  if (p < 0 || p >= Count()) {
    // Nothing to open (the set was cleared): the wait ends here.
    (full ? needToOpenFullscreen : needToOpen) = false;
    if (_interfaces) _interfaces->SetLoading(false, "", false);
    co_return;
  }
  // Shared because the callbacks can outlive a stopped coroutine; each attempt gets its own
  // counter, so arrivals from an earlier one do not release the wait below.
  auto count = std::make_shared<size_t>(0);
  auto stale = [this, tempVehicleId] { return _vehicleId != tempVehicleId; };
  LoadPosition(full, p, [this, full, p, count, stale](TextureHandle t, bool) {
    // Only an empty slot is filled, so a second arrival of the same picture does not replace the
    // texture already on screen.
    if (!stale() && p < Count() && !Slot(full, p) && t) Slot(full, p) = std::move(t);
    ++*count;
    if (!stale() && Get(full, p) && p == current) ShowInView(full);
  });
  while (*count == 0) co_await NextFrame();
  if (full && _interfaces) _interfaces->SetLoading(true, "loading-images", false);
  std::vector<int> window;
  if (!(PagesAlone() && Count() < 2)) window = Window(PicturesToLoadType::FIRST, p);
  // The extra one is the current picture: with 4 neighbours the wait ends at the fifth result.
  // Pictures that do not decode count too, as they would otherwise hold the overlay.
  auto complete = [this, full, count, window] {
    if (*count < window.size() + 1) return;
    (full ? needToOpenFullscreen : needToOpen) = false;
    (full ? timeWaitingFullscreen : timeWaiting) = 0;
    if (_interfaces) _interfaces->SetLoading(false, "", false);
  };
  // With no neighbours the count is already 1 of 1 and no later callback would end the wait.
  complete();
  for (int q : window)
    LoadPosition(full, q, [this, full, q, count, stale, complete](TextureHandle t, bool) {
      if (!stale() && q < Count() && !Slot(full, q) && t) Slot(full, q) = std::move(t);
      ++*count;
      complete();
    });
}

void MediaSetControl::LoadMore(bool full, bool next, int tempVehicleId) {
  (full ? timeWaitingFullscreen : timeWaiting) = 0;
  (full ? isLoadingMoreFullscreen : isLoadingMore) = true;
  // Remembered so that a retry from Update fetches in the same direction.
  _moreType = next ? PicturesToLoadType::NEXT : PicturesToLoadType::PREVIOUS;
  auto window = Window(_moreType, current);
  auto count = std::make_shared<size_t>(0);
  // The window size is copied before loading starts, so cached pictures answering inside the loop
  // cannot end the wait early.
  auto complete = [this, full, count, n = window.size()] {
    if (*count < n) return;
    (full ? isLoadingMoreFullscreen : isLoadingMore) = false;
    (full ? timeWaitingFullscreen : timeWaiting) = 0;
    // The overlay is shared, so it is taken down only while the view still shows this set's
    // current picture.
    if ((full ? fullscreenShowsCurrent() : imageViewShowsCurrent()) && _interfaces)
      _interfaces->SetLoading(false, "", false);
  };
  for (int q : window) {
    // Pictures already held count at once; without this the total could not be reached.
    if (q < 0 || q >= Count() || Slot(full, q)) {
      ++*count;
      complete();
      continue;
    }
    LoadPosition(full, q, [this, full, q, count, tempVehicleId, complete](TextureHandle t, bool) {
      if (_vehicleId != tempVehicleId || q >= Count()) return;
      if (!Slot(full, q) && t) Slot(full, q) = std::move(t);
      ++*count;
      complete();
    });
  }
  // An empty window runs no loop step, so the flag has to be cleared here.
  if (window.empty()) complete();
}

void MediaSetControl::ShowInView(bool full) {
  bool alone = PagesAlone() && Count() < 2;
  if (!full) {
    SetActive(_imageView, true);
    if (Object* p = _imagePicture.Get()) TextureImage::Of(*p).ShowWithAspect(Get(false, current));
    if (Object* t = _imageText.Get())
      if (auto* text = t->GetComponent<Text>()) text->SetText(TextOf(current));
    SetActive(_imageNext, !alone);
    SetActive(_imagePrevious, !alone);
    return;
  }
  // Read before the view is activated below, which would make every call look like paging. Only a
  // real opening turns the screen, and only a change of picture resets the zoom.
  bool opening = !(_fullView.Get() && _fullView.Get()->activeSelf());
  if (opening) ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::LandscapeLeft);
  SetActive(_fullView, true);
  SetActive(_fullPicture, true);
  SetActive(_fullNext, !alone);
  SetActive(_fullPrevious, !alone);
  SetActive(_fullLoading, false);
  if (Object* p = _fullPicture.Get()) TextureImage::Of(*p).ShowWithAspect(Get(true, current));
  if (!opening && !KeepsZoomOnChange() && _fingers) _fingers->ResetContentRect();
}

void MediaSetControl::Page(bool full, bool next) {
  if (Count() == 0 || !(full ? fullscreenShowsCurrent() : imageViewShowsCurrent())) return;
  int n = Count();
  // With 5 pictures, next from 4 gives 0 and previous from 0 gives 4.
  auto step = [n, next](int p) { return next ? (p + 1 == n ? 0 : p + 1) : (p == 0 ? n - 1 : p - 1); };
  // Paging passes over positions without a picture.
  int target = step(current);
  // At most n steps are taken, which leads back to the current position when no other one has a
  // picture.
  for (int tries = 1; tries < n && !HasPicture(target); ++tries) target = step(target);
  if (!HasPicture(target)) return;
  // While the target is still loading, `current` stays put and the view keeps its picture under
  // the overlay.
  if (!Get(full, target)) {
    if (_interfaces) _interfaces->SetLoading(true, "loading-images", false);
  } else {
    current = target;
  }
  ShowInView(full);
  // Looks one step beyond the position now current, so the following picture is fetched before it
  // is asked for.
  int after = step(current);
  if (HasPicture(after) && !Get(full, after)) {
    (full ? _fullRetries : _retries) = 0;
    LoadMore(full, next, _vehicleId);
  }
}

void MediaSetControl::CloseFullscreen() {
  DestroyTextures(true);
  if (Object* p = _fullPicture.Get()) p->rect().localScale = {1, 1};
  StopCoroutine(_fullOpening);
  // Clearing both flags keeps Update from retrying downloads for a view the user has left.
  needToOpenFullscreen = isLoadingMoreFullscreen = false;
}

void MediaSetControl::StopOpenings() {
  StopCoroutine(_opening);
  StopCoroutine(_fullOpening);
}

// Covers the openings only; the paging flags and the retry counts are left as they are.
void MediaSetControl::ResetWaits() {
  needToOpen = needToOpenFullscreen = false;
  timeWaiting = timeWaitingFullscreen = 0;
}

void MediaSetControl::GiveUp(bool full) {
  // Both flags go together because they share the view's timer and retry count.
  if (full) needToOpenFullscreen = isLoadingMoreFullscreen = false;
  else needToOpen = isLoadingMore = false;
  Log::Warning("Pictures still missing after retries; the wait ends");
  if (_interfaces) _interfaces->SetLoading(false, "", false);
}

void MediaSetControl::Update() {
  float dt = static_cast<float>(runtime().time().deltaTime());
  // The timer is set back by the action, since OpenFirstStep and LoadMore both zero it. With a
  // limit of 4 s and MAX_RETRIES of 5, retries come at about 4, 8, 12, 16 and 20 s, and the wait
  // is given up at about 24 s.
  auto retry = [&](bool full, bool& flag, float& timer, float limit, int& retries, auto action) {
    if (!flag) return;
    runtime().RequestFrame();  // the retry timer counts frame time
    timer += dt;
    if (timer < limit) return;
    if (++retries > MAX_RETRIES) {
      GiveUp(full);
      return;
    }
    action();
  };
  retry(false, needToOpen, timeWaiting, VehicleManager::TIME_FOR_IMAGE_DOWNLOAD_VERIFICATION, _retries, [this] {
    // The old coroutine may still be waiting for its first picture and must not run beside the new
    // one.
    StopCoroutine(_opening);
    _opening = StartCoroutine(OpenFirstStep(false, _vehicleId));
  });
  retry(false, isLoadingMore, timeWaiting, VehicleManager::TIME_FOR_IMAGE_DOWNLOAD_VERIFICATION, _retries,
        [this] { LoadMore(false, _moreType == PicturesToLoadType::NEXT, _vehicleId); });
  retry(true, needToOpenFullscreen, timeWaitingFullscreen,
        VehicleManager::TIME_FOR_FULLSCREEN_IMAGE_DOWNLOAD_VERIFICATION, _fullRetries, [this] {
          StopCoroutine(_fullOpening);
          _fullOpening = StartCoroutine(OpenFirstStep(true, _vehicleId));
        });
  retry(true, isLoadingMoreFullscreen, timeWaitingFullscreen,
        VehicleManager::TIME_FOR_FULLSCREEN_IMAGE_DOWNLOAD_VERIFICATION, _fullRetries,
        [this] { LoadMore(true, _moreType == PicturesToLoadType::NEXT, _vehicleId); });
}

}  // namespace varko
