/*
 * Keeps a registration saved and its picture uploads moving while the wizard is open, and fetches
 * the wizard's catalogue lists. Three named tasks do the periodic work: one autosave loop, and two
 * watchdogs whose task waits a second, compares upload progress with the last reading and calls
 * its check again. When nothing is left to upload, a watchdog hands over to the autosave by
 * restarting it. Init has to come first, as the managers and the screen used throughout are set
 * there. The look-ups share one path: post, sort out failures, parse the record, adjust the list
 * and answer the callback.
 */
#include "registration/VehicleRegisterController.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/net/AwsUploadManager.h"
#include "core/net/Database.h"
#include "core/net/Reply.h"
#include "core/net/ServerReply.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "registration/VehicleRegisterManager.h"
#include "registration/VehicleRegisterScreen.h"

namespace varko {

namespace {

// StartCoroutine and StopCoroutine find a task by these names, so both calls for a task must use
// the same constant.
const char* const SAVE_TASK = "SaveRegisterInfo";
const char* const UPLOADS_TASK = "CheckUploadedImagesCo";
const char* const UPLOADS_360_TASK = "CheckUploaded360Co";

using DatabaseModel::SearchCategory;
using Kind = ServerReply::Kind;

}  // namespace

// Call this before the autosave starts: it clears the running flag without stopping a task, and
// StopSaveRegister skips its StopCoroutine when that flag is false. Without an app the managers
// stay as they were, null at first, and the methods below test for that.
void VehicleRegisterController::Init(VehicleRegisterScreen* vehicleRegisterView) {
  _vehicleRegisterView = vehicleRegisterView;
  if (AppManager* a = app()) {
    _vehicleRegisterManager = a->Manager<VehicleRegisterManager>();
    _localizationManager = a->GetLocalizationManager();
    _accountManager = a->Get<AccountsContract>();
  }
  _saveRegisterRunning = false;
  _endingRegister = false;
}

void VehicleRegisterController::OnDisable() {
  // The tasks end with the screen's object; the next opening starts them again.
  _saveRegisterRunning = false;
  // The stall counters are left alone here. A count of 5 therefore goes on to 6 if the first
  // comparison after reopening still finds no progress, and drops to 0 if it finds some.
  _checkUploadedImagesRunning = false;
  _checkUploaded360Running = false;
}

// --- the autosave

void VehicleRegisterController::StopSaveRegister(bool endingRegister) {
  // The flag guards the stop, so calling this with no autosave running just records endingRegister
  // for the next start.
  if (_saveRegisterRunning) StopCoroutine(SAVE_TASK);
  _saveRegisterRunning = false;
  _endingRegister = endingRegister;
}

// Stopping first keeps a single autosave alive and makes the new one save at once instead of
// finishing the old 10 s wait. On an inactive object the old task is still stopped but no new one
// starts, and SavingRegister() then reports false.
void VehicleRegisterController::RestartSaveRegister(bool endingRegister) {
  StopSaveRegister(endingRegister);
  if (!object().activeInHierarchy()) return;
  _saveRegisterRunning = true;
  StartCoroutine(SAVE_TASK, SaveRegisterInfo(_endingRegister));
}

Task VehicleRegisterController::SaveRegisterInfo(bool endingRegister) {
  // A pass sends the registration, waits 10 s, and begins the next pass unless the screen waits
  // for the connection (then the autosave ends until it is restarted).
  for (bool first = true;; first = false) {
    // The loading notice belongs to the first pass of an ending run; later passes of the same run
    // save without raising it again.
    if (first && endingRegister)
      if (InterfaceManager* nav = interfaceManager()) nav->SetLoading(true, "finishing-register", false);
    if (_vehicleRegisterView) _vehicleRegisterView->RebuildLayouts();
    SendSave();
    // The wait does not depend on the save's callbacks, so the 10 s count from the sending and a
    // slow reply does not hold back the next pass.
    co_await WaitForSeconds(SAVE_INTERVAL_SECONDS);
    if (_vehicleRegisterView && _vehicleRegisterView->waitingForConnection()) {
      // The task ends itself here, so it must clear its own flag; otherwise SavingRegister() would
      // go on reporting a running autosave.
      _saveRegisterRunning = false;
      co_return;
    }
  }
}

void VehicleRegisterController::SendSave() {
  if (!_vehicleRegisterManager) return;
  // The reply may come after the screen is gone. The callbacks hold a handle instead of a bare
  // pointer and give up when it no longer resolves.
  auto self = handleAs<VehicleRegisterController>();
  _vehicleRegisterManager->SaveVehicleRegisterInfo(
      [self](bool ok) {
        VehicleRegisterController* c = self.Get();
        if (!c) return;
        if (ok) {
          Log::Info("Register info updated");
        } else {
          Log::Info("Error during register info update");
          AndroidUtils::ShowToastMessage(c->runtime(), c->Translate("failed-info-update-error"));
        }
        if (c->_vehicleRegisterView) c->_vehicleRegisterView->RebuildLayouts();
      },
      [self](const std::string& message) {
        VehicleRegisterController* c = self.Get();
        if (!c) return;
        Log::Info("Save register error: " + message);
        VehicleRegisterScreen* screen = c->_vehicleRegisterView;
        // These two messages mean the registration can no longer be edited here, so they are not
        // treated as a failed save to be tried again. The autosave is stopped before the screen
        // leaves, which keeps another pass from sending the closed registration.
        if (message == "finished" || message == "deleted") {
          AndroidUtils::ShowToastMessage(c->runtime(), c->Translate(message == "finished"
                                                                         ? "register-finished-device-message"
                                                                         : "register-canceled-device-message"));
          c->StopSaveRegister(false);
          if (screen) screen->FinishAndLeave(true, false);
          return;
        }
        // While the screen already waits for the connection, a failed save is expected and the
        // toast is left out; the log line above is still written.
        if (screen && screen->waitingForConnection()) return;
        AndroidUtils::ShowToastMessage(c->runtime(), c->Translate("failed-info-update-error"));
      });
}

// --- the picture-upload watchdog

bool VehicleRegisterController::AllVehicleImagesUploaded() const {
  // With no manager there is nothing to wait for, so the answer is true.
  if (!_vehicleRegisterManager) return true;
  using T = VehicleRegisterImageType;
  for (T type : {T::EXTERIOR, T::INTERIOR, T::EXTRAS, T::FLAWS})
    if (_vehicleRegisterManager->GetNumberOfNotUploadedImages(type) > 0) return false;
  return true;
}

int64_t VehicleRegisterController::UploadBytesSent() const {
  AppManager* a = app();
  AwsUploadManager* uploads = a ? a->GetAwsUploadManager() : nullptr;
  // Without an upload manager the reading is a constant 0, which the watchdogs see as no progress.
  return uploads ? uploads->CurrentUploadBytesSent() : 0;
}

// One round of the picture watchdog: count what is waiting, cancel a stalled upload, show the
// counts, take a new baseline and either schedule the next round or finish. Calling it while a
// round is pending is fine, since the pending task is replaced.
void VehicleRegisterController::CheckUploadedImages() {
  if (!_vehicleRegisterManager) return;
  using T = VehicleRegisterImageType;
  const int exterior = _vehicleRegisterManager->GetNumberOfNotUploadedImages(T::EXTERIOR);
  const int interior = _vehicleRegisterManager->GetNumberOfNotUploadedImages(T::INTERIOR);
  const int extras = _vehicleRegisterManager->GetNumberOfNotUploadedImages(T::EXTRAS);
  const int flaws = _vehicleRegisterManager->GetNumberOfNotUploadedImages(T::FLAWS);
  bool showNetworkError = _vehicleRegisterManager->ShowsBadNetworkWarning();
  // The comparison is strict: with STALLED_CHECKS at 11, a count of 11 passes and the 12th idle
  // check in a row cancels. At one check a second that is the 12 s in the log. The count goes back
  // to 0 so the queued upload gets a full period of its own.
  if (_currentUploadTime > STALLED_CHECKS) {
    Log::Info("VehicleRegisterController: an upload sent nothing for 12 s; it is cancelled and queued again");
    _vehicleRegisterManager->CancelCurrentUpload(true);
    _currentUploadTime = 0;
    showNetworkError = true;
  }
  if (_vehicleRegisterView) _vehicleRegisterView->UpdateUploadedImages(exterior, interior, extras, flaws, showNetworkError);
  // The baseline is read after a possible cancel, so the next round compares against the state the
  // cancel left behind.
  currentUploadName = _vehicleRegisterManager->currentUploadName;
  _currentUploadBytes = UploadBytesSent();
  const bool waiting = exterior > 0 || interior > 0 || extras > 0 || flaws > 0;
  if (waiting) {
    // The autosave goes on while pictures wait: the registration on the server stays current.
    if (_checkUploadedImagesRunning) StopCoroutine(UPLOADS_TASK);
    if (!object().activeInHierarchy()) return;
    _checkUploadedImagesRunning = true;
    StartCoroutine(UPLOADS_TASK, CheckUploadedImagesCo());
    return;
  }
  _checkUploadedImagesRunning = false;
  // Nothing is waiting, so the count is cleared and the next batch of pictures does not inherit
  // idle checks from this one.
  _currentUploadTime = 0;
  // The last picture has landed: the galleries that name them reach the server at once.
  if (_vehicleRegisterView && !_vehicleRegisterView->waitingForConnection()) RestartSaveRegister(false);
}

Task VehicleRegisterController::CheckUploadedImagesCo() {
  co_await WaitForSeconds(CHECK_INTERVAL_SECONDS);
  if (!_vehicleRegisterManager) co_return;
  // Progress is a new upload or a byte more of the same one; a slow upload is not a stalled one.
  const bool sameUpload = currentUploadName == _vehicleRegisterManager->currentUploadName &&
                          _vehicleRegisterManager->isUploading;
  // Both the name and the byte count must be unchanged, with an upload in progress, for a check to
  // count as idle. If picture A stands at 500 bytes twice running, the count rises by one; 501
  // bytes, picture B or no upload at all sets it to 0.
  if (sameUpload && UploadBytesSent() == _currentUploadBytes) ++_currentUploadTime;
  else _currentUploadTime = 0;
  // Cleared before the call because CheckUploadedImages stops a task whose flag is set, and here
  // that would be the very task making the call.
  _checkUploadedImagesRunning = false;
  CheckUploadedImages();
}

// --- the 360 watchdog

void VehicleRegisterController::UploadARPictures() {
  if (_vehicleRegisterManager) _vehicleRegisterManager->UploadARPictures(nullptr);
  CheckUploaded360();
}

// The 360 counterpart of CheckUploadedImages. It compares the number of landed pictures with a
// target, where the other one counts pictures still waiting.
void VehicleRegisterController::CheckUploaded360() {
  if (!_vehicleRegisterManager) return;
  bool showNetworkError = false;
  if (_current360UploadTime > STALLED_CHECKS) {
    Log::Info("VehicleRegisterController: no 360 picture landed for 12 s; the upload is cancelled and queued again");
    _vehicleRegisterManager->CancelCurrent360Upload(true);
    _current360UploadTime = 0;
    showNetworkError = true;
  }
  if (_vehicleRegisterView) _vehicleRegisterView->UpdateVehicleUploaded360ImagesText(showNetworkError);
  uploaded360Count = _vehicleRegisterManager->uploaded360ImagesCount;
  const bool studio = _accountManager && _accountManager->CurrentUserMode() == DatabaseModel::UserMode::Studio;
  // The target depends on the user mode at each round; without an account manager the ordinary
  // number applies.
  const int wanted = studio ? VehicleRegisterManager::NUMBER_OF_360_STUDIO_PICTURES
                            : VehicleRegisterManager::NUMBER_OF_360_PICTURES;
  if (uploaded360Count < wanted) {
    if (_checkUploaded360Running) StopCoroutine(UPLOADS_360_TASK);
    if (!object().activeInHierarchy()) return;
    _checkUploaded360Running = true;
    StartCoroutine(UPLOADS_360_TASK, CheckUploaded360Co());
    return;
  }
  _checkUploaded360Running = false;
  // The full set has landed, so the registration is saved at once and the counters are cleared for
  // a later 360 upload.
  RestartSaveRegister(false);
  _current360UploadTime = 0;
  uploaded360Count = 0;
}

Task VehicleRegisterController::CheckUploaded360Co() {
  co_await WaitForSeconds(CHECK_INTERVAL_SECONDS);
  if (!_vehicleRegisterManager) co_return;
  // Idle means that no further picture landed and no byte was sent. A large picture that is still
  // sending keeps the count at 0 although the number of landed pictures stands still.
  if (uploaded360Count == _vehicleRegisterManager->uploaded360ImagesCount && UploadBytesSent() == _currentUploadBytes)
    ++_current360UploadTime;
  else
    _current360UploadTime = 0;
  _currentUploadBytes = UploadBytesSent();
  // As in the picture watchdog, the flag is cleared first so that CheckUploaded360 does not stop
  // the task it is called from.
  _checkUploaded360Running = false;
  CheckUploaded360();
}

// --- catalogue look-ups

void VehicleRegisterController::Lookup(const std::string& endpoint, const SqlParameters& fields,
                                       std::function<void(const std::string&)> handler) {
  // The handlers below capture this directly, which relies on the request being bound to this
  // controller through the first argument.
  Database::Post(*this, endpoint, fields, [handler = std::move(handler)](const Reply& reply) { handler(reply.text); });
}

// Callers must return when this is true, even with no onError given: the failure is then dropped
// silently and onResponse is not called.
bool VehicleRegisterController::TransportFailed(const std::string& reply, const OnError& onError) const {
  const Kind kind = ServerReply::Classify(reply);
  if (!ServerReply::IsFailure(kind)) return false;
  if (onError)
    onError(ServerReply::IsConnectionError(kind) ? ContentManager::GetStandardConnectionErrorMessage(runtime())
                                                 : ContentManager::GetStandardServerErrorMessage(runtime()));
  return true;
}

std::string VehicleRegisterController::Translate(const std::string& key) const {
  // Without a localization manager the key itself is shown, so a message is never empty for that
  // reason.
  return _localizationManager ? _localizationManager->GetValue(key) : key;
}

std::string VehicleRegisterController::LanguageField() const {
  if (!_localizationManager) return "pt_br";
  return std::string(LocalizationManager::LanguageName(_localizationManager->CurrentLanguage()));
}

std::string VehicleRegisterController::CountryField() const {
  // Peru is the one country told apart; any other country, or no account manager, gives "BR".
  const bool peru = _accountManager && _accountManager->CurrentCountry() == DatabaseModel::CountryCode::PE;
  return peru ? "PE" : "BR";
}

// Puts a translated name on the first entry with id 1. A list without that id is left unchanged,
// and later entries with the same id keep their names.
void VehicleRegisterController::RenameFirstOther(SearchCategory& list, const std::string& key) const {
  auto other = std::find_if(list.values.begin(), list.values.end(), [](const auto& v) { return v.id == 1; });
  if (other != list.values.end()) other->nome = Translate(key);
}

namespace {

// A list reply: (true, list) when it reads, (false, none) otherwise; a transport failure reaches
// onError when there is one and (false, none) when there is not.
template <class T>
void ReadList(const std::string& reply, const std::function<void(bool, std::optional<T>)>& onResponse,
              const std::function<void(T&)>& adjust = nullptr) {
  if (!onResponse) return;
  auto list = ServerReply::ReadRecord<T>(reply);
  // The adjustment runs before the callback, so the receiver sees the finished list, and it is
  // skipped when the reply could not be read.
  if (list && adjust) adjust(*list);
  onResponse(list.has_value(), list);
}

}  // namespace

// There is no onError here, so a failed transport is reported to onResponse as (false, none), the
// same answer as an unreadable list.
void VehicleRegisterController::getBrands(Action<bool, std::optional<SearchCategory>> onResponse) {
  Lookup("VehicleRegister/getBrands", {{"country", CountryField()}}, [this, onResponse](const std::string& reply) {
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) {
      if (onResponse) onResponse(false, std::nullopt);
      return;
    }
    ReadList<SearchCategory>(reply, onResponse);
  });
}

void VehicleRegisterController::getModels(Action<bool, std::optional<SearchCategory>> onResponse, OnError onError,
                                          int filter_id) {
  Lookup("VehicleRegister/getModels", {{"brand_id", std::to_string(filter_id)}},
         [this, onResponse, onError](const std::string& reply) {
           if (TransportFailed(reply, onError)) return;
           ReadList<SearchCategory>(reply, onResponse,
                                    [this](SearchCategory& list) { RenameFirstOther(list, "other-model"); });
         });
}

void VehicleRegisterController::GetVersions(Action<bool, std::optional<SearchCategory>> onResponse, OnError onError,
                                            int filter_id, const std::string& model_year) {
  Lookup("VehicleRegister/getVersions", {{"model_id", std::to_string(filter_id)}, {"model_year", model_year}},
         [this, onResponse, onError](const std::string& reply) {
           if (TransportFailed(reply, onError)) return;
           ReadList<SearchCategory>(reply, onResponse,
                                    [this](SearchCategory& list) { RenameFirstOther(list, "other-version"); });
         });
}

void VehicleRegisterController::getFuels(Action<bool, std::optional<SearchCategory>> onResponse, OnError onError,
                                         int filter_id) {
  Lookup("VehicleRegister/getFuels", {{"version_id", std::to_string(filter_id)}, {"language", LanguageField()}},
         [this, onResponse, onError](const std::string& reply) {
           if (TransportFailed(reply, onError)) return;
           const bool peru = CountryField() == "PE";
           ReadList<SearchCategory>(reply, onResponse, [peru](SearchCategory& list) {
             // For Peru the entries with ids 5 and 11 are removed before the list is handed on:
             // ids 1, 5, 8, 11 become 1, 8. Other countries get the list as received.
             if (peru) std::erase_if(list.values, [](const auto& v) { return v.id == 5 || v.id == 11; });
           });
         });
}

void VehicleRegisterController::getGearboxes(Action<bool, std::optional<SearchCategory>> onResponse, OnError onError,
                                             int filter_id) {
  Lookup("VehicleRegister/getGearboxes", {{"version_id", std::to_string(filter_id)}, {"language", LanguageField()}},
         [this, onResponse, onError](const std::string& reply) {
           if (!TransportFailed(reply, onError)) ReadList<SearchCategory>(reply, onResponse);
         });
}

void VehicleRegisterController::getMotor(Action<bool, std::optional<std::string>> onResponse, OnError onError,
                                         int filter_id) {
  Lookup("VehicleRegister/getMotor", {{"version_id", std::to_string(filter_id)}},
         [this, onResponse, onError](const std::string& reply) {
           // TransportFailed stands first in the condition so that onError still hears of a
           // failure when onResponse is empty.
           if (TransportFailed(reply, onError) || !onResponse) return;
           if (reply.find("no-dot") != std::string::npos) {
             onResponse(false, std::nullopt);
             return;
           }
           std::string motor = reply;
           // The reply is used as plain text instead of being parsed as a record, so its quotation
           // marks are stripped here: "1.6" in quotes arrives as 1.6.
           std::erase(motor, '"');
           onResponse(true, motor);
         });
}

void VehicleRegisterController::getColorCategory(Action<bool, std::optional<SearchCategory>> onResponse) {
  Lookup("VehicleRegister/getColors", {{"language", LanguageField()}}, [onResponse](const std::string& reply) {
    if (ServerReply::IsFailure(ServerReply::Classify(reply))) {
      if (onResponse) onResponse(false, std::nullopt);
      return;
    }
    ReadList<SearchCategory>(reply, onResponse);
  });
}

void VehicleRegisterController::getCommissions(Action<const DatabaseModel::Commissions&> onResponse, OnError onError) {
  // Without a manager the request goes out with register id 0.
  const int registerId = _vehicleRegisterManager ? _vehicleRegisterManager->CurrentRegister.id : 0;
  Lookup("VehicleRegister/getCommissions", {{"register_id", std::to_string(registerId)}, {"country", CountryField()}},
         [this, onResponse, onError](const std::string& reply) {
           if (TransportFailed(reply, onError)) return;
           auto bands = ServerReply::ReadRecord<DatabaseModel::Commissions>(reply);
           if (bands) {
             if (onResponse) onResponse(*bands);
           } else if (onError) {
             // onResponse has no success flag, so a reply that arrives but cannot be read is
             // reported through onError with the standard server text.
             onError(ContentManager::GetStandardServerErrorMessage(runtime()));
           }
         });
}

void VehicleRegisterController::getCNH(Action<bool, std::optional<DatabaseModel::CNH>> onResponse, OnError onError,
                                       int userId) {
  Lookup("VehicleRegister/getCNH", {{"user_id", std::to_string(userId)}},
         [this, onResponse, onError](const std::string& reply) {
           if (TransportFailed(reply, onError) || !onResponse) return;
           // Finding no record is an ordinary answer, given as (false, none) without trying to
           // parse the reply.
           if (ServerReply::Classify(reply) == Kind::NothingFound) {
             onResponse(false, std::nullopt);
             return;
           }
           ReadList<DatabaseModel::CNH>(reply, onResponse);
         });
}

void VehicleRegisterController::getCRLV(Action<bool, std::optional<DatabaseModel::CRLV>> onResponse, OnError onError,
                                        int userId) {
  Lookup("VehicleRegister/getCRLV", {{"user_id", std::to_string(userId)}},
         [this, onResponse, onError](const std::string& reply) {
           if (!TransportFailed(reply, onError)) ReadList<DatabaseModel::CRLV>(reply, onResponse);
         });
}

}  // namespace varko
