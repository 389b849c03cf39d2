#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Contracts.h"
#include "platform/media/Texture.h"

namespace varko {

// Purposes of the camera screen and its layouts; the numbers are those of the registration
// manager's own enumerations.
enum class CaptureCameraType : int {
  CRLV = 0,
  CNH = 1,
  EXTERIOR = 2,
  INTERIOR = 3,
  EXTRAS = 4,
  FLAWS = 5,
  EXTERIOR_360_STUDIO = 6,
  USER_CNH = 7,
};
enum class CaptureCameraOrientation : int { Portrait = 0, Landscape = 1 };

// What the capture screens ask of the registration manager: the save operation of each purpose,
// the studio set's upload count and restart, the panoramic interior's file and upload, and the
// pairing code's validation.
struct CaptureRegistrationContract {
  static constexpr std::string_view kName = "CaptureRegistrationContract";
  static constexpr int STUDIO_PICTURES = 18;
  virtual ~CaptureRegistrationContract() = default;

  // Hands one shot of a series to the purpose's save operation (the picture is released once
  // written). For the studio set the picture is also queued for upload and `onStudioUploaded`
  // runs on the main thread when it has landed.
  virtual void SaveCapturedPicture(CaptureCameraType type, platform::media::TextureHandle picture, int index,
                                   std::function<void()> onStudioUploaded) = 0;
  // 360 exterior pictures of the current registration uploaded so far.
  virtual int Uploaded360ImagesCount() const = 0;
  // Stops the upload in progress and queues every 360 exterior picture again.
  virtual void CancelCurrent360Upload(bool restartAllUploads) = 0;
  // The registration's folder of a picture kind, relative to the documents folder: the studio
  // set's ("360/") and the panoramic interior's ("interior360/").
  virtual std::string Exterior360Directory() const = 0;
  virtual std::string PanoramicInteriorDirectory() const = 0;
  // The panoramic interior's local file name ("i360-" + user id + "-" + registration id + ".jpg").
  virtual std::string PanoramicInteriorFilename() const = 0;
  // Clears the registration's panoramic picture before a new capture.
  virtual void ClearPanoramicInterior() = 0;
  // Queues the stored panoramic file for the interior-360 bucket; once it has landed the
  // registration is marked as having its panoramic picture and that is saved on the server, and
  // `onSaved(ok)` runs with the save's outcome.
  virtual void QueuePanoramicInterior(std::function<void(bool ok)> onSaved) = 0;
  // Whether the signed-in user works in the studio mode.
  virtual bool StudioMode() const = 0;
  // Sends a pairing code read from a client's QR: onResponse(success, message key) with the
  // server's verdict, onError(message) on a failure.
  virtual ContractAnswer ValidateRegisterCode(const std::string& code,
                                              std::function<void(bool success, const std::string& messageKey)> onResponse,
                                              std::function<void(const std::string& message)> onError) = 0;
};

// A series of the camera screen as its opener hands it over.
struct CameraRequest {
  CaptureCameraType type = CaptureCameraType::CRLV;
  CaptureCameraOrientation orientation = CaptureCameraOrientation::Landscape;
  // Shots in the series; 0 is an open-ended series.
  int photosQtt = 1;
  std::vector<std::string> photoMessages;
  // Reference picture per shot (owned by the opener), none for a purpose without.
  std::vector<platform::media::TextureHandle> referenceTextures;
  // Where to stand, per exterior shot.
  std::vector<platform::media::TextureHandle> positionReferences;
  // Shots already taken.
  int currentPhoto = 0;
};

// How the last series of the camera screen ended, read by its opener when it shows again.
struct CameraResult {
  CaptureCameraType type = CaptureCameraType::CRLV;
  // 0-based number of the next shot: the shots taken so far, those already taken included.
  int currentPicture = 0;
  // The series was complete.
  bool finished = false;
};

// The capture area's screens and the spherical camera, as the wizard, the profile and the
// vehicle page open them.
struct CaptureContract {
  static constexpr std::string_view kName = "CaptureContract";
  static constexpr const char* CAMERA_SCREEN = "NativeCamera";
  static constexpr const char* QR_READER_SCREEN = "QrCodeReader";
  virtual ~CaptureContract() = default;

  // Shows the camera screen over the opener's screen (no history entry) for this series.
  virtual void OpenCamera(const CameraRequest& request) = 0;
  virtual const CameraResult& LastCameraResult() const = 0;
  // Opens the QR reader; on a validated code it opens "VehicleRegister" with the registration
  // tied to the client.
  virtual void OpenQrReader() = 0;
  // Whether the reader's last opening ended with a validated code.
  virtual bool QrCodePaired() const = 0;
  // The panoramic interior from the spherical camera, with its progress window: taken, fetched,
  // stored and queued for upload. `onSuccess` runs when it is stored (with `successAfterSave`
  // false, at once then; the server save follows the upload); `onCancel` when the user cancels
  // or the capture fails (after its warning).
  virtual void TakePanoramicInteriorPicture(std::function<void()> onSuccess, std::function<void()> onCancel,
                                            bool successAfterSave) = 0;
};

}  // namespace varko
