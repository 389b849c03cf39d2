#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/app/CaptureContracts.h"
#include "platform/runtime/Component.h"

namespace varko {

class Camera360Manager;
class NativeCameraView;

// The capture area's side of its contract: opens the camera screen and the QR reader with their
// hand-offs, and runs the panoramic interior's capture with its progress window (the spherical
// camera's steps shown as they come, the file fetched in up to three tries 0.3 s apart, stored and
// queued for the interior-360 bucket). It sits on the spherical camera manager's object.
class PanoramicInteriorCapture : public Component, public CaptureContract {
 public:
  static constexpr int FETCH_TRIES = 3;
  static constexpr double FETCH_RETRY_SECONDS = 0.3;

  void OpenCamera(const CameraRequest& request) override;
  const CameraResult& LastCameraResult() const override;
  void OpenQrReader() override;
  bool QrCodePaired() const override;
  void TakePanoramicInteriorPicture(std::function<void()> onSuccess, std::function<void()> onCancel,
                                    bool successAfterSave) override;

 private:
  struct Run;
  void Status(const std::shared_ptr<Run>& run, bool done, bool error, const std::string& key);
  void Fetch(const std::shared_ptr<Run>& run);
  void FetchStatus(const std::shared_ptr<Run>& run, bool done, bool error, const std::string& key);
  void Fail(const std::shared_ptr<Run>& run, const std::string& key);
  void ShowProgress(const std::shared_ptr<Run>& run, const std::string& key);
  Camera360Manager* Camera();
  NativeCameraView* CameraView() const;

  mutable CameraResult _lastResult;
  std::shared_ptr<Run> _current;
};

}  // namespace varko
