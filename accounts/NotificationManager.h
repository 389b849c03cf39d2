#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/Contracts.h"
#include "core/net/RetryBackoff.h"
#include "platform/push/PushMessage.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"

namespace varko {

class AccountManager;
class InterfaceManager;
class LocalizationManager;

// Push messages and the server's in-app notifications: the device token registered with the
// server, pushed messages routed to the open chat or (when tapped) to the screen they concern, a
// tapped message held until the home screen asks, and the document flows of the notifications.
class NotificationManager : public Component, public NotificationsContract {
 public:
  static constexpr const char* kTypeName = "NotificationManager";
  using PushMessage = platform::push::PushMessage;

  // The push-messaging token of this device; empty until the push client reports one.
  std::string token;
  void Init();

  void HandleTokenReceived(const std::string& newToken);
  void HandleMessageReceived(const PushMessage& message);
  // Dispatches a tapped message on its data "type".
  void CheckMessage(const PushMessage& message);
  // Holds the action of a message tapped before the application was initialised.
  void HoldAction(std::function<void()> action) { _onNotificationReceived = std::move(action); }
  // Runs the held action, if any, clears it and answers whether one ran.
  bool CheckHasNotification() override;
  // Posts "User/updateDeviceNotificationToken" once the application was initialised, trying again
  // with growing waits until the server has read it.
  Task UpdateDeviceNotificationToken(std::function<void()> onSuccess = {},
                                     std::function<void(const std::string&)> onError = {});

  // "Notification/getByType" (type 1) for the signed-in user: the first notification, or onError
  // when the request failed or the list is empty; nothing for an unreadable reply.
  void GetAppNotifications(std::function<void(const nlohmann::json&)> onSuccess, std::function<void()> onError) override;
  // The JSON object a notification's "content" text holds; a discarded value otherwise.
  static nlohmann::json GetContentJson(const std::string& contentJson);
  // "Notification/setViewed": onSuccess for any success record, onError on a failure.
  void SetViewedNotification(int id, std::function<void()> onSuccess = {}, std::function<void()> onError = {}) override;
  void SetDeletedNotification(int id, std::function<void()> onSuccess = {}, std::function<void()> onError = {});

  // The document flows: each checks its addressee, asks the server whether the document can still
  // be accepted and shows it in the document screen, where it is accepted with a selfie or refused.
  ContractAnswer OpenContractNotification(const std::string& contractUrl, int registerId, int targetUserId,
                                          int requestId, int notificationId) override;
  ContractAnswer OpenSaleContractNotification(int vehicleId, int targetUserId, int notificationId) override;
  ContractAnswer OpenWithdrawalTermNotification(int vehicleId, int targetUserId, int notificationId) override;
  void CheckIfContractIsValid(int registerId, int notificationId, std::function<void()> onSuccess,
                              std::function<void(const std::string&)> onError);
  // The common end of a flow: marks the notification viewed (when asked), hides the home banner,
  // opens "Home" and shows the warning key, if any.
  void NotificationViewedAction(int notificationId, bool setViewed, const std::string& warningMessage);

  // Whether a document address may be opened: https on one of the configured operator hosts.
  bool IsOperatorDocumentUrl(const std::string& url) const;

 private:
  // The signed-in user's id, or -1.
  int UserId();
  // Whether a document addressed to `targetUserId` may open for the signed-in user; refuses with
  // the toast "invalid-user-notification" and the home screen otherwise.
  bool CheckAddressee(int targetUserId);
  void GoHome(const std::string& toast = "");
  void Warn(const std::string& key);
  std::string Translate(const std::string& key);
  // The document screen; nothing (logged, with a toast and the home screen) while no area provides it.
  DocumentScreenContract* DocumentScreen();
  enum class Kind { SaleContract, WithdrawalTerm };
  void OpenVehicleDocument(Kind kind, int vehicleId, int notificationId, const std::string& url);

  std::function<void()> _onNotificationReceived;
  RetryBackoff _tokenBackoff;
};

}  // namespace varko
