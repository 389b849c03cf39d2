/*
 * Decides what the registration screen does each time it becomes visible. If another screen such
 * as the camera, the contract or the QR reader left a flag in the shared context or in the
 * manager, its result is picked up; otherwise the wizard starts from the registration that the
 * manager holds. That start needs the audios and images: when both are loaded a connection check
 * leads to Initialize, and when not a coroutine waits for them first. Initialize clears the
 * passing state through ResetAll, then opens the first step or lets UpdateRegisterFields restore
 * the saved ones.
 */
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/BottomBar.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/ui/ScrollRect.h"
#include "registration/RegisterStepView.h"
#include "registration/VehicleRegisterManager.h"
#include "registration/VehicleRegisterView.h"

namespace varko {

namespace {

// Whether the manager holds a registration: the pending list clears it to a record that never
// reached a step.
bool HoldsRegistration(const DatabaseModel::VehicleRegisterInfo& r) { return r.id != 0 || r.current_step > 0; }

}  // namespace

// The first flag found set decides the branch, and that branch returns before the connection check
// and the media wait at the end.
void VehicleRegisterView::OnOpened() {
  // Requests note this number when they are sent and IsCurrent compares it on the reply, so an
  // answer meant for an earlier opening changes nothing.
  ++_opening;
  if (_context.navigator) _context.navigator->DestroyConnectionError();
  VehicleRegisterManager* m = _context.manager;
  if (_context.waitingForCamera) {
    CameraReturned();
    _context.waitingForCamera = false;
    for (RegisterStepView* s : _steps)
      if (s) s->HideError();
    return;
  }
  if (_context.readingTheContract) {
    _context.readingTheContract = false;
    // OnClosed stops the autosave and this branch does not go through Initialize, so it has to
    // start it again here.
    controller()->RestartSaveRegister(false);
    if (_context.contractAccepted) {
      registration().contract_accepted = true;
      // What follows the acceptance (the phone check, the client's acceptance, the vehicle's
      // creation) comes with the contract step's contents.
      ToastIfNotAvailable(runtime(), NotAvailable("ContractStep::AfterAcceptance"));
    }
    _context.contractAccepted = false;
    return;
  }
  if (_context.readingTheTerms) {
    _context.readingTheTerms = false;
    return;
  }
  if (m && (m->readingCnhOnBoard || m->readingCrlvOnBoard)) {
    // The documents camera comes with the capture screens.
    ToastIfNotAvailable(runtime(), NotAvailable("DocumentsStep::OpenCamera"));
    m->hasSeenDocumentsOnboard = true;
    m->readingCnhOnBoard = false;
    m->readingCrlvOnBoard = false;
    controller()->RestartSaveRegister(false);
    return;
  }
  if (m && m->takingExterior360Pictures) {
    m->takingExterior360Pictures = false;
    if (_bottomBar) _bottomBar->CheckUserStatus();
    // Called before the test below, which reads ARPicturesInfo. A finished set with `current_step`
    // 10 leaves the screen as it is; an unfinished set, or step 9, rebuilds it.
    m->GetArPicturesInfo();
    if (!(m->ARPicturesInfo.wasFinished && registration().current_step > 9)) Initialize(false);
    return;
  }
  if (_context.readingQrCode) {
    QrReaderReturned();
    _context.readingQrCode = false;
    return;
  }
  if (_context.waitingLoginToGenerateQrCode) {
    _context.waitingLoginToGenerateQrCode = false;
    if (_context.accounts && _context.accounts->HasUser())
      ToastIfNotAvailable(runtime(), NotAvailable("VehicleRegisterView::Pairing"));
    return;
  }
  if (m && m->AudiosLoaded() && m->ImagesLoaded()) {
    // The reply can come after the view is gone, so it holds a handle and looks the view up again.
    // Counting starts at 1, which gives ConnectionFailed one silent retry before it shows the
    // error.
    auto self = handleAs<VehicleRegisterView>();
    CheckConnection([self] {
      if (VehicleRegisterView* v = self.Get()) v->Initialize(false);
    }, true, 1);
    return;
  }
  // Stopping by name first keeps a single wait running when the screen is opened again during an
  // earlier one; two of them would both call Initialize.
  StopCoroutine("WaitForMediaDownload");
  StartCoroutine("WaitForMediaDownload", WaitForMediaDownload());
}

// Notes how far the camera got and uploads a main set only when it is complete. An exterior
// session finished at picture 8 uploads; one left at 5 only records the 5, which SetCurrentStep
// turns back to 0 when it restores step 7.
void VehicleRegisterView::CameraReturned() {
  using Camera = VehicleRegisterManager::CustomCameraType;
  VehicleRegisterManager* m = _context.manager;
  if (!m) return;
  DatabaseModel::VehicleRegisterInfo& r = registration();
  const auto& camera = _context.camera;
  switch (static_cast<Camera>(camera.cameraType)) {
    case Camera::EXTERIOR:
      r.current_exterior_picture = camera.currentPicture;
      if (camera.finished && camera.currentPicture > 7) r.exterior_gallery = m->UploadExteriorPictures(true);
      controller()->RestartSaveRegister(false);
      break;
    case Camera::INTERIOR:
      r.current_interior_picture = camera.currentPicture;
      if (camera.finished && camera.currentPicture > 4) r.interior_gallery = m->UploadInteriorPictures(true);
      controller()->RestartSaveRegister(false);
      break;
    case Camera::EXTRAS:
      r.current_extras_picture = camera.currentPicture;
      // Extras have no required number: one picture is enough, and whether the camera finished is
      // not asked.
      if (camera.currentPicture > 0) r.extras_gallery = m->UploadExtrasPictures(camera.currentPicture, false);
      controller()->RestartSaveRegister(false);
      break;
    case Camera::FLAWS:
      // Nothing is copied back for flaws; only the autosave resumes.
      controller()->RestartSaveRegister(false);
      break;
    default:
      break;
  }
}

void VehicleRegisterView::QrReaderReturned() {
  DatabaseModel::VehicleRegisterInfo& r = registration();
  if (_context.qrReader.finished && _context.navigator) {
    std::string message = Translate("qr-code-recognized-message");
    // Only the first placeholder is replaced, and a translation without one is shown unchanged.
    if (const size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, r.client_user.name);
    _context.navigator->ShowWarningWithText(message);
  }
  // Past the contract step the whole screen is rebuilt from the registration; up to it, only the
  // owner's fields are filled from the client.
  if (r.current_step > StepNumber(RegisterStep::Contract)) {
    Initialize(false);
    return;
  }
  // An id of 0 means that no client was received, and the owner's fields keep what they had.
  if (r.client_user.id == 0) return;
  r.name = r.client_user.name;
  r.email = r.client_user.email;
  r.phone = PhoneWithoutPrefix(r.client_user.phone);
}

// Looks once per frame and gives up when the summed frame times pass MEDIA_WAIT_SECONDS. The test
// comes before the first wait, so media that are already there open the wizard at once. A missing
// manager counts as not loaded and ends in the timeout.
Task VehicleRegisterView::WaitForMediaDownload() {
  if (_context.navigator) _context.navigator->SetLoading(true, "loading-files", true);
  double waited = 0;
  for (;;) {
    VehicleRegisterManager* m = _context.manager;
    if (m && m->AudiosLoaded() && m->ImagesLoaded()) {
      if (_context.navigator) _context.navigator->SetLoading(false);
      Initialize(false);
      co_return;
    }
    co_await NextFrame();
    waited += runtime().time().deltaTime();
    if (waited > MEDIA_WAIT_SECONDS) {
      if (_context.navigator) {
        _context.navigator->SetLoading(false);
        _context.navigator->SetInterface("Home", false, true);
      }
      AndroidUtils::ShowToastMessage(runtime(), Translate("download-error"));
      co_return;
    }
  }
}

// The registration itself stays in the manager, which is where the next opening takes it from.
void VehicleRegisterView::OnClosed() {
  controller()->StopSaveRegister(false);
  // Replies of this opening are dropped from now on.
  ++_opening;
}

void VehicleRegisterView::Initialize(bool resetRegister) {
  // Must come first: ResetAll closes every step and hides the two optional ones, so anything
  // opened or shown before it would be lost.
  ResetAll(resetRegister);
  VehicleRegisterManager* m = _context.manager;
  if (m) m->SetOnBoardAudios(VehicleRegisterManager::VehicleRegisterOnBoardType::All);
  const DatabaseModel::User* user = _context.accounts ? _context.accounts->SignedInUser() : nullptr;
  if (user) {
    if (registration().current_step < StepNumber(RegisterStep::PriceSimulation))
      GoToStep(RegisterStep::NoStep, RegisterStep::VehicleInfo, false);
    else
      UpdateRegisterFields();
    // The account decides whether the optional steps exist. Each call also recounts the progress,
    // because hidden steps are left out of the total.
    ShowPanoramicInteriorStep(user->panoramic_interior);
    ShowExterior360Step(user->exterior_360);
  } else {
    GoToStep(RegisterStep::NoStep, RegisterStep::VehicleInfo, false);
    ShowPanoramicInteriorStep(false);
    ShowExterior360Step(false);
  }
  RebuildLayouts();
  if (_context.navigator) _context.navigator->SetLoading(false);
}

// Clears what belongs to one visit. The registration survives unless a reset is asked for or the
// manager holds none, so passing false is how a started registration is resumed.
void VehicleRegisterView::ResetAll(bool resetRegister) {
  controller()->StopSaveRegister(false);
  if (_page) _page->SetVerticalNormalizedPosition(1);
  VehicleRegisterManager* m = _context.manager;
  if (m) {
    // A record with id 0 and step 0 is replaced by a new one, while id 0 with step 2 is kept as a
    // registration not yet on the server.
    if (resetRegister || !HoldsRegistration(m->CurrentRegister)) {
      Log::Info("Vehicle register reseted");
      m->CurrentRegister = DatabaseModel::VehicleRegisterInfo();
      m->CurrentRegister.current_step = 1;
    }
    // Dropped so that UpdateRegisterFields asks again for the version the registration has now.
    m->VehicleSpecificationVersion.reset();
    m->uploaded360ImagesCount = 0;
    m->hasSeenDocumentsOnboard = false;
    m->readingCnhOnBoard = false;
    m->readingCrlvOnBoard = false;
    m->takingExterior360Pictures = false;
    m->cancelPanoramicInterior = false;
    DatabaseModel::VehicleRegisterInfo& r = m->CurrentRegister;
    const DatabaseModel::CountryCode country =
        _context.accounts ? _context.accounts->CurrentCountry() : DatabaseModel::CountryCode::BR;
    r.country_code = country;
    const DatabaseModel::User* user = _context.accounts ? _context.accounts->SignedInUser() : nullptr;
    // The user's own unit goes first; without one, BR and PE use their country value, and for
    // other countries the registration keeps the unit it had.
    if (user && user->unidade_id != 0) r.unidade_id = user->unidade_id;
    else if (country == DatabaseModel::CountryCode::BR || country == DatabaseModel::CountryCode::PE)
      r.unidade_id = static_cast<int>(country);
  }
  if (_endRegisterWindow) _endRegisterWindow->SetActive(false);
  if (_context.navigator) _context.navigator->DestroyProgressPopUp();
  _context.cnhUploaded = false;
  _context.crlvUploaded = false;
  _context.readingTheContract = false;
  _context.contractAccepted = false;
  _context.smsSent = false;
  for (RegisterStepView* s : _steps)
    if (s) s->ResetStep();
  ShowPanoramicInteriorStep(false);
  ShowExterior360Step(false);
  _context.waitingForCamera = false;
  _context.waitingForConnection = false;
  _context.readingTheTerms = false;
  _context.readingQrCode = false;
  _context.waitingLoginToGenerateQrCode = false;
  // Leaves every step closed and unmarked, which is why the callers can then open one with NoStep
  // and have nothing to close.
  for (RegisterStepView* s : _steps) {
    if (!s) continue;
    s->HideError();
    s->ShowOk(false);
    s->SetOpen(false);
  }
  SetSpecialButtons();
}

void VehicleRegisterView::UpdateRegisterFields() {
  VehicleRegisterManager* m = _context.manager;
  if (!m || !HoldsRegistration(m->CurrentRegister)) {
    GoToStep(RegisterStep::NoStep, RegisterStep::VehicleInfo, false);
    RebuildLayouts();
    if (_context.navigator) _context.navigator->SetLoading(false);
    return;
  }
  DatabaseModel::VehicleRegisterInfo& r = m->CurrentRegister;
  // The contents are restored before SetCurrentStep marks the finished steps and opens the current
  // one.
  for (RegisterStepView* s : _steps)
    if (s) s->RestoreStep(r);
  // The stored number is brought into range: a registration with an id but step 0 opens step 1,
  // and a number above the count opens the last step.
  SetCurrentStep(static_cast<RegisterStep>(std::clamp(r.current_step, 1, REGISTER_STEP_COUNT)));
  if (!m->VehicleSpecificationVersion && r.version_id != 0) {
    auto self = handleAs<VehicleRegisterView>();
    m->GetSpecificationForAR(
        [self](const std::string& message) {
          if (VehicleRegisterView* v = self.Get()) AndroidUtils::ShowToastMessage(v->runtime(), message);
        },
        nullptr);
  }
  // A registration that has not passed the price step stays on the device.
  if (r.current_step > StepNumber(RegisterStep::PriceSimulation)) controller()->RestartSaveRegister(false);
  RebuildLayouts();
  if (_context.navigator) _context.navigator->SetLoading(false);
}

}  // namespace varko
