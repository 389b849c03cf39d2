/*
 * Turns registration actions into server requests and their text replies into callbacks, with
 * CurrentRegister as the shared state that most requests read from. Form calls go through Post and
 * whole-record calls through PutJson. A reply is usually tested first for transport failure, which
 * goes to onError, and only then read as a record or a success feedback. Managers are fetched by
 * Init and stay null without an AppManager, so the helpers carry fallbacks. Saving has an order to
 * keep: while a registration has no server id, one creating save is in flight at a time and the
 * others queue in _heldSaves behind it.
 */
#include "registration/VehicleRegisterManager.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/model/JsonMapping.h"
#include "core/net/AwsUploadManager.h"
#include "core/net/Database.h"
#include "core/net/Reply.h"
#include "core/net/DownloadManager.h"
#include "core/net/ServerReply.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"

namespace varko {

namespace {

using Kind = ServerReply::Kind;
using DatabaseModel::RegisterInfoToSend;
using DatabaseModel::SpecificationVersion;
using DatabaseModel::SuccessFeedback;
using DatabaseModel::SuccessFeedbackWithID;
using DatabaseModel::SuccessFeedbackWithUser;
using DatabaseModel::VehicleRegisterInfo;
using DatabaseModel::VehiclesRegisterList;

// The reply of a "nothing or a record" call: nothing found is answered (true, none).
template <class T>
void ReadOptionalRecord(const std::string& reply, const std::function<void(bool, std::optional<T>)>& onResponse) {
  // With no callback there is nobody to answer, so the reply is not even parsed.
  if (!onResponse) return;
  if (ServerReply::Classify(reply) == Kind::NothingFound) {
    onResponse(true, std::nullopt);
    return;
  }
  // Three outcomes reach the caller: (true, record) when it was read, (true, none) for nothing
  // found, and (false, none) when the reply could not be read. Testing the flag alone does not
  // prove that there is a record.
  auto record = ServerReply::ReadRecord<T>(reply);
  onResponse(record.has_value(), record);
}

// Calls whose only answer is done or not: done only when the server's success is true.
bool Succeeded(const std::string& reply) { return ServerReply::IsSuccess(reply); }

// The reply of the gallery, flaws and panorama calls: false for "nothing found" or a refusal.
bool NotRefused(const std::string& reply) {
  // Callers must rule out a transport failure first: a kind not handled below, failures included,
  // falls through to true.
  const Kind kind = ServerReply::Classify(reply);
  if (kind == Kind::NothingFound) return false;
  if (kind == Kind::SuccessFeedback) {
    // Feedback that cannot be read counts as refused, the same as success being false.
    auto feedback = ServerReply::ReadFeedback(reply);
    return feedback && feedback->success;
  }
  return true;
}

}  // namespace

// Can be called again, as it only overwrites the pointers. Without an AppManager it returns early
// and leaves them as they were, which is why the other methods test them before use.
void VehicleRegisterManager::Init() {
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return;
  _awsUploadManager = app->GetAwsUploadManager();
  _downloadManager = app->GetDownloadManager();
  _fileManager = app->GetFileManager();
  _interfaceManager = app->GetInterfaceManager();
  _accountManager = app->Get<AccountsContract>();
  _localizationManager = app->GetLocalizationManager();
  _database = app->GetDatabase();
}

void VehicleRegisterManager::GoToVehicleRegister() {
  // _interfaceManager doubles as the sign that Init has run. It can still be null afterwards,
  // hence the second test before a screen is opened.
  if (!_interfaceManager) Init();
  Log::Info("VehicleRegisterManager: entering the selling flow");
  LoadReferenceImages(true);
  LoadAudios(true);
  LoadStepAudios(true);
  if (!_interfaceManager) return;
  if (_accountManager && _accountManager->HasUser())
    _interfaceManager->SetInterface("PendingVehicleRegister", false, false);
  else
    _interfaceManager->SetInterface("VehicleRegister", false, true);
}

// --- helpers

const DatabaseModel::User* VehicleRegisterManager::User() const {
  // Null when nobody is signed in or there is no account manager; callers substitute an empty
  // value or a default user.
  return _accountManager ? _accountManager->SignedInUser() : nullptr;
}

int VehicleRegisterManager::UserId() const {
  const DatabaseModel::User* user = User();
  // Prefers the id of the signed-in user record, then the id the account manager holds by itself,
  // and gives -1 only when there is no account manager.
  return user ? user->id : (_accountManager ? _accountManager->UserId() : -1);
}

DatabaseModel::CountryCode VehicleRegisterManager::Country() const {
  // Brazil is the fallback without an account manager, so the language and country name derived
  // from this always have a value to start from.
  return _accountManager ? _accountManager->CurrentCountry() : DatabaseModel::CountryCode::BR;
}

std::string VehicleRegisterManager::CountryLanguage() const {
  return std::string(LocalizationManager::LanguageName(LocalizationManager::GetCountryLanguage(Country())));
}

std::string VehicleRegisterManager::InterfaceLanguage() const {
  // Falls back to the country's language, so an envelope can be built even before the localization
  // manager is known.
  if (!_localizationManager) return CountryLanguage();
  return std::string(LocalizationManager::LanguageName(_localizationManager->CurrentLanguage()));
}

std::string VehicleRegisterManager::Connection() const {
  return ContentManager::GetStandardConnectionErrorMessage(runtime());
}

std::string VehicleRegisterManager::ServerError() const {
  return ContentManager::GetStandardServerErrorMessage(runtime());
}

void VehicleRegisterManager::Post(const std::string& endpoint, const SqlParameters& fields, ReplyHandler handler) {
  // The handler is called without a test and must not be empty. It gets only the reply text, so
  // failures too have to be recognised from that text, which TransportFailed does.
  Database::Post(*this, endpoint, fields, [handler = std::move(handler)](const Reply& reply) { handler(reply.text); });
}

void VehicleRegisterManager::PutJson(const std::string& endpoint, const std::string& json, ReplyHandler handler,
                                     double timeoutSeconds) {
  Database* database = Database::Of(runtime());
  // The time-out belongs to the Database object and not to one request, so the present value is
  // remembered before it is changed. A timeoutSeconds of 0 leaves it alone.
  const double usual = database ? database->Timeout() : 0;
  // The time-out applies to the request sent in this step only.
  if (database && timeoutSeconds > 0) database->SetTimeout(timeoutSeconds);
  Database::PutJson(*this, endpoint, json, [handler = std::move(handler)](const Reply& reply) { handler(reply.text); });
  // Put back straight after sending, without waiting for the reply; otherwise a long first-save
  // time-out would carry over to later requests made through the same Database.
  if (database) database->SetTimeout(usual);
}

bool VehicleRegisterManager::TransportFailed(const std::string& reply, const OnError& onError) const {
  // A caller that gets true must stop, because onError has already been told. False only means
  // that an answer arrived: it may still be a refusal, nothing found or unreadable text.
  const Kind kind = ServerReply::Classify(reply);
  if (!ServerReply::IsFailure(kind)) return false;
  if (onError) onError(ServerReply::IsConnectionError(kind) ? Connection() : ServerError());
  return true;
}

// --- reads

void VehicleRegisterManager::getAllActiveRegisters(Action<bool, std::optional<VehiclesRegisterList>> onResponse,
                                                   OnError onError) {
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  Post("VehicleRegister/getAllActiveRegisters", f, [this, onResponse, onError](const std::string& reply) {
    // The transport test stands first on purpose: with the operands swapped, a caller that passes
    // only onError would never hear of a failure.
    if (TransportFailed(reply, onError) || !onResponse) return;
    auto list = ServerReply::ReadRecord<VehiclesRegisterList>(reply);
    onResponse(list.has_value(), list);
  });
}

void VehicleRegisterManager::getRegisterInfo(Action<bool, std::optional<VehicleRegisterInfo>> onResponse,
                                             OnError onError) {
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  Post("VehicleRegister/getRegisterInfo", f, [this, onResponse, onError](const std::string& reply) {
    if (TransportFailed(reply, onError) || !onResponse) return;
    // Nothing found is answered with false here, whereas the look-ups by id answer it with true
    // and no record. GetRegisterInfo relies on this to report whether a registration exists.
    if (ServerReply::Classify(reply) == Kind::NothingFound) {
      onResponse(false, std::nullopt);
      return;
    }
    auto record = ServerReply::ReadRecord<VehicleRegisterInfo>(reply);
    onResponse(record.has_value(), record);
  });
}

void VehicleRegisterManager::getRegisterInfoByID(Action<bool, std::optional<VehicleRegisterInfo>> onResponse,
                                                 OnError onError) {
  SqlParameters f;
  // The id is read when the request is sent, so CurrentRegister must already hold the wanted
  // registration's id.
  f.Add("register_id", std::to_string(CurrentRegister.id));
  Post("VehicleRegister/getRegisterInfoByID", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError)) ReadOptionalRecord<VehicleRegisterInfo>(reply, onResponse);
  });
}

void VehicleRegisterManager::getRegisterInfoByVehicleID(int vehicleId,
                                                        Action<bool, std::optional<VehicleRegisterInfo>> onResponse,
                                                        OnError onError) {
  SqlParameters f;
  f.Add("id", std::to_string(vehicleId));
  Post("VehicleRegister/getRegisterInfoByVehicleID", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError)) ReadOptionalRecord<VehicleRegisterInfo>(reply, onResponse);
  });
}

void VehicleRegisterManager::GetRegisterInfo(Action<bool> onResponse, OnError onError) {
  if (!_accountManager) Init();
  // Without a user the answer is false at once and no request is sent, so onResponse can run
  // before this method returns.
  if (!_accountManager || !_accountManager->HasUser()) {
    if (onResponse) onResponse(false);
    return;
  }
  // Only the existence of a registration is passed on; the record is dropped and CurrentRegister
  // stays unchanged.
  getRegisterInfo([onResponse](bool found, const std::optional<VehicleRegisterInfo>&) {
    if (onResponse) onResponse(found);
  }, onError);
}

ContractAnswer VehicleRegisterManager::GetRegisterInfoByVehicleId(int vehicleId, Action<bool> onResponse,
                                                                  OnError onError) {
  getRegisterInfoByVehicleID(vehicleId, [this, onResponse](bool ok, const std::optional<VehicleRegisterInfo>& record) {
    // The whole of CurrentRegister is replaced, entered data included, but only when a record
    // came. Nothing found arrives as ok without a record: it leaves the current data alone and is
    // reported as false.
    if (ok && record) CurrentRegister = *record;
    if (onResponse) onResponse(ok && record.has_value());
  }, onError);
  // Accepted says only that the request was handed over; the outcome comes through the callbacks.
  return ContractAnswer::Accepted;
}

ContractAnswer VehicleRegisterManager::RedoExterior360(int) {
  return NotAvailable("RegistrationContract::RedoExterior360");
}

ContractAnswer VehicleRegisterManager::RedoPanoramicInterior(int, std::function<void()>) {
  return NotAvailable("RegistrationContract::RedoPanoramicInterior");
}

void VehicleRegisterManager::getVersionSpecification(Action<bool, std::optional<SpecificationVersion>> onResponse,
                                                     OnError onError) {
  SqlParameters f;
  f.Add("version_id", std::to_string(CurrentRegister.version_id));
  Post("VehicleRegister/getVersionSpecification", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError)) ReadOptionalRecord<SpecificationVersion>(reply, onResponse);
  });
}

void VehicleRegisterManager::GetSpecificationForAR(OnError onError, Action<> onResponse) {
  // One backoff object is shared by all tries of this call, so the waits keep growing from try to
  // try, while a new call starts with a fresh one.
  SpecificationTry(std::move(onError), std::move(onResponse), std::make_shared<RetryBackoff>());
}

void VehicleRegisterManager::SpecificationTry(OnError onError, Action<> onResponse,
                                              std::shared_ptr<RetryBackoff> backoff) {
  getVersionSpecification(
      [this, onError, onResponse, backoff](bool ok, const std::optional<SpecificationVersion>& record) {
        // Nothing found also counts as ok: it stores an empty specification and ends the retries,
        // so onResponse does not promise that VehicleSpecificationVersion has a value. A transport
        // failure ends them as well, through onError.
        if (ok) {
          VehicleSpecificationVersion = record;
          if (onResponse) onResponse();
          return;
        }
        // An unreadable version record is asked again, with growing waits.
        StartCoroutine(SpecificationAgain(backoff->Next(), onError, onResponse, backoff));
      },
      onError);
}

Task VehicleRegisterManager::SpecificationAgain(double wait, OnError onError, Action<> onResponse,
                                                std::shared_ptr<RetryBackoff> backoff) {
  // The parameters are taken by value because they must outlive this wait. The next try reads
  // version_id from CurrentRegister again, so a version changed meanwhile is the one asked for.
  co_await WaitForSecondsRealtime(wait);
  SpecificationTry(std::move(onError), std::move(onResponse), std::move(backoff));
}

// --- pairing and contracts

void VehicleRegisterManager::FeedbackCall(const std::string& endpoint, const SqlParameters& fields,
                                          Action<bool, const std::string&> onResponse, OnError onError) {
  Post(endpoint, fields, [this, onResponse, onError](const std::string& reply) {
    if (TransportFailed(reply, onError)) return;
    // A refusal is an ordinary answer and goes to onResponse as false with the server's message.
    // Only a reply that cannot be read as feedback goes to onError, with the connection text.
    auto feedback = ServerReply::ReadFeedback(reply);
    if (!feedback) {
      if (onError) onError(Connection());
      return;
    }
    if (onResponse) onResponse(feedback->success, feedback->message);
  });
}

void VehicleRegisterManager::setVehicleRegisterCode(Action<bool, const std::string&> onResponse, OnError onError) {
  const DatabaseModel::User* user = User();
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  // The code sent is the one in the signed-in user's own record; without that record the field is
  // sent empty.
  f.Add("code", user ? user->vehicle_register_code : std::string());
  FeedbackCall("VehicleRegister/setVehicleRegisterCode", f, std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::validateVehicleRegisterCode(Action<bool, const std::string&> onResponse, OnError onError,
                                                         const std::string& code) {
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  f.Add("code", code);
  Post("VehicleRegister/validateVehicleRegisterCode", f, [this, onResponse, onError](const std::string& reply) {
    if (TransportFailed(reply, onError)) return;
    // FeedbackCall is not used here because it passes on only the flag and the message, while this
    // reply also carries the client to bind.
    auto feedback = ServerReply::ReadFeedback<SuccessFeedbackWithUser>(reply);
    if (!feedback) {
      if (onError) onError(Connection());
      return;
    }
    if (feedback->success) {
      // Past the contract step a new registration starts for the client; before it, the
      // entered data stay and only the client is bound.
      if (CurrentRegister.current_step > 5) {
        // The reset has to come before the client is bound, or it would wipe the binding. For
        // example, at current_step 6 the record is replaced by a default one at step 1, while at
        // step 5 it is kept and only the client fields below change.
        CurrentRegister = VehicleRegisterInfo();
        CurrentRegister.current_step = 1;
      }
      CurrentRegister.client_user = feedback->user;
      CurrentRegister.client_user_id = feedback->user.id;
      CurrentRegister.request_id = feedback->user.vehicle_request_id;
    } else {
      Log::Info("Error on validateVehicleRegisterCode: the server refused the code");
    }
    // Runs after CurrentRegister has been updated, so a caller told true can already read the
    // client from it.
    if (onResponse) onResponse(feedback->success, feedback->message);
  });
}

void VehicleRegisterManager::sendContractToUser(Action<bool, const std::string&> onResponse, OnError onError) {
  SqlParameters f;
  f.Add("vehicle_register_id", std::to_string(CurrentRegister.id));
  // The client must already be in CurrentRegister, from validateVehicleRegisterCode or from a
  // loaded record.
  f.Add("target_user_id", std::to_string(CurrentRegister.client_user_id));
  f.Add("contract_url", CurrentRegister.contract_url);
  f.Add("vehicle_name", CurrentRegister.brand_name + " " + CurrentRegister.model_name + " " + CurrentRegister.version_name);
  // The country's language is sent, not the one the interface is shown in; the two can differ.
  f.Add("language", CountryLanguage());
  FeedbackCall("VehicleRegister/sendContractToUser", f, std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::setContractAccepted(int registerId, const std::string& selfieFilename,
                                                 Action<bool, const std::string&> onResponse, OnError onError) {
  // The register id and the selfie come from the caller and CurrentRegister is not read, so a
  // registration other than the current one can be accepted. acceptRegisterContract is the
  // counterpart that works on CurrentRegister.
  const auto& device = runtime().device().deviceInfo();
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  f.Add("device_uid", device.uniqueId);
  f.Add("device_model", device.model);
  f.Add("device_name", device.name);
  f.Add("register_id", std::to_string(registerId));
  f.Add("image_filename", selfieFilename);
  f.Add("language", CountryLanguage());
  FeedbackCall("VehicleRegister/setContractAccepted", f, std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::setContractRefused(int registerId, Action<bool, const std::string&> onResponse,
                                                OnError onError) {
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  f.Add("register_id", std::to_string(registerId));
  FeedbackCall("VehicleRegister/setContractRefused", f, std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::checkContractAccepted(Action<bool, const std::string&> onResponse, OnError onError) {
  SqlParameters f;
  // Asks about the client bound to the current registration; the server's yes or no arrives as the
  // flag of onResponse.
  f.Add("target_user_id", std::to_string(CurrentRegister.client_user_id));
  f.Add("register_id", std::to_string(CurrentRegister.id));
  FeedbackCall("VehicleRegister/checkContractAccepted", f, std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::acceptRegisterContract(Action<bool, const std::string&> onResponse, OnError onError) {
  const auto& device = runtime().device().deviceInfo();
  const DatabaseModel::User* user = User();
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  f.Add("device_uid", device.uniqueId);
  f.Add("device_model", device.model);
  f.Add("device_name", device.name);
  f.Add("register_id", std::to_string(CurrentRegister.id));
  // The picture is the confirmation picture named in the signed-in user's record, unlike
  // setContractAccepted, which is given a file name.
  f.Add("image_filename", user ? user->confirmation_picture : std::string());
  f.Add("contract_url", CurrentRegister.contract_url);
  FeedbackCall("VehicleRegister/acceptRegisterContract", f, std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::checkConnection(Action<> onResponse, OnError onError) {
  Post("Vehicle/checkConnection", {}, [this, onResponse, onError](const std::string& reply) {
    // The content of the reply is ignored: an answer that is not a transport failure is enough to
    // call onResponse.
    if (!TransportFailed(reply, onError) && onResponse) onResponse();
  });
}

// --- the JSON saves

void VehicleRegisterManager::SaveVehicleRegisterInfo(Action<bool> onResponse, OnError onError) {
  // A second save sent at this point would still carry id 0. Example: saves A, B and C are asked
  // on a new registration; A goes out alone, B and C are queued, and after A's reply one request
  // answers both.
  if (_creatingSave) {
    // The first save has not brought the server id yet: this one follows it, with the id.
    _heldSaves.push_back({std::move(onResponse), std::move(onError)});
    return;
  }
  // Even a save that goes out at once passes through the queue, because SendSave takes its
  // callbacks from there.
  _heldSaves.push_back({std::move(onResponse), std::move(onError)});
  SendSave();
}

void VehicleRegisterManager::SendSave() {
  // Takes over the waiting callbacks, so that one request answers them all and saves asked from
  // now on form a new batch. The clear matters because a moved-from vector is not guaranteed to be
  // empty.
  std::vector<SaveCallbacks> callbacks = std::move(_heldSaves);
  _heldSaves.clear();
  VehicleRegisterInfo& r = CurrentRegister;
  const DatabaseModel::User* user = User();
  r.app_user_id = UserId();
  // The unit is filled only when missing: the user's own unit if it is not 0, otherwise the
  // numeric value of the country code. A positive value already in the registration is kept.
  if (r.unidade_id <= 0) {
    if (user && user->unidade_id != 0)
      r.unidade_id = user->unidade_id;
    else
      r.unidade_id = static_cast<int>(Country());
  }
  // Only an empty language is filled, so a registration keeps its language when the country
  // changes later.
  if (r.language.empty()) r.language = CountryLanguage();
  // Built after the defaults above so that they are sent too. It reflects CurrentRegister at
  // sending time, so a held save carries the newest data and not the data from when it was asked.
  RegisterInfoToSend envelope(r, InterfaceLanguage(), std::string(DatabaseModel::CountryCodeName(Country())));
  const bool creating = r.id == 0;
  // Set before the request leaves, so that a save asked from here on is held back.
  _creatingSave = creating;
  // A creating save gets its own time-out, 60 seconds unless configured otherwise. The 0 for other
  // saves tells PutJson to keep the usual one.
  const double firstSaveWait =
      creating ? AppContext::Of(runtime()).config.GetNumber("registration.firstSaveTimeoutSeconds", 60) : 0;
  PutJson("VehicleRegister/saveVehicleRegisterInfo", DatabaseModel::ToJson(envelope),
          [this, callbacks, creating](const std::string& reply) {
            // Only the creating save's own reply releases the queue. It does so before the
            // callbacks run, so a callback may save again directly; if that starts another
            // creating save, the flag is set again and the check at the end does not send a second
            // one. After a failed first save the id is still 0, and the next batch becomes the
            // creating one.
            if (creating) _creatingSave = false;
            const Kind kind = ServerReply::Classify(reply);
            for (const SaveCallbacks& c : callbacks) {
              if (ServerReply::IsFailure(kind)) {
                if (c.onError) c.onError(ServerReply::IsConnectionError(kind) ? Connection() : ServerError());
                continue;
              }
              auto feedback = ServerReply::ReadFeedback<SuccessFeedbackWithID>(reply);
              if (!feedback) {
                // An unreadable answer is reported as a save not done, not as a connection or
                // server error.
                if (c.onResponse) c.onResponse(false);
                continue;
              }
              if (feedback->success) {
                // An id already held is never replaced.
                if (CurrentRegister.id == 0) CurrentRegister.id = feedback->id;
                // The id is stored before this call, so a callback that saves again already sends
                // it.
                if (c.onResponse) c.onResponse(true);
              } else if (feedback->message == "register-is-finished") {
                // The words "finished" and "deleted" are fixed markers for the caller to compare,
                // unlike the readable texts that onError gets after a transport failure.
                if (c.onError) c.onError("finished");
              } else if (feedback->message == "register-is-deleted") {
                if (c.onError) c.onError("deleted");
              } else {
                Log::Info("VehicleRegisterManager: the server refused the save");
              }
            }
            // Saves asked meanwhile go out now, once, with the id the first one brought.
            if (!_heldSaves.empty() && !_creatingSave) SendSave();
          },
          firstSaveWait);
}

void VehicleRegisterManager::CreateNewVehicle(Action<bool, const RegisterInfoToSend&> onResponse, OnError onError) {
  CurrentRegister.app_user_id = UserId();
  // Works on a copy, so the device fields set below do not change the account's own record.
  // Without a signed-in user a default one carries them.
  DatabaseModel::User user = User() ? *User() : DatabaseModel::User();
  const auto& device = runtime().device().deviceInfo();
  user.uuid = device.uniqueId;
  user.device_model = device.model;
  user.device_name = device.name;
  RegisterInfoToSend envelope(CurrentRegister, InterfaceLanguage(), std::string(DatabaseModel::CountryCodeName(Country())));
  envelope.user = user;
  // Kept until the reply arrives, because only vehicle_id is taken from the answer and the rest of
  // what the caller receives is what was sent.
  _heldVehicleEnvelope = envelope;
  PutJson("VehicleRegister/createNewVehicle", DatabaseModel::ToJson(envelope),
          [this, onResponse, onError](const std::string& reply) {
            if (ServerReply::IsFailure(ServerReply::Classify(reply))) {
              // This call hands the marker itself to its caller.
              if (onError) onError(reply);
              return;
            }
            auto answer = ServerReply::ReadRecord<RegisterInfoToSend>(reply);
            if (!answer || !_heldVehicleEnvelope) {
              // At most the first 256 characters of the reply are quoted, which keeps the error
              // text short.
              if (onError) onError("unreadable reply : " + reply.substr(0, 256));
              return;
            }
            _heldVehicleEnvelope->vehicle_id = answer->vehicle_id;
            // The callback gets a copy, so a CreateNewVehicle call made inside it can replace the
            // member without changing its argument. The new vehicle_id is handed over only in this
            // envelope; CurrentRegister is not updated here.
            RegisterInfoToSend held = *_heldVehicleEnvelope;
            if (onResponse) onResponse(true, held);
          });
}

void VehicleRegisterManager::JsonDocumentsCall(const std::string& endpoint, Action<bool> onResponse, OnError onError) {
  // Sends the whole registration as it stands. Unlike SendSave, it fills in neither unit nor
  // language and takes no id from the reply.
  CurrentRegister.app_user_id = UserId();
  RegisterInfoToSend envelope(CurrentRegister, InterfaceLanguage(), std::string(DatabaseModel::CountryCodeName(Country())));
  PutJson(endpoint, DatabaseModel::ToJson(envelope), [this, onResponse, onError](const std::string& reply) {
    if (TransportFailed(reply, onError)) return;
    // onResponse is only ever called with true here; a refusal goes to onError with the server
    // error text.
    if (Succeeded(reply)) {
      if (onResponse) onResponse(true);
    } else if (onError) {
      onError(ServerError());
    }
  });
}

void VehicleRegisterManager::SaveDocuments(Action<bool> onResponse, OnError onError) {
  JsonDocumentsCall("VehicleRegister/saveDocuments", std::move(onResponse), std::move(onError));
}

void VehicleRegisterManager::SavePicturesFromGallery(Action<bool> onResponse, OnError onError) {
  JsonDocumentsCall("VehicleRegister/registerPicturesFromGallery", std::move(onResponse), std::move(onError));
}

// --- form calls of the wizard's steps

void VehicleRegisterManager::NullifyVehicleGallery(Action<bool> onResponse, OnError onError) {
  SqlParameters f;
  f.Add("vehicle_id", std::to_string(CurrentRegister.vehicle_id));
  // The value is the literal text NULL, sent in place of a list of images.
  f.Add("images", "NULL");
  Post("VehicleRegister/registerVehicleGallery", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError) && onResponse) onResponse(NotRefused(reply));
  });
}

void VehicleRegisterManager::RegisterVehicleFlaws(Action<bool> onResponse, OnError onError) {
  // The complete list of flaws is sent each time, as JSON inside a single form field, together
  // with the vehicle id held in CurrentRegister.
  DatabaseModel::VehicleFlaws flaws(CurrentRegister.vehicle_id, CurrentRegister.flaws);
  SqlParameters f;
  f.Add("to_send", DatabaseModel::ToJson(flaws));
  Post("VehicleRegister/registerVehicleFlaws", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError) && onResponse) onResponse(NotRefused(reply));
  });
}

void VehicleRegisterManager::SavePanoramicInterior(Action<bool> onResponse, OnError onError) {
  SqlParameters f;
  f.Add("user_id", std::to_string(UserId()));
  f.Add("register_id", std::to_string(CurrentRegister.id));
  f.Add("vehicle_id", std::to_string(CurrentRegister.vehicle_id));
  // Only the file name travels here; the picture itself is not part of this request.
  f.Add("panoramic_image", CurrentRegister.panoramic_interior_filename);
  Post("VehicleRegister/SavePanoramicInterior", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError) && onResponse) onResponse(NotRefused(reply));
  });
}

void VehicleRegisterManager::DeleteRegister(Action<bool> onResponse) {
  SqlParameters f;
  f.Add("register_id", std::to_string(CurrentRegister.id));
  f.Add("user_id", std::to_string(UserId()));
  f.Add("deleted", "1");
  Post("VehicleRegister/setDeleted", f, [onResponse](const std::string& reply) {
    // There is no onError in this call, so a lost connection and a refusal both arrive as false.
    // CurrentRegister is left as it is, and resetting it is up to the caller.
    if (onResponse) onResponse(Succeeded(reply));
  });
}

void VehicleRegisterManager::SetRegisterFinished(Action<bool> onResponse) {
  // Set before the request is sent and not taken back when the answer is false, so the local flag
  // does not prove that the server has recorded it.
  CurrentRegister.finished = true;
  SqlParameters f;
  f.Add("register_id", std::to_string(CurrentRegister.id));
  f.Add("vehicle_id", std::to_string(CurrentRegister.vehicle_id));
  f.Add("finished", "1");
  Post("VehicleRegister/setRegisterFinished", f, [onResponse](const std::string& reply) {
    if (onResponse) onResponse(Succeeded(reply));
  });
}

void VehicleRegisterManager::UpdateARCurrentPhoto(Action<bool> onResponse, OnError onError) {
  const DatabaseModel::User* user = User();
  // Without a signed-in user the mode counts as not studio, which gives the smaller photo count.
  const bool studio = user && user->current_mode == DatabaseModel::UserMode::Studio;
  SqlParameters f;
  f.Add("register_id", std::to_string(CurrentRegister.id));
  f.Add("current_photo", std::to_string(CurrentRegister.current_photo_360_exterior));
  // These texts repeat NUMBER_OF_360_STUDIO_PICTURES (18) and NUMBER_OF_360_PICTURES (8) and have
  // to change together with them.
  f.Add("max_photo", studio ? "18" : "8");
  Post("VehicleRegister/updateARCurrentPhoto", f, [this, onResponse, onError](const std::string& reply) {
    if (!TransportFailed(reply, onError) && onResponse) onResponse(true);
  });
}

void VehicleRegisterManager::DeleteImageFolder(Action<bool> onResponse, const std::string& bucket,
                                               const std::string& folder, int vehicleId) {
  // Folder, bucket and vehicle come from the arguments and not from CurrentRegister, so the caller
  // decides which vehicle's pictures are meant.
  SqlParameters f;
  f.Add("folder", folder);
  f.Add("bucket", bucket);
  f.Add("vehicle_id", std::to_string(vehicleId));
  Post("VehicleRegister/deleteImageFolder", f, [onResponse](const std::string& reply) {
    if (onResponse) onResponse(Succeeded(reply));
  });
}

}  // namespace varko
