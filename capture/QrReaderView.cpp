/*
 * Runs a QR scanner on the live camera and sends a recognised pairing code for validation. Update
 * advances the scanner and copies its picture to the screen, while decoded codes reach
 * OnCodeDecoded once StartCheck has registered for them. _checkingQrCode keeps one validation in
 * flight at a time, and _lastCode stops an immediate repeat. Success stops the camera and opens
 * the wizard shortly after; a refusal or an error shows a warning and opens the gate again.
 */
#include "capture/QrReaderView.h"

#include "core/app/Contracts.h"
#include "core/ui/InterfaceManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RawImage.h"

namespace varko {

void QrReaderView::OnInit() {
  if (Object* o = FindChildObject("CameraImage")) {
    cameraImage = o->GetComponent<RawImage>();
    _fitter = o->GetComponent<AspectRatioFitter>();
  }
  barcodeScanner = std::make_unique<qr::BarcodeScanner>(runtime());
  auto self = handleAs<QrReaderView>();
  // The callback holds a handle instead of this, so a call that comes after the view is gone finds
  // null and does nothing.
  barcodeScanner->onReady = [self] {
    if (QrReaderView* v = self.Get()) v->OnScannerReady();
  };
}

void QrReaderView::OnScannerReady() {
  Log::Info("barcodeScanner is ready");
  // Swapping the sides twice would undo the turn, so the flag lets this run once even if the
  // scanner reports ready again.
  if (_previewSetUp || !cameraImage) return;
  _previewSetUp = true;
  RectTransform& r = cameraImage->gameObject()->rect();
  std::swap(r.sizeDelta.x, r.sizeDelta.y);
  r.rotation = barcodeScanner->CameraRotation();
  // The preview keeps the camera's own ratio.
  const int h = barcodeScanner->CameraHeight();
  if (_fitter && h > 0) _fitter->aspectRatio = static_cast<float>(barcodeScanner->CameraWidth()) / static_cast<float>(h);
}

void QrReaderView::OnOpened() {
  // Forgetting the last code lets a reopened screen send the same code again.
  _checkingQrCode = false;
  _lastCode.clear();
  validationsSent = 0;
  paired = false;
  if (barcodeScanner) barcodeScanner->StartCamera();
  StartCoroutine("StartCheckLater", StartCheckLater());
}

Task QrReaderView::StartCheckLater() {
  co_await WaitForSecondsRealtime(1);
  StartCheck();
}

void QrReaderView::StartCheck() {
  _checkingQrCode = false;
  if (!barcodeScanner) {
    Log::Info("Null barcodeScanner on StartCheck");
    return;
  }
  auto self = handleAs<QrReaderView>();
  barcodeScanner->Scan([self](const std::string& type, const std::string& text) {
    if (QrReaderView* v = self.Get()) v->OnCodeDecoded(type, text);
  });
}

void QrReaderView::Update() {
  if (!barcodeScanner) return;
  barcodeScanner->Update();
  if (cameraImage) cameraImage->SetTexture(barcodeScanner->Picture());
}

void QrReaderView::OnCodeDecoded(const std::string& type, const std::string& text) {
  if (type != QR_CODE) {
    Log::Info("Barcode recognized is not a QR CODE");
    return;
  }
  InterfaceManager* nav = interfaceManager();
  if (_checkingQrCode || (nav && nav->isShowingWarningOrConfirm())) return;
  std::optional<std::string> code = QrReaderController::PairingCode(text);
  if (!code || *code == _lastCode) return;
  _lastCode = *code;
  if (nav) nav->SetLoading(true, "loading", false);
  // Set before the call, because a response that arrives inside Validate clears it; set
  // afterwards, it would stay true and block later codes.
  _checkingQrCode = true;
  ++validationsSent;
  auto self = handleAs<QrReaderView>();
  ContractAnswer answer = controller()->Validate(
      *code,
      [self](bool success, const std::string& messageKey) {
        QrReaderView* v = self.Get();
        if (!v) return;
        InterfaceManager* n = v->interfaceManager();
        if (n) n->SetLoading(false);
        if (success) {
          v->paired = true;
          if (v->barcodeScanner) v->barcodeScanner->Stop();
          v->runtime().device().Vibrate();
          Handle<QrReaderView> again = self;
          // The wizard is opened from a coroutine 0.1 s after the camera stops, so the view is
          // looked up again through the handle.
          v->StopStep([again] {
            QrReaderView* w = again.Get();
            if (w && w->interfaceManager()) w->interfaceManager()->SetInterface(WIZARD_SCREEN, false, false);
          });
        } else if (n) {
          n->ShowWarning(messageKey);
        }
        v->_checkingQrCode = false;
      },
      [self](const std::string&) {
        QrReaderView* v = self.Get();
        if (!v) return;
        if (InterfaceManager* n = v->interfaceManager()) {
          n->SetLoading(false);
          n->ShowWarning("unrecognized-code");
        }
        // A failed request may be tried again with the same code once the warning is closed.
        v->_lastCode.clear();
        v->_checkingQrCode = false;
      });
  // Without a registration contract neither callback runs, so the loading sign and the gate are
  // undone here. _lastCode stays, so the same code held in view does not raise the toast again.
  if (answer == ContractAnswer::NotAvailable) {
    if (nav) nav->SetLoading(false);
    ToastIfNotAvailable(runtime(), answer);
    _checkingQrCode = false;
  }
}

void QrReaderView::StopStep(std::function<void()> followUp) {
  if (barcodeScanner) {
    barcodeScanner->StopCamera();
    barcodeScanner->Stop();
  }
  if (followUp) StartCoroutine("FollowUpLater", FollowUpLater(std::move(followUp)));
}

Task QrReaderView::FollowUpLater(std::function<void()> followUp) {
  co_await WaitForSecondsRealtime(0.1);
  followUp();
}

void QrReaderView::OnClosed() {
  // The follow-up (if any) was started before closing and ends with the screen.
  StopStep(nullptr);
}

}  // namespace varko
