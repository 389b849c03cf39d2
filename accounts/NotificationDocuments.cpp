/*
 * Takes the signed-in user from a document notification to the document screen and carries the
 * answer back to the server. Each flow checks the addressee, has the document confirmed or its
 * address fetched, and then shows it with one callback for accepting and one for declining. The
 * steps run later than the call that started them, so they share only a handle to the manager and
 * the ids they captured. Outcomes reported by the server end on the home screen, through GoHome
 * directly or through NotificationViewedAction, which can also mark the notification viewed.
 */
#include <memory>

#include "accounts/NotificationManager.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/net/VehicleManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {

// The host of an https address, lower case and without its port; empty for any other address.
std::string HttpsHost(const std::string& url) {
  constexpr std::string_view https = "https://";
  // The scheme is compared exactly, so one written in upper case gives an empty host, as does the
  // bare prefix with nothing after it.
  if (url.size() <= https.size() || url.compare(0, https.size(), https) != 0) return {};
  // The authority ends at the first '/', '?' or '#'. Without any of them find_first_of gives npos,
  // and npos less the prefix length is still longer than the text, so substr takes all that is
  // left.
  std::string authority = url.substr(https.size(), url.find_first_of("/?#", https.size()) - https.size());
  // Text before an '@' is user information and the real host follows it, so such an address is
  // refused rather than read up to the wrong part.
  if (authority.find('@') != std::string::npos) return {};
  // With "Docs.Host:8443/a?b" after the scheme, the authority is "Docs.Host:8443", the cut at ':'
  // leaves "Docs.Host" and the loop returns "docs.host".
  std::string host = authority.substr(0, authority.find(':'));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

}  // namespace

// The whole host must equal a configured entry: a subdomain of a listed host does not match. The
// host arrives in lower case, so the entries have to be written in lower case as well.
bool NotificationManager::IsOperatorDocumentUrl(const std::string& url) const {
  const std::string host = HttpsHost(url);
  if (host.empty()) return false;
  // A missing or malformed list refuses every address instead of letting them through.
  const nlohmann::json* hosts = AppContext::Of(runtime()).config.Find("contractDocumentHosts");
  if (!hosts || !hosts->is_array()) return false;
  for (const auto& allowed : *hosts)
    if (allowed.is_string() && allowed.get<std::string>() == host) return true;
  return false;
}

// Also ends the loading state that the accept callbacks switch on, so their failure paths need
// only call this. An empty toast shows nothing.
void NotificationManager::GoHome(const std::string& toast) {
  if (!toast.empty()) AndroidUtils::ShowToastMessage(runtime(), toast);
  if (InterfaceManager* im = AppManager::GetInstance(runtime())->GetInterfaceManager()) {
    im->SetLoading(false);
    im->SetInterface("Home", false, false);
  }
}

void NotificationManager::Warn(const std::string& key) {
  if (InterfaceManager* im = AppManager::GetInstance(runtime())->GetInterfaceManager()) im->CreateWarning(key, true);
}

bool NotificationManager::CheckAddressee(int targetUserId) {
  // The test for a positive id keeps a signed-out user, whose id is -1, from matching a message
  // that carries -1 as its addressee.
  const int user = UserId();
  // Only the exact addressee opens a document (never "whoever is signed in").
  if (user > 0 && targetUserId == user) return true;
  GoHome(Translate("invalid-user-notification"));
  return false;
}

// On null the user has already been told and sent home, so callers just return without a message
// of their own.
DocumentScreenContract* NotificationManager::DocumentScreen() {
  auto* screen = AppManager::GetInstance(runtime())->Get<DocumentScreenContract>();
  if (!screen) {
    (void)NotAvailable("DocumentScreenContract::ReadFile");
    GoHome(Translate("feature-not-available"));
  }
  return screen;
}

// The viewed mark is posted without callbacks and not waited for: the home screen opens whether or
// not the server takes it.
void NotificationManager::NotificationViewedAction(int notificationId, bool setViewed, const std::string& warningMessage) {
  if (setViewed) SetViewedNotification(notificationId);
  InterfaceManager* im = AppManager::GetInstance(runtime())->GetInterfaceManager();
  if (im) {
    if (Object* home = im->GetInterface("Home")) home->SendMessage("HideNotification");
  }
  GoHome();
  // Comes after GoHome, so the warning is created once "Home" has been set.
  if (!warningMessage.empty()) Warn(warningMessage);
}

// Exactly one path is taken: an unreadable reply hands its raw text to onError, a refusal hands
// over the server's message, and a success calls onSuccess. Callers compare that message with
// known words, so it is passed on unchanged.
void NotificationManager::CheckIfContractIsValid(int registerId, int notificationId, std::function<void()> onSuccess,
                                                 std::function<void(const std::string&)> onError) {
  Database::Post(*this, "Notification/CheckIfContractIsValid",
                 {{"register_id", std::to_string(registerId)}, {"notification_id", std::to_string(notificationId)}},
                 [onSuccess, onError](const Reply& reply) {
                   const auto feedback = reply.ReadFeedback();
                   if (!feedback) return onError ? onError(reply.text) : void();
                   if (feedback->success) return onSuccess ? onSuccess() : void();
                   if (onError) onError(feedback->message);
                 });
}

ContractAnswer NotificationManager::OpenContractNotification(const std::string& contractUrl, int registerId,
                                                             int targetUserId, int requestId, int notificationId) {
  // Accepted is returned here although no document opens; the value says nothing about the user's
  // consent. CheckAddressee has already shown the toast and gone home.
  if (!CheckAddressee(targetUserId)) return ContractAnswer::Accepted;
  // Looked up before the server is asked, so that no contract is shown while nothing could take
  // the answer to it.
  auto* registration = AppManager::GetInstance(runtime())->Get<RegistrationContract>();
  if (!registration) return NotAvailable("RegistrationContract::SetContractAccepted");
  Handle<NotificationManager> self = handleAs<NotificationManager>();
  CheckIfContractIsValid(
      registerId, notificationId,
      [self, contractUrl, registerId, requestId, notificationId] {
        // The reply can arrive after this component is gone; the handle then gives null and the
        // step ends quietly.
        NotificationManager* m = self.Get();
        if (!m) return;
        // The address field can hold an error text instead of an address. This test must precede
        // the host check, which would refuse the same text with the general "server-error" and
        // leave the notification unviewed.
        if (contractUrl.find("Internal server error") != std::string::npos)
          return m->NotificationViewedAction(notificationId, true, "contract-internal-error");
        // The address came with the message: it is opened only on the operator's own hosts.
        if (!m->IsOperatorDocumentUrl(contractUrl)) {
          Log::Warning("NotificationManager: a contract address outside the operator's hosts was refused");
          return m->NotificationViewedAction(notificationId, false, "server-error");
        }
        DocumentScreenContract* screen = m->DocumentScreen();
        if (!screen) return;
        // Shared by accepting and declining for a call that failed: it goes home with the text and
        // leaves the notification unviewed.
        auto fail = [self](const std::string& text) {
          if (NotificationManager* n = self.Get()) n->GoHome(text);
        };
        // Runs when the user accepts, possibly long after the screen opened, so the services are
        // looked up again instead of being kept as captured pointers.
        auto onAccept = [self, registerId, notificationId, fail] {
          NotificationManager* n = self.Get();
          AppManager* a = n ? AppManager::GetInstance(n->runtime()) : nullptr;
          auto* reg = a ? a->Get<RegistrationContract>() : nullptr;
          auto* doc = a ? a->Get<DocumentScreenContract>() : nullptr;
          if (!reg || !doc) return;
          // Stays on until the answer comes; the success, refusal and failure paths all switch it
          // off through GoHome.
          if (InterfaceManager* im = a->GetInterfaceManager()) im->SetLoading(true, "loading");
          reg->SetContractAccepted(
              registerId, doc->PictureName(),
              [self, notificationId](bool success, const std::string& message) {
                NotificationManager* k = self.Get();
                if (!k) return;
                // A refused acceptance does not mark the notification viewed. The server's own
                // message is preferred, and the translated "server-error" fills in for an empty
                // one.
                if (!success) return k->GoHome(message.empty() ? k->Translate("server-error") : message);
                k->NotificationViewedAction(notificationId, true, "");
                k->Warn("contract-successfully-accepted");
              },
              fail);
        };
        auto onDecline = [self, registerId, notificationId, fail] {
          NotificationManager* n = self.Get();
          auto* reg = n ? AppManager::GetInstance(n->runtime())->Get<RegistrationContract>() : nullptr;
          if (!reg) return;
          // The result is ignored: any answer marks the notification viewed and opens the home
          // screen without a warning. Only a failed call takes the other path.
          reg->SetContractRefused(
              registerId,
              [self, notificationId](bool, const std::string&) {
                if (NotificationManager* k = self.Get()) k->NotificationViewedAction(notificationId, true, "");
              },
              fail);
        };
        (void)screen->ReadFile(contractUrl, onAccept, onDecline, true, requestId, false);
      },
      [self, notificationId](const std::string& message) {
        NotificationManager* m = self.Get();
        if (!m) return;
        // These two messages mean that what the contract was about no longer exists, so the user
        // reads that it was cancelled; any other text becomes "server-error".
        const bool cancelled = message == "register_deleted" || message == "vehicle_deleted";
        m->NotificationViewedAction(notificationId, false, cancelled ? "contract-was-cancelled" : "server-error");
      });
  return ContractAnswer::Accepted;
}

// The push message brings no address for this kind, so the vehicle manager is asked for it and
// OpenVehicleDocument continues with the reply.
ContractAnswer NotificationManager::OpenSaleContractNotification(int vehicleId, int targetUserId, int notificationId) {
  if (!CheckAddressee(targetUserId)) return ContractAnswer::Accepted;
  VehicleManager* vehicles = AppManager::GetInstance(runtime())->GetVehicleManager();
  if (!vehicles) return NotAvailable("VehicleManager::GetSaleContractForNotification");
  Handle<NotificationManager> self = handleAs<NotificationManager>();
  vehicles->GetSaleContractForNotification(
      vehicleId, notificationId,
      [self, vehicleId, notificationId](const std::string& url) {
        if (NotificationManager* m = self.Get()) m->OpenVehicleDocument(Kind::SaleContract, vehicleId, notificationId, url);
      },
      [self, notificationId](const std::string& message) {
        NotificationManager* m = self.Get();
        if (!m) return;
        // Messages outside the list keep this general key, so the raw server text is not used as a
        // warning key. For example, "vehicle_deleted" becomes "contract-was-cancelled".
        std::string key = "server-error";
        if (message == "contract_already_accepted") key = "already-accepted-the-contract";
        else if (message == "vehicle_deleted") key = "contract-was-cancelled";
        else if (message == "internal_error") key = "contract-internal-error";
        m->NotificationViewedAction(notificationId, false, key);
      });
  return ContractAnswer::Accepted;
}

// Follows the same path as the sale contract but asks for the withdrawal term and uses the term's
// own messages and warning keys.
ContractAnswer NotificationManager::OpenWithdrawalTermNotification(int vehicleId, int targetUserId, int notificationId) {
  if (!CheckAddressee(targetUserId)) return ContractAnswer::Accepted;
  VehicleManager* vehicles = AppManager::GetInstance(runtime())->GetVehicleManager();
  if (!vehicles) return NotAvailable("VehicleManager::GetWithdrawalTermForNotification");
  Handle<NotificationManager> self = handleAs<NotificationManager>();
  vehicles->GetWithdrawalTermForNotification(
      vehicleId, notificationId,
      [self, vehicleId, notificationId](const std::string& url) {
        if (NotificationManager* m = self.Get()) m->OpenVehicleDocument(Kind::WithdrawalTerm, vehicleId, notificationId, url);
      },
      [self, notificationId](const std::string& message) {
        NotificationManager* m = self.Get();
        if (!m) return;
        std::string key = "server-error";
        if (message == "term_already_accepted") key = "already-accepted-the-term";
        else if (message == "vehicle_deleted") key = "term-was-cancelled";
        else if (message == "internal_error") key = "document-internal-error";
        m->NotificationViewedAction(notificationId, false, key);
      });
  return ContractAnswer::Accepted;
}

// Common to both vehicle documents: `kind` decides which vehicle manager calls take the answer and
// which warning keys are shown.
void NotificationManager::OpenVehicleDocument(Kind kind, int vehicleId, int notificationId, const std::string& url) {
  const bool sale = kind == Kind::SaleContract;
  if (url.find("Internal server error") != std::string::npos)
    return NotificationViewedAction(notificationId, true, sale ? "contract-internal-error" : "document-internal-error");
  DocumentScreenContract* screen = DocumentScreen();
  if (!screen) return;
  Handle<NotificationManager> self = handleAs<NotificationManager>();
  // The end of an answer: the notification marked viewed, or (without one) the home screen.
  auto finish = [self, notificationId](const std::string& warning) {
    NotificationManager* m = self.Get();
    if (!m) return;
    // An id of 0 stands for no notification, so nothing is posted as viewed. Both branches go home
    // before the warning is created.
    if (notificationId != 0) m->NotificationViewedAction(notificationId, true, "");
    else m->GoHome();
    if (!warning.empty()) m->Warn(warning);
  };
  auto fail = [self](const std::string& text) {
    if (NotificationManager* m = self.Get()) m->GoHome(text);
  };
  auto onAccept = [self, sale, vehicleId, finish, fail] {
    NotificationManager* m = self.Get();
    AppManager* a = m ? AppManager::GetInstance(m->runtime()) : nullptr;
    VehicleManager* vehicles = a ? a->GetVehicleManager() : nullptr;
    auto* doc = a ? a->Get<DocumentScreenContract>() : nullptr;
    // Checked before loading is switched on, since returning after it would leave the loading
    // state without an answer to end it.
    if (!vehicles || !doc) return;
    if (InterfaceManager* im = a->GetInterfaceManager()) im->SetLoading(true, "loading");
    // Reported as accepted only when the server says so.
    auto answered = [self, sale, finish](bool success, const std::string& message) {
      NotificationManager* k = self.Get();
      if (!k) return;
      // Returns before `finish`, so a refused acceptance neither marks the notification viewed nor
      // shows the success warning.
      if (!success) return k->GoHome(message.empty() ? k->Translate("server-error") : message);
      finish(sale ? "contract-successfully-accepted" : "term-successfully-accepted");
    };
    if (sale) vehicles->setSaleContractAccepted(vehicleId, doc->PictureName(), answered, fail, false);
    else vehicles->setWithdrawalTermAccepted(vehicleId, doc->PictureName(), answered, fail, false);
  };
  // Needs no picture name, unlike accepting, and so does not look up the document screen.
  auto onDecline = [self, sale, vehicleId, finish, fail] {
    NotificationManager* m = self.Get();
    VehicleManager* vehicles = m ? AppManager::GetInstance(m->runtime())->GetVehicleManager() : nullptr;
    if (!vehicles) return;
    auto answered = [self, finish](bool success, const std::string& message) {
      NotificationManager* k = self.Get();
      if (!k) return;
      // An unsuccessful refusal is only reported here; the flow still finishes and the
      // notification is marked viewed.
      if (!success && !message.empty()) AndroidUtils::ShowToastMessage(k->runtime(), message);
      finish("");
    };
    if (sale) vehicles->setSaleContractRefused(vehicleId, answered, fail, false);
    else vehicles->setWithdrawalTermRefused(vehicleId, answered, fail, false);
  };
  (void)screen->ReadFile(url, onAccept, onDecline, true, vehicleId, !sale);
}

}  // namespace varko
