#pragma once

#include <memory>
#include <string>

#include "capture/QrReaderController.h"
#include "core/ui/ViewBase.h"
#include "platform/qr/BarcodeScanner.h"
#include "platform/runtime/Task.h"

namespace varko {

class AspectRatioFitter;
class RawImage;

// The QR reader ("QrCodeReader"): the live camera picture, decoded continuously; a client's
// pairing code is sent for validation, and on success the wizard opens with the registration
// tied to the client.
class QrReaderView : public View<QrReaderController> {
 public:
  static constexpr const char* SCREEN = "QrCodeReader";
  static constexpr const char* QR_CODE = "QR_CODE";
  static constexpr const char* WIZARD_SCREEN = "VehicleRegister";

  std::unique_ptr<qr::BarcodeScanner> barcodeScanner;
  RawImage* cameraImage = nullptr;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  // One decoded code (type name, text).
  void OnCodeDecoded(const std::string& type, const std::string& text);
  void StartCheck();
  bool checkingQrCode() const { return _checkingQrCode; }
  // Validations sent since the screen opened.
  int validationsSent = 0;
  // This opening ended with a validated code.
  bool paired = false;

 protected:
  void Update() override;

 private:
  void OnScannerReady();
  void StopStep(std::function<void()> followUp);
  Task StartCheckLater();
  Task FollowUpLater(std::function<void()> followUp);

  AspectRatioFitter* _fitter = nullptr;
  bool _checkingQrCode = false;
  bool _previewSetUp = false;
  // The last code sent: the same code held before the camera is not sent twice in a row.
  std::string _lastCode;
};

}  // namespace varko
