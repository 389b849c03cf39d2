/*
 * Passes the capture screens' requests to the registration manager and reads back directories,
 * file names and upload counts from it. It holds no registration data of its own: what it changes
 * is the manager's `CurrentRegister`. `SetManager` has to come before any call that reaches the
 * manager, because the pointer is used without a check.
 */
#include "registration/CaptureRegistrationProvider.h"

#include "core/app/AppManager.h"
#include "platform/runtime/Log.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

void CaptureRegistrationProvider::SaveCapturedPicture(CaptureCameraType type, platform::media::TextureHandle picture,
                                                      int index, std::function<void()> onStudioUploaded) {
  switch (type) {
    case CaptureCameraType::CRLV: _manager->SaveCRLV(std::move(picture)); break;
    case CaptureCameraType::CNH: _manager->SaveCNH(std::move(picture)); break;
    case CaptureCameraType::EXTERIOR: _manager->SaveExteriorPicture(std::move(picture), index); break;
    case CaptureCameraType::INTERIOR: _manager->SaveInteriorPicture(std::move(picture), index); break;
    case CaptureCameraType::EXTRAS: _manager->SaveExtrasPicture(std::move(picture), index); break;
    case CaptureCameraType::FLAWS: _manager->SaveFlawPicture(std::move(picture), index); break;
    // The one type that uses `onStudioUploaded` and starts an upload by name; for the others the
    // callback is dropped without being called.
    case CaptureCameraType::EXTERIOR_360_STUDIO:
      _manager->SaveAndUploadExterior360StudioPicture(std::move(picture), index, std::move(onStudioUploaded));
      break;
    case CaptureCameraType::USER_CNH: _manager->SaveUserCNH(std::move(picture)); break;
  }
}

int CaptureRegistrationProvider::Uploaded360ImagesCount() const { return _manager->uploaded360ImagesCount; }

void CaptureRegistrationProvider::CancelCurrent360Upload(bool restartAllUploads) {
  _manager->CancelCurrent360Upload(restartAllUploads);
}

std::string CaptureRegistrationProvider::Exterior360Directory() const {
  return _manager->GetImageDirectory(VehicleRegisterImageType::EXTERIOR_360);
}

std::string CaptureRegistrationProvider::PanoramicInteriorDirectory() const {
  return _manager->GetImageDirectory(VehicleRegisterImageType::INTERIOR_360);
}

std::string CaptureRegistrationProvider::PanoramicInteriorFilename() const {
  return _manager->GetImageFilename(VehicleRegisterImageType::INTERIOR_360, 0);
}

// Flag and file name are cleared together so that they agree. This changes the current
// registration in memory and starts no save.
void CaptureRegistrationProvider::ClearPanoramicInterior() {
  _manager->CurrentRegister.has_panoramic_interior = false;
  _manager->CurrentRegister.panoramic_interior_filename.clear();
}

void CaptureRegistrationProvider::QueuePanoramicInterior(std::function<void(bool ok)> onSaved) {
  // The callback is built before the upload call returns the file name, so both share one string:
  // the return value fills it and the callback reads it when it runs.
  auto name = std::make_shared<std::string>();
  VehicleRegisterManager* manager = _manager;
  // The upload may outlast the manager, so the callback holds a handle. If the manager is gone,
  // nothing is recorded and `onSaved` is not called.
  Handle<VehicleRegisterManager> owner = manager->handleAs<VehicleRegisterManager>();
  *name = _manager->UploadPanoramicInterior([owner, name, onSaved] {
    VehicleRegisterManager* m = owner.Get();
    if (!m) return;
    m->CurrentRegister.has_panoramic_interior = true;
    m->CurrentRegister.panoramic_interior_filename = *name;
    // The registration is updated first, so the save starts with the new flag and name in place. A
    // failed save reaches `onSaved` as false, without its message.
    m->SavePanoramicInterior(
        [onSaved](bool ok) {
          if (onSaved) onSaved(ok);
        },
        [onSaved](const std::string&) {
          if (onSaved) onSaved(false);
        });
  });
}

// False as well when there is no app manager, no accounts service or no signed-in user.
bool CaptureRegistrationProvider::StudioMode() const {
  AppManager* app = AppManager::GetInstance(_manager->runtime());
  auto* accounts = app ? app->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() && accounts->CurrentUserMode() == DatabaseModel::UserMode::Studio;
}

// The arguments are unused and neither callback is called; the returned answer is the caller's
// only reply.
ContractAnswer CaptureRegistrationProvider::ValidateRegisterCode(const std::string&,
                                                                 std::function<void(bool, const std::string&)>,
                                                                 std::function<void(const std::string&)>) {
  return NotAvailable("CaptureRegistrationContract::ValidateRegisterCode");
}

}  // namespace varko
