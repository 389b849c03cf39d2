/*
 * Opens the camera and QR screens for the rest of the app and drives the panoramic interior
 * capture. That capture goes from TakePicture through Status to Fetch, then through FetchStatus to
 * the registration's queue. One shared Run travels through the callbacks, and its `ended` flag
 * makes late ones return, so that a capture reports a single outcome. Callbacks reach this
 * component through a handle, as it may be gone when they fire.
 */
#include "capture/PanoramicInteriorCapture.h"

#include "capture/Camera360Manager.h"
#include "capture/NativeCameraView.h"
#include "capture/QrReaderView.h"
#include "core/app/AppManager.h"
#include "core/storage/FileManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"

namespace varko {

// State of one capture, kept alive by the callbacks that hold it, even after a newer capture has
// replaced `_current`.
struct PanoramicInteriorCapture::Run {
  std::function<void()> onSuccess;
  std::function<void()> onCancel;
  bool successAfterSave = false;
  // Counts fetches including the first, so FETCH_TRIES limits attempts and not repeats.
  int tries = 0;
  bool ended = false;
};

namespace {
InterfaceManager* Navigator(Runtime& runtime) {
  AppManager* app = AppManager::GetInstance(runtime);
  return app ? app->GetInterfaceManager() : nullptr;
}
}  // namespace

// Null unless both components sit on the same object; the callers test for that.
Camera360Manager* PanoramicInteriorCapture::Camera() { return GetComponent<Camera360Manager>(); }

NativeCameraView* PanoramicInteriorCapture::CameraView() const {
  InterfaceManager* nav = Navigator(const_cast<PanoramicInteriorCapture*>(this)->runtime());
  return nav ? nav->GetInterface<NativeCameraView>(CAMERA_SCREEN) : nullptr;
}

void PanoramicInteriorCapture::OpenCamera(const CameraRequest& request) {
  InterfaceManager* nav = Navigator(runtime());
  if (!nav) return;
  // The screen opens before Initialize, which may take a studio shot at once; OnOpened clears the
  // flag that marks a shot in progress.
  nav->SetInterface(CAMERA_SCREEN, true, false);
  NativeCameraView* view = CameraView();
  if (!view) {
    Log::Warning("capture: the scene holds no camera screen");
    return;
  }
  // Set before Initialize, which already shows the first shot's position.
  view->positionReferences = request.positionReferences;
  view->Initialize(request.type, request.orientation, request.photosQtt, request.photoMessages,
                   request.referenceTextures, request.currentPhoto);
}

const CameraResult& PanoramicInteriorCapture::LastCameraResult() const {
  // While the screen can be found the stored result is refreshed; otherwise the last known one is
  // returned. The reference points to that single stored copy, so a later call can change what it
  // shows.
  if (NativeCameraView* view = CameraView()) _lastResult = view->Result();
  return _lastResult;
}

void PanoramicInteriorCapture::OpenQrReader() {
  if (InterfaceManager* nav = Navigator(runtime())) nav->SetInterface(QR_READER_SCREEN, false, true);
}

bool PanoramicInteriorCapture::QrCodePaired() const {
  InterfaceManager* nav = Navigator(const_cast<PanoramicInteriorCapture*>(this)->runtime());
  auto* reader = nav ? nav->GetInterface<QrReaderView>(QR_READER_SCREEN) : nullptr;
  return reader && reader->paired;
}

void PanoramicInteriorCapture::TakePanoramicInteriorPicture(std::function<void()> onSuccess,
                                                            std::function<void()> onCancel, bool successAfterSave) {
  Camera360Manager* camera = Camera();
  AppManager* app = AppManager::GetInstance(runtime());
  auto* registration = app ? app->Get<CaptureRegistrationContract>() : nullptr;
  if (!camera || !registration) {
    Log::Warning("capture: no spherical camera or registration for the panoramic interior");
    if (onCancel) onCancel();
    return;
  }
  // Silences the camera callbacks of an earlier capture; neither its onSuccess nor its onCancel is
  // called here.
  if (_current) _current->ended = true;
  auto run = std::make_shared<Run>();
  run->onSuccess = std::move(onSuccess);
  run->onCancel = std::move(onCancel);
  run->successAfterSave = successAfterSave;
  _current = run;
  registration->ClearPanoramicInterior();
  ShowProgress(run, "checking-camera-connection");
  auto self = handleAs<PanoramicInteriorCapture>();
  camera->TakePicture([self, run](bool done, bool error, const std::string& key) {
    if (PanoramicInteriorCapture* p = self.Get()) p->Status(run, done, error, key);
  });
}

void PanoramicInteriorCapture::ShowProgress(const std::shared_ptr<Run>& run, const std::string& key) {
  InterfaceManager* nav = Navigator(runtime());
  if (!nav) return;
  auto self = handleAs<PanoramicInteriorCapture>();
  // Cancelling the window stops the camera's exchange before its next step.
  nav->ShowProgressPopUp(key, [self, run] {
    if (run->ended) return;
    // Set before onCancel runs, so a status or failure that arrives later cannot report the same
    // capture again.
    run->ended = true;
    PanoramicInteriorCapture* p = self.Get();
    if (Camera360Manager* c = p ? p->Camera() : nullptr) c->cancelCurrentProcess = true;
    // Runs even if the component is gone, so the caller still learns of the cancellation.
    if (run->onCancel) run->onCancel();
  });
}

void PanoramicInteriorCapture::Fail(const std::shared_ptr<Run>& run, const std::string& key) {
  if (run->ended) return;
  run->ended = true;
  // Also stops the camera's remaining steps, as the run no longer listens to them.
  if (Camera360Manager* c = Camera()) c->cancelCurrentProcess = true;
  if (InterfaceManager* nav = Navigator(runtime())) {
    nav->DestroyProgressPopUp();
    nav->ShowWarning(key);
  }
  if (run->onCancel) run->onCancel();
}

void PanoramicInteriorCapture::Status(const std::shared_ptr<Run>& run, bool done, bool error, const std::string& key) {
  if (run->ended) return;
  // "Not connected" repeats while the camera is looked for; every other error ends the capture.
  if (error && key != "error-camera-not-connected") {
    Fail(run, key);
    return;
  }
  ShowProgress(run, key);
  // Done here means only that the capture step is over; the picture still has to be fetched and
  // stored.
  if (done) Fetch(run);
}

void PanoramicInteriorCapture::Fetch(const std::shared_ptr<Run>& run) {
  Camera360Manager* camera = Camera();
  if (!camera || run->ended) return;
  ++run->tries;
  auto self = handleAs<PanoramicInteriorCapture>();
  camera->GetCameraLastImage([self, run](bool done, bool error, const std::string& key) {
    if (PanoramicInteriorCapture* p = self.Get()) p->FetchStatus(run, done, error, key);
  });
}

void PanoramicInteriorCapture::FetchStatus(const std::shared_ptr<Run>& run, bool done, bool error,
                                           const std::string& key) {
  if (run->ended) return;
  if (error) {
    Camera360Manager* camera = Camera();
    if (run->tries < FETCH_TRIES && camera) {
      auto self = handleAs<PanoramicInteriorCapture>();
      // Fetch tests `ended` again after the wait, so a capture cancelled in between makes no
      // further request.
      camera->WaitToCall(FETCH_RETRY_SECONDS, [self, run] {
        if (PanoramicInteriorCapture* p = self.Get()) p->Fetch(run);
      });
      return;
    }
    Fail(run, key);
    return;
  }
  ShowProgress(run, key);
  if (!done) return;
  AppManager* app = AppManager::GetInstance(runtime());
  auto* registration = app ? app->Get<CaptureRegistrationContract>() : nullptr;
  if (!registration) {
    Fail(run, "error-saving-image");
    return;
  }
  // From here the cancel button no longer calls onCancel; with `successAfterSave` the result of
  // the queue alone decides.
  run->ended = true;
  InterfaceManager* nav = Navigator(runtime());
  if (!run->successAfterSave) {
    if (nav) nav->DestroyProgressPopUp();
    // Without a callback the caller gets onSuccess right after queueing, whatever becomes of the
    // upload.
    registration->QueuePanoramicInterior(nullptr);
    if (run->onSuccess) run->onSuccess();
    return;
  }
  auto self = handleAs<PanoramicInteriorCapture>();
  registration->QueuePanoramicInterior([self, run](bool ok) {
    // Only the pop-ups need the component; the caller's callback runs without it too.
    PanoramicInteriorCapture* p = self.Get();
    InterfaceManager* n = p ? Navigator(p->runtime()) : nullptr;
    if (n) n->DestroyProgressPopUp();
    if (ok) {
      if (run->onSuccess) run->onSuccess();
    } else {
      if (n) n->ShowWarning("server-error");
      if (run->onCancel) run->onCancel();
    }
  });
}

}  // namespace varko
