/*
 * Passes the camera screen's shots to the registration and watches the studio uploads.
 * CheckUploaded360 checks at once and, while pictures are missing, starts a coroutine that checks
 * again every second. Each check stores the upload count and byte total that the next tick
 * compares with. A missing registration or upload manager reads as zero.
 */
#include "capture/NativeCameraController.h"

#include "capture/NativeCameraView.h"
#include "core/app/AppManager.h"
#include "core/net/AwsUploadManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"

namespace varko {

CaptureRegistrationContract* NativeCameraController::Registration() const {
  AppManager* app = AppManager::GetInstance(const_cast<NativeCameraController*>(this)->runtime());
  return app ? app->Get<CaptureRegistrationContract>() : nullptr;
}

void NativeCameraController::SaveImage(CaptureCameraType type, platform::media::TextureHandle picture, int index,
                                       std::function<void()> onStudioUploaded) {
  CaptureRegistrationContract* registration = Registration();
  if (!registration) {
    Log::Warning("camera screen: no registration takes the shot");
    return;
  }
  registration->SaveCapturedPicture(type, std::move(picture), index, std::move(onStudioUploaded));
}

int NativeCameraController::Uploaded360Count() const {
  CaptureRegistrationContract* registration = Registration();
  return registration ? registration->Uploaded360ImagesCount() : 0;
}

int64_t NativeCameraController::BytesSent() const {
  AppManager* app = AppManager::GetInstance(const_cast<NativeCameraController*>(this)->runtime());
  AwsUploadManager* uploads = app ? app->GetAwsUploadManager() : nullptr;
  return uploads ? uploads->CurrentUploadBytesSent() : 0;
}

void NativeCameraController::CheckUploaded360() {
  // The check runs even when a watch is active; `_watching` only keeps a second coroutine from
  // starting.
  if (CheckOnce() && !_watching) {
    _watching = true;
    StartCoroutine("CheckUploaded360Co", CheckUploaded360Co());
  }
}

bool NativeCameraController::CheckOnce() {
  CaptureRegistrationContract* registration = Registration();
  // With a limit of 12, the twelfth tick in a row without progress gets here. Zeroing the counter
  // gives the restarted queue another 12 seconds.
  if (current360UploadTime >= STALL_SECONDS) {
    if (registration) registration->CancelCurrent360Upload(true);
    current360UploadTime = 0;
    if (InterfaceManager* nav = interfaceManager(); nav && !nav->isShowingWarningOrConfirm())
      nav->ShowWarning("message-bad-network");
  }
  if (NativeCameraView* v = view()) v->Update360Window();
  // Tested after the window update, which may itself have left the screen; a hidden screen ends
  // the watch.
  if (!view() || !gameObject()->activeInHierarchy()) return false;
  uploaded360Count = Uploaded360Count();
  _bytesSeen = BytesSent();
  // Without a registration the target is 8 and the count 0, so the pictures count as missing.
  const int target = registration && registration->StudioMode() ? CaptureRegistrationContract::STUDIO_PICTURES : 8;
  if (uploaded360Count < target) return true;
  current360UploadTime = 0;
  uploaded360Count = 0;
  return false;
}

void NativeCameraController::StopWatch() {
  StopCoroutine("CheckUploaded360Co");
  _watching = false;
  current360UploadTime = 0;
}

Task NativeCameraController::CheckUploaded360Co() {
  while (true) {
    co_await WaitForSecondsRealtime(1);
    // Progress is a completed upload or any byte sent: only a queue that moves nothing stalls.
    if (Uploaded360Count() == uploaded360Count && BytesSent() == _bytesSeen) {
      ++current360UploadTime;
    } else {
      current360UploadTime = 0;
    }
    if (!CheckOnce()) break;
  }
  _watching = false;
}

}  // namespace varko
