#pragma once

namespace varko {

struct AccountsContract;
class InterfaceManager;
class LocalizationManager;
class VehicleRegisterController;
class VehicleRegisterManager;

// What the wizard's screen and its step components share: the managers, the controller and the
// screen's flags of the returns from other screens.
struct VehicleRegisterContext {
  VehicleRegisterManager* manager = nullptr;
  AccountsContract* accounts = nullptr;
  LocalizationManager* translations = nullptr;
  InterfaceManager* navigator = nullptr;
  VehicleRegisterController* controller = nullptr;

  // The screen waits for the server to answer again after a failed connection check.
  bool waitingForConnection = false;
  // A screen opened from the wizard whose return the next opening acts on.
  bool waitingForCamera = false;
  bool readingTheContract = false;
  bool readingTheTerms = false;
  bool readingQrCode = false;
  bool waitingLoginToGenerateQrCode = false;
  // The contract was accepted on the document screen (read at the return).
  bool contractAccepted = false;
  bool smsSent = false;
  bool cnhUploaded = false;
  bool crlvUploaded = false;

  // What the camera and the QR reader report at their return. These stand in for the capture
  // screens' own fields until those screens exist; the handlers that open them set them.
  struct CameraReturn {
    int cameraType = -1;  // VehicleRegisterManager::CustomCameraType
    int currentPicture = 0;
    bool finished = false;
  } camera;
  struct QrReaderReturn {
    bool finished = false;
  } qrReader;
};

}  // namespace varko
