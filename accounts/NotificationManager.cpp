#include "accounts/NotificationManager.h"

#include "core/app/Contracts.h"

#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {

void NotificationManager::Init() {}

bool NotificationManager::CheckHasNotification() {
  if (!_onNotificationReceived) return false;
  auto action = std::move(_onNotificationReceived);
  _onNotificationReceived = nullptr;
  action();
  return true;
}

int NotificationManager::UserId() {
  AppManager* app = AppManager::GetInstance(runtime());
  auto* accounts = app ? app->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

void NotificationManager::GetAppNotifications(std::function<void(const nlohmann::json&)> onSuccess,
                                              std::function<void()> onError) {
  const int user = UserId();
  if (user < 0) return;
  Database::Post(*this, "Notification/getByType", {{"user_id", std::to_string(user)}, {"type", "1"}},
       [onSuccess, onError](const Reply& reply) {
         if (reply.IsFailure()) {
           if (onError) onError();
           return;
         }
         const auto parsed = ParseBoundedJson(reply.text);
         if (!parsed.is_object() || !parsed.contains("notifications") || !parsed["notifications"].is_array()) return;
         const auto& list = parsed["notifications"];
         if (list.empty()) {
           if (onError) onError();
           return;
         }
         if (list.front().is_object() && onSuccess) onSuccess(list.front());
       });
}

void NotificationManager::SetViewedNotification(int id, std::function<void()> onSuccess, std::function<void()> onError) {
  Database::Post(*this, "Notification/setViewed", {{"id", std::to_string(id)}}, [onSuccess, onError](const Reply& reply) {
    if (reply.IsFailure()) {
      if (onError) onError();
      return;
    }
    if (reply.ReadFeedback() && onSuccess) onSuccess();
  });
}

bool NotificationManager::CheckAddressee(int targetUserId, bool zeroMeansAnyUser) {
  const int user = UserId();
  if (user >= 0 && (targetUserId == user || (zeroMeansAnyUser && targetUserId == 0))) return true;
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return false;
  if (LocalizationManager* lm = app->GetLocalizationManager())
    AndroidUtils::ShowToastMessage(runtime(), lm->GetValue("invalid-user-notification"));
  if (InterfaceManager* im = app->GetInterfaceManager()) {
    im->SetLoading(false, "", false);
    im->SetInterface(HomeContract::SCREEN, false, false);
  }
  return false;
}

ContractAnswer NotificationManager::OpenContractNotification(const std::string&, int, int targetUserId, int, int) {
  if (!CheckAddressee(targetUserId, false)) return ContractAnswer::Accepted;
  return NotAvailable("NotificationsContract::OpenContractNotification");
}

ContractAnswer NotificationManager::OpenSaleContractNotification(int, int targetUserId, int) {
  if (!CheckAddressee(targetUserId, true)) return ContractAnswer::Accepted;
  return NotAvailable("NotificationsContract::OpenSaleContractNotification");
}

ContractAnswer NotificationManager::OpenWithdrawalTermNotification(int, int targetUserId, int) {
  if (!CheckAddressee(targetUserId, true)) return ContractAnswer::Accepted;
  return NotAvailable("NotificationsContract::OpenWithdrawalTermNotification");
}

}  // namespace varko
