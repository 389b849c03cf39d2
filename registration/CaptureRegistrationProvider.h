#pragma once

#include "core/app/CaptureContracts.h"
#include "platform/runtime/Component.h"

namespace varko {

class VehicleRegisterManager;

// The registration manager's side of what the capture screens ask: each call goes to the
// manager's own operation of the same meaning. It sits on the manager's object and lives with it.
class CaptureRegistrationProvider : public Component, public CaptureRegistrationContract {
 public:
  void SetManager(VehicleRegisterManager& manager) { _manager = &manager; }

  void SaveCapturedPicture(CaptureCameraType type, platform::media::TextureHandle picture, int index,
                           std::function<void()> onStudioUploaded) override;
  int Uploaded360ImagesCount() const override;
  void CancelCurrent360Upload(bool restartAllUploads) override;
  std::string Exterior360Directory() const override;
  std::string PanoramicInteriorDirectory() const override;
  std::string PanoramicInteriorFilename() const override;
  void ClearPanoramicInterior() override;
  void QueuePanoramicInterior(std::function<void(bool ok)> onSaved) override;
  bool StudioMode() const override;
  // The pairing code's validation comes with the pairing work: logs and answers `NotAvailable`.
  ContractAnswer ValidateRegisterCode(const std::string& code,
                                      std::function<void(bool success, const std::string& messageKey)> onResponse,
                                      std::function<void(const std::string& message)> onError) override;

 private:
  VehicleRegisterManager* _manager = nullptr;
};

}  // namespace varko
