/*
 * Runs the registration wizard: opening and closing its steps, the progress shown, the connection
 * check, the ways out and the end of the registration. OnInit gathers the managers and contracts
 * in a context, finds the widgets and wires the buttons. The furthest step reached is
 * `current_step` in the manager's registration; GoToStep raises it but does not lower it, and
 * starts the autosave once a finished step leads past the price step. Server calls answer through
 * callbacks that hold a handle and the number of the opening, and act only while both still hold.
 * A failed connection check or a failed ending is tried again from a named coroutine.
 */
#include "registration/VehicleRegisterView.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/BottomBar.h"
#include "core/ui/InterfaceManager.h"
#include "platform/media/AudioSource.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "registration/RegisterStepView.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

namespace {

const char* const CONNECTION_TASK = "CheckConnectionAgain";
const char* const MEDIA_TASK = "WaitForMediaDownload";
const char* const END_TASK = "EndRegisterAgain";

int Number(RegisterStep s) { return StepNumber(s); }

// The highest `current_step` at which a step's header still opens it.
int HeaderBound(RegisterStep step) {
  // With `current_step` 2 the vehicle header still opens its step; from 3 on a tap on it is
  // ignored. Steps without a bound stay open to taps, though GoToStep still refuses those not
  // reached yet.
  switch (step) {
    case RegisterStep::VehicleInfo:
    case RegisterStep::PriceSimulation: return 2;
    case RegisterStep::AdditionalInfo:
    case RegisterStep::OwnerInfo:
    case RegisterStep::Contract: return 5;
    case RegisterStep::Documents:
    case RegisterStep::Pictures: return 8;
    default: return INT32_MAX;
  }
}

}  // namespace

// --- parts

DatabaseModel::VehicleRegisterInfo& VehicleRegisterView::registration() {
  // Lets callers use the reference without a null test. With no manager, what they write stays in
  // this one shared record.
  static DatabaseModel::VehicleRegisterInfo none;
  return _context.manager ? _context.manager->CurrentRegister : none;
}

RegisterStepView* VehicleRegisterView::Step(RegisterStep step) const {
  const int n = Number(step);
  // Steps count from 1 and slots from 0, so step 1 is `_steps[0]`. A number out of range, like a
  // step the screen does not have, gives null, so callers must test the result.
  return n >= 1 && n <= REGISTER_STEP_COUNT ? _steps[static_cast<size_t>(n - 1)] : nullptr;
}

bool VehicleRegisterView::StepShown(RegisterStep step) const {
  RegisterStepView* s = Step(step);
  return s && s->object().activeSelf();
}

std::string VehicleRegisterView::Translate(const std::string& key) const {
  // Without translations the key itself is shown.
  return _context.translations ? _context.translations->GetValue(key) : key;
}

std::string VehicleRegisterView::PhoneWithoutPrefix(const std::string& phone) const {
  const std::string prefix = "+" + (_context.translations ? _context.translations->GetValueByCountry("ddd") : "");
  std::string shown = phone;
  // Every occurrence of the prefix is removed. If the country's value is 55, "+55119" becomes
  // "119". With no value the prefix is a bare "+", and the size test then leaves the phone as it
  // is.
  for (size_t at = shown.find(prefix); prefix.size() > 1 && at != std::string::npos; at = shown.find(prefix))
    shown.erase(at, prefix.size());
  return shown;
}

bool VehicleRegisterView::IsCurrent(uint64_t opening) const {
  // A request sent under opening 3 is dropped once the screen closes, since closing already moves
  // the count to 4. The second test also drops replies while the screen is hidden.
  return opening == _opening && object().activeInHierarchy();
}

void VehicleRegisterView::FindParts() {
  std::vector<RegisterStepView*> found;
  object().GetComponentsInChildren<RegisterStepView>(found, true);
  for (RegisterStepView* s : found) {
    const int n = Number(s->step());
    if (n < 1 || n > REGISTER_STEP_COUNT) continue;
    // The step states its own number, so the order in the object tree does not matter. If two
    // state the same one, the slot keeps the last found.
    _steps[static_cast<size_t>(n - 1)] = s;
    s->Bind(*this);
  }
  _page = FindChild<ScrollRect>("ScrollView");
  _audioSource = GetComponent<AudioSource>();
  _changeModeButton = FindChildObject("TopBar/ChangeModeButton");
  _showQrCodeButton = FindChildObject("TopBar/ShowQrCodeButton");
  _readQrCodeButton = FindChildObject("TopBar/ReadQrCodeButton");
  _endRegisterWindow = FindChildObject("EndRegisterLoading");
  _progressText = FindChild<Text>("Progress/Text");
  _progressFill = FindChildObject("Progress/Track/Fill");
  _bottomBar = FindChild<BottomBar>("BottomBar");
}

void VehicleRegisterView::WireTopBar() {
  // The listeners hold a handle, not the view, so a click that arrives after the view is gone does
  // nothing.
  auto self = handleAs<VehicleRegisterView>();
  auto on = [this, self](const char* path, void (VehicleRegisterView::*action)()) {
    if (auto* button = FindChild<Button>(path))
      button->onClick.AddListener([self, action] {
        if (VehicleRegisterView* v = self.Get()) (v->*action)();
      });
  };
  on("TopBar/CancelButton", &VehicleRegisterView::Cancel);
  on("TopBar/BackButton", &VehicleRegisterView::Back);
  on("TopBar/ChangeModeButton", &VehicleRegisterView::ChangeMode);
  auto pairing = [self] {
    // The pairing of a client with a staff member comes with its own screens.
    if (VehicleRegisterView* v = self.Get())
      ToastIfNotAvailable(v->runtime(), NotAvailable("VehicleRegisterView::Pairing"));
  };
  if (auto* b = FindChild<Button>("TopBar/ShowQrCodeButton")) b->onClick.AddListener(pairing);
  if (auto* b = FindChild<Button>("TopBar/ReadQrCodeButton")) b->onClick.AddListener(pairing);
  if (auto* ok = FindChild<Button>("EndRegisterLoading/Window/OkButton"))
    ok->onClick.AddListener([self] {
      VehicleRegisterView* v = self.Get();
      if (!v) return;
      if (v->_endRegisterWindow) v->_endRegisterWindow->SetActive(false);
      v->FinishAndLeave(false, true);
    });
}

// Puts the wizard's own listeners on the shared bar, so that leaving through it passes LeaveTo and
// an unsaved registration is not dropped without a question. It needs `_bottomBar`, so FindParts
// has to run first.
void VehicleRegisterView::WireBottomBar() {
  if (!_bottomBar) return;
  auto self = handleAs<VehicleRegisterView>();
  auto rewire = [&](const char* path, std::function<void(BottomBarController&)> action) {
    auto* button = FindChild<Button>(std::string("BottomBar/") + path);
    if (!button) return;
    // Listeners already on the button would otherwise still run beside the new one and skip that
    // question.
    button->onClick.RemoveAllListeners();
    if (!action) return;
    button->onClick.AddListener([self, action] {
      VehicleRegisterView* v = self.Get();
      if (!v || !v->_bottomBar) return;
      // The action may run only after the user has answered, so the bar is looked up again from
      // its handle at that moment.
      auto bar = v->_bottomBar->handleAs<BottomBar>();
      v->LeaveTo([bar, action] {
        if (BottomBar* b = bar.Get()) action(*b->controller());
      });
    });
  };
  rewire("HomeButton", [](BottomBarController& c) { c.OpenHome(); });
  rewire("SearchButton", [](BottomBarController& c) { c.OpenSearch(); });
  rewire("ContactButton", [](BottomBarController& c) { c.Contact(); });
  // The announce button does nothing on the wizard.
  rewire("AnnounceButton", nullptr);
}

void VehicleRegisterView::OnInit() {
  AppManager* a = app();
  _context.manager = a ? a->Manager<VehicleRegisterManager>() : nullptr;
  _context.accounts = a ? a->Get<AccountsContract>() : nullptr;
  _context.translations = localizationManager();
  _context.navigator = interfaceManager();
  _context.controller = controller();
  // The context is filled before this point because FindParts binds the steps to this view, and
  // the wiring comes last because it uses what FindParts found.
  controller()->Init(this);
  FindParts();
  WireTopBar();
  WireBottomBar();
}

// --- the step machine

void VehicleRegisterView::HeaderTapped(RegisterStep step) {
  if (registration().current_step > HeaderBound(step)) return;
  // AnyStep makes GoToStep find the open step itself, which also lets a tap on an open header
  // close it.
  GoToStep(RegisterStep::AnyStep, step, false);
}

// With NoStep nothing is closed, with AnyStep all steps are, and with a definite step only that
// one is, marked ok if it was finished.
void VehicleRegisterView::GoToStep(RegisterStep currentStep, RegisterStep newStep, bool finishedCurrentStep) {
  DatabaseModel::VehicleRegisterInfo& r = registration();
  RegisterStep open = currentStep;
  if (currentStep == RegisterStep::AnyStep) {
    // A tap on a step not reached yet ends here, before the audio is stopped or anything is
    // closed.
    if (r.current_step < Number(newStep)) return;
    StopAudio();
    // The open step, among 1 to 9: a tap on the open 360 step leaves it open.
    for (int n = 1; n <= 9; ++n)
      if (RegisterStepView* s = Step(static_cast<RegisterStep>(n)); s && s->isOpen()) open = s->step();
    for (RegisterStepView* s : _steps)
      if (s) s->SetOpen(false);
  } else if (RegisterStepView* s = Step(currentStep)) {
    if (finishedCurrentStep) s->ShowOk(true);
    s->SetOpen(false);
  }
  // When the tapped step was the open one it has just been closed and is not opened again, so the
  // header works as a toggle.
  if (newStep != open) {
    if (RegisterStepView* s = Step(newStep)) {
      s->SetOpen(true);
      s->HideError();
      s->OnStepOpened(currentStep == RegisterStep::AnyStep);
    }
  }
  // Only ever raised: opening step 2 with `current_step` 5 leaves it at 5, so looking back loses
  // no progress.
  if (r.current_step < Number(newStep)) r.current_step = Number(newStep);
  RebuildLayouts();
  // Looking at a step changes no data; only finishing one goes on to the save and its message.
  if (!finishedCurrentStep) return;
  if (_context.navigator) _context.navigator->SetLoading(false);
  // Nothing goes to the server before the price step is done.
  if (Number(newStep) > Number(RegisterStep::PriceSimulation)) {
    controller()->RestartSaveRegister(false);
    AndroidUtils::ShowToastMessage(runtime(), Translate("info-saved-message"));
  }
}

// Rebuilds the marks of a restored registration and then opens its step. The tests add up: for
// step 5 the first three hold and mark the vehicle, price, additional and owner steps.
void VehicleRegisterView::SetCurrentStep(RegisterStep currentStep) {
  const int step = Number(currentStep);
  DatabaseModel::VehicleRegisterInfo& r = registration();
  auto ok = [this](RegisterStep s) {
    if (RegisterStepView* v = Step(s)) v->ShowOk(true);
  };
  if (step > 2) {
    ok(RegisterStep::VehicleInfo);
    ok(RegisterStep::PriceSimulation);
  }
  if (step > 3) ok(RegisterStep::AdditionalInfo);
  if (step > 4) ok(RegisterStep::OwnerInfo);
  if (step > 5) {
    ok(RegisterStep::Contract);
    // ResetAll cleared both flags, so they are derived again from the saved file names.
    _context.cnhUploaded = !r.cnh_filename.empty();
    _context.crlvUploaded = !r.crlv_filename.empty();
  }
  if (step > 6) {
    ok(RegisterStep::Documents);
    if (_context.manager) _context.manager->ReUploadVehicleMainPictures();
    // Applies at step 7 only. An exterior count of 5 or an interior count of 3 goes back to 0,
    // while 8 and 5 stay, the same limits at which CameraReturned takes a set as complete.
    if (step == 7) {
      // An incomplete exterior or interior set is taken again from its first picture.
      if (r.current_exterior_picture > 0 && r.current_exterior_picture <= 7) r.current_exterior_picture = 0;
      if (r.current_interior_picture > 0 && r.current_interior_picture <= 4) r.current_interior_picture = 0;
    }
  }
  if (step > 7) {
    ok(RegisterStep::Pictures);
    controller()->CheckUploadedImages();
  }
  if (step > 8) ok(RegisterStep::Flaws);
  if (step > 9) {
    ok(RegisterStep::PanoramicInterior);
    if (_context.manager) {
      // Brings back the count that ResetAll set to 0.
      _context.manager->uploaded360ImagesCount = r.current_photo_360_exterior;
      _context.manager->GetArPicturesInfo();
    }
  }
  // Passed as not finished, so restoring shows no "saved" message and starts no autosave here;
  // UpdateRegisterFields decides on the autosave afterwards.
  GoToStep(RegisterStep::NoStep, currentStep, false);
}

void VehicleRegisterView::ShowPanoramicInteriorStep(bool show) {
  if (RegisterStepView* s = Step(RegisterStep::PanoramicInterior)) s->object().SetActive(show);
  // The numbers in the headers depend on which steps are active, so hiding or showing one needs a
  // recount.
  RebuildLayouts();
}

void VehicleRegisterView::ShowExterior360Step(bool show) {
  if (RegisterStepView* s = Step(RegisterStep::Pictures360)) s->object().SetActive(show);
  RebuildLayouts();
}

void VehicleRegisterView::RebuildLayouts() { UpdateProgress(); }

void VehicleRegisterView::UpdateProgress() {
  // The header of every shown step carries its number; the bar on top the share reached.
  const int reached = registration().current_step;
  // With eight steps shown, `current_step` 4 and the first three done, the text gives 4 of 8 and
  // the bar is filled to 3/8, or 0.375. Hidden steps are skipped, so the numbers in the headers
  // have no gaps.
  int shown = 0;
  int done = 0;
  for (RegisterStepView* s : _steps) {
    if (!s || !s->object().activeSelf()) continue;
    ++shown;
    s->ShowProgress(shown, Number(s->step()) <= reached);
    // The furthest step is not below `reached`, so only its ok mark makes it count as done.
    if (Number(s->step()) < reached || s->okShown()) ++done;
  }
  // Kept between 1 and the number shown: with eight steps visible, a `current_step` of 10 reads as
  // 8, and 0 reads as 1.
  const int at = std::min(std::max(reached, 1), std::max(shown, 1));
  if (_progressText)
    _progressText->SetPlainText(Translate("step") + " " + std::to_string(at) + " " + Translate("of") + " " +
                                std::to_string(shown));
  if (_progressFill && shown > 0) {
    RectTransform& fill = _progressFill->rect();
    fill.anchorMax.x = static_cast<float>(std::min(done, shown)) / static_cast<float>(shown);
  }
}

void VehicleRegisterView::ScrollToStep(RegisterStep step) {
  // The latest request wins; an earlier scroll still waiting for its frame is dropped.
  StopCoroutine("ScrollToStep");
  StartCoroutine("ScrollToStep", ScrollWhenLaidOut(step));
}

Task VehicleRegisterView::ScrollWhenLaidOut(RegisterStep step) {
  // A step opened in this frame has its new place only after the layout has run, so the rectangles
  // are read at the end of the frame.
  co_await WaitForEndOfFrame();
  RegisterStepView* s = Step(step);
  Object* content = _page ? _page->content() : nullptr;
  if (!s || !content) co_return;
  Object* viewport = content->parent();
  const float range = content->rect().screenRect.height - (viewport ? viewport->rect().screenRect.height : 0);
  // Content that fits the viewport has nothing to scroll, and a range of 0 would divide by zero
  // below.
  if (range <= 0) co_return;
  // Position 1 is the top and 0 the bottom. With content 2000 high in a viewport of 800 the range
  // is 1200; a step 608 below the top gives an offset of 600, leaving 8 above it, and a position
  // of 0.5.
  const float offset = std::clamp(s->object().rect().screenRect.y - content->rect().screenRect.y - 8, 0.0f, range);
  _page->SetVerticalNormalizedPosition(1 - offset / range);
}

// --- the connection check

void VehicleRegisterView::CheckConnection(std::function<void()> onResponse, bool callLoading, int timesCalled) {
  // Raised before the request, since the autosave ends its cycle while it is set. A good answer
  // lowers it; a failure leaves it raised through the retries.
  _context.waitingForConnection = true;
  if (callLoading && _context.navigator) _context.navigator->SetLoading(true, "verifying-data");
  if (!_context.manager) return;
  auto self = handleAs<VehicleRegisterView>();
  const uint64_t asked = _opening;
  _context.manager->checkConnection(
      [self, asked, onResponse] {
        VehicleRegisterView* v = self.Get();
        if (!v || !v->IsCurrent(asked)) return;
        if (v->_context.navigator) {
          v->_context.navigator->SetLoading(false);
          v->_context.navigator->DestroyConnectionError();
        }
        v->_context.waitingForConnection = false;
        // Runs last, when the loading and the error are already gone, because the response may
        // rebuild the screen.
        if (onResponse) onResponse();
      },
      [self, asked, onResponse, callLoading, timesCalled](const std::string&) {
        VehicleRegisterView* v = self.Get();
        if (v && v->IsCurrent(asked)) v->ConnectionFailed(onResponse, callLoading, timesCalled);
      });
}

void VehicleRegisterView::ConnectionFailed(std::function<void()> onResponse, bool callLoading, int timesCalled) {
  // A check that shows the loading and fails at count 1 is sent again with 2, and a second failure
  // goes on to the error. A check without the loading gets no immediate retry.
  if (callLoading && timesCalled < 2) {
    CheckConnection(std::move(onResponse), callLoading, timesCalled + 1);
    return;
  }
  if (_context.navigator) _context.navigator->ShowConnectionError();
  StopCoroutine(CONNECTION_TASK);
  // The response is not passed on: from here the recovery ends in ConnectionBack instead.
  StartCoroutine(CONNECTION_TASK, RecheckConnection());
}

Task VehicleRegisterView::RecheckConnection() {
  if (_context.navigator) _context.navigator->SetLoading(false);
  co_await WaitForSeconds(CONNECTION_RETRY_SECONDS);
  if (!_context.manager) co_return;
  // Raised again because a ResetAll during the wait may have lowered it.
  _context.waitingForConnection = true;
  auto self = handleAs<VehicleRegisterView>();
  const uint64_t asked = _opening;
  _context.manager->checkConnection(
      [self, asked] {
        if (VehicleRegisterView* v = self.Get(); v && v->IsCurrent(asked)) v->ConnectionBack();
      },
      [self, asked](const std::string&) {
        VehicleRegisterView* v = self.Get();
        if (!v || !v->IsCurrent(asked)) return;
        v->StopCoroutine(CONNECTION_TASK);
        // Each failure starts a new round, so the checks go on every CONNECTION_RETRY_SECONDS
        // until one succeeds, the opening ends or the coroutine is stopped.
        v->StartCoroutine(CONNECTION_TASK, v->RecheckConnection());
      });
}

void VehicleRegisterView::ConnectionBack() {
  // The action that was asked for is not repeated: the registration kept in memory is saved, and
  // the screen shown again from it.
  auto reopen = [this] {
    _context.waitingForConnection = false;
    if (_context.navigator) _context.navigator->DestroyConnectionError();
    Initialize(false);
  };
  const DatabaseModel::VehicleRegisterInfo& r = registration();
  // A registration with no id that is still at the price step or before it was not sent to the
  // server, so there is nothing to save and the screen just reopens.
  const bool onServer = r.id != 0 || r.current_step > Number(RegisterStep::PriceSimulation);
  if (!_context.manager || !onServer) {
    reopen();
    return;
  }
  auto self = handleAs<VehicleRegisterView>();
  const uint64_t asked = _opening;
  _context.manager->SaveVehicleRegisterInfo(
      [self, asked](bool saved) {
        VehicleRegisterView* v = self.Get();
        if (!v || !v->IsCurrent(asked)) return;
        if (saved) {
          // Lowered only once the save has succeeded, so the autosave does not run beside this
          // one.
          v->_context.waitingForConnection = false;
          if (v->_context.navigator) v->_context.navigator->DestroyConnectionError();
          v->Initialize(false);
          return;
        }
        // The server answers but could not take the save: it is tried again with the next check.
        v->StartCoroutine(CONNECTION_TASK, v->RecheckConnection());
      },
      [self, asked](const std::string& message) {
        VehicleRegisterView* v = self.Get();
        if (!v || !v->IsCurrent(asked)) return;
        // These two exact texts mean that the registration is over, so it is dropped with a reset
        // instead of being saved again. Any other message leads to another check.
        if (message == "finished" || message == "deleted") {
          v->_context.waitingForConnection = false;
          if (v->_context.navigator) v->_context.navigator->DestroyConnectionError();
          AndroidUtils::ShowToastMessage(v->runtime(), v->Translate(message == "finished"
                                                                         ? "register-finished-device-message"
                                                                         : "register-canceled-device-message"));
          v->FinishAndLeave(true, false);
          return;
        }
        v->StartCoroutine(CONNECTION_TASK, v->RecheckConnection());
      });
}

// --- leaving

void VehicleRegisterView::FinishAndLeave(bool reset, bool goToRate) {
  // Ends the waiting rechecks and end retries first, so that none of them acts on the wizard after
  // it is left.
  StopAllCoroutines();
  // The pictures and the 360 data are removed only when a user is signed in.
  if (_context.manager && _context.accounts && _context.accounts->HasUser()) {
    _context.manager->DeleteAllPictures();
    _context.manager->ClearArPicturesInfo();
  }
  ResetAll(reset);
  if (_context.navigator) _context.navigator->SetLoading(false);
  if (_context.manager) _context.manager->ClearMedias();
  if (_context.navigator) _context.navigator->SetInterface(goToRate ? "ExperienceRate" : "Home", false, true);
}

// Unlike FinishAndLeave it resets nothing and deletes no pictures, so the registration can be
// taken up again.
void VehicleRegisterView::StopAndGoHome() {
  StopAllCoroutines();
  controller()->StopSaveRegister(false);
  if (_context.manager) _context.manager->ClearMedias();
  if (_context.navigator) _context.navigator->SetInterface("Home", false, true);
}

void VehicleRegisterView::LeaveTo(const std::function<void()>& leave) {
  // Past the price step the autosave has the registration, so leaving needs no question. Before
  // that the action is handed to the confirmation, which warns that it will not be saved.
  if (registration().current_step > Number(RegisterStep::PriceSimulation)) {
    leave();
    return;
  }
  if (_context.navigator) _context.navigator->ShowConfirm("wont-save-register-question", leave);
}

void VehicleRegisterView::Back() {
  auto self = handleAs<VehicleRegisterView>();
  LeaveTo([self] {
    if (VehicleRegisterView* v = self.Get()) v->StopAndGoHome();
  });
}

void VehicleRegisterView::Cancel() {
  if (!_context.navigator) return;
  auto self = handleAs<VehicleRegisterView>();
  _context.navigator->ShowConfirm("message-delete-all", [self] {
    VehicleRegisterView* v = self.Get();
    if (!v) return;
    // Before the additional info step there is nothing on the server to delete, so dropping the
    // local registration is enough.
    if (v->registration().current_step < Number(RegisterStep::AdditionalInfo) || !v->_context.manager) {
      v->FinishAndLeave(true, false);
      return;
    }
    // Stopped before the deletion is sent, or the autosave could save the registration again while
    // it is being deleted.
    v->controller()->StopSaveRegister(false);
    if (v->_context.navigator) v->_context.navigator->SetLoading(true);
    const uint64_t asked = v->_opening;
    v->_context.manager->DeleteRegister([self, asked](bool deleted) {
      VehicleRegisterView* w = self.Get();
      if (!w || !w->IsCurrent(asked)) return;
      if (deleted) {
        w->FinishAndLeave(true, false);
        return;
      }
      // Not deleted on the server: the registration and its pictures stay, and so does the user.
      if (w->_context.navigator) w->_context.navigator->SetLoading(false);
      AndroidUtils::ShowToastMessage(w->runtime(), w->Translate("connection-error"));
      // The autosave was stopped for the deletion, and the registration goes on, so it has to run
      // again.
      w->controller()->RestartSaveRegister(false);
    });
  });
}

void VehicleRegisterView::ChangeMode() {
  if (!_context.accounts || !_context.navigator) return;
  const DatabaseModel::UserMode mode = _context.accounts->CurrentUserMode();
  // Studio is offered the outdoor mode and Normal the studio mode; any other mode has no question,
  // and the button then does nothing.
  const char* question = mode == DatabaseModel::UserMode::Studio   ? "message-outdoor-mode"
                         : mode == DatabaseModel::UserMode::Normal ? "message-studio-mode"
                                                                   : nullptr;
  if (!question) return;
  auto self = handleAs<VehicleRegisterView>();
  _context.navigator->ShowConfirm(question, [self] {
    // Switching the account's mode comes with the account's own mode call.
    if (VehicleRegisterView* v = self.Get())
      ToastIfNotAvailable(v->runtime(), NotAvailable("AccountsContract::ChangeMode"));
  });
}

void VehicleRegisterView::SetSpecialButtons() {
  const DatabaseModel::User* user = _context.accounts ? _context.accounts->SignedInUser() : nullptr;
  const bool signedIn = _context.accounts && _context.accounts->HasUser();
  const bool staff = user && user->usuario_varko;
  const bool changesMode = signedIn && _context.accounts->UserChangesAppMode();
  if (_changeModeButton) _changeModeButton->SetActive(changesMode);
  // The two conditions are exact opposites, so one of the QR buttons is shown at a time: reading
  // for signed-in staff, showing for everyone else, including users who are not signed in.
  if (_showQrCodeButton) _showQrCodeButton->SetActive(!signedIn || !staff);
  if (_readQrCodeButton) _readQrCodeButton->SetActive(signedIn && staff);
}

// --- the end of the registration

void VehicleRegisterView::EndRegister() {
  // Also the entry for each retry, so the opening number is read afresh every time.
  if (!_context.manager) return;
  if (_context.navigator) _context.navigator->SetLoading(true, "ending");
  auto self = handleAs<VehicleRegisterView>();
  const uint64_t asked = _opening;
  _context.manager->SetRegisterFinished([self, asked](bool success) {
    if (VehicleRegisterView* v = self.Get(); v && v->IsCurrent(asked)) v->EndAnswered(success);
  });
}

void VehicleRegisterView::EndAnswered(bool success) {
  if (success) {
    // A later failure then starts again from the first wait, not from the one reached here.
    _endBackoff.Reset();
    // The registration is finished, so no further save may follow. The user leaves through the
    // button of the window shown below.
    controller()->StopSaveRegister(false);
    if (_context.navigator) _context.navigator->SetLoading(false);
    PlayAudio(static_cast<int>(VehicleRegisterManager::VehicleRegisterAudio::CadastroFinalizado));
    if (_endRegisterWindow) _endRegisterWindow->SetActive(true);
    return;
  }
  AndroidUtils::ShowToastMessage(runtime(), Translate("finish-register-error"));
  // Keeps one retry pending at most; its wait comes from the backoff, which moves on with each
  // failure.
  StopCoroutine(END_TASK);
  StartCoroutine(END_TASK, EndRegisterAgain(_endBackoff.Next()));
}

Task VehicleRegisterView::EndRegisterAgain(double wait) {
  co_await WaitForSeconds(wait);
  EndRegister();
}

// --- audio

void VehicleRegisterView::PlayAudio(int audioToPlay) {
  if (!_audioSource || !_context.manager || !_context.manager->audioClips) return;
  const auto& clips = *_context.manager->audioClips;
  // An index without a clip is ignored and leaves what is playing untouched.
  if (audioToPlay < 0 || static_cast<size_t>(audioToPlay) >= clips.size()) return;
  // Asking for the clip that is playing lets it run on instead of starting over; once it has
  // ended, the same request plays it again.
  if (_audioSource->isPlaying() && _playingClip == audioToPlay) return;
  _audioSource->Stop();
  _playingClip = audioToPlay;
  _audioSource->Play(clips[static_cast<size_t>(audioToPlay)]);
}

void VehicleRegisterView::StopAudio() {
  // `_playingClip` keeps its value, which does no harm because PlayAudio also asks whether
  // something is playing.
  if (_audioSource && _audioSource->isPlaying()) _audioSource->Stop();
}

// --- what the pictures steps show (their contents come with those steps)

void VehicleRegisterView::UpdateUploadedImages(int exteriorToUpload, int interiorToUpload, int extrasToUpload,
                                               int flawsToUpload, bool showNetworkError) {
  // Only a slow network leaves a trace, as one sum: 2 exterior pictures and 1 extra are logged as
  // 3.
  if (showNetworkError)
    Log::Info("VehicleRegisterView: pictures waiting " + std::to_string(exteriorToUpload + interiorToUpload +
                                                                        extrasToUpload + flawsToUpload) +
              ", the network is slow");
}

void VehicleRegisterView::UpdateVehicleUploaded360ImagesText(bool showNetworkError) {
  if (showNetworkError) Log::Info("VehicleRegisterView: 360 pictures waiting, the network is slow");
}

}  // namespace varko
