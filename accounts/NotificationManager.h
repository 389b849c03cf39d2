#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/Contracts.h"
#include "platform/runtime/Component.h"

namespace varko {

// Push messages and the server's in-app notifications.
class NotificationManager : public Component, public NotificationsContract {
 public:
  static constexpr const char* kTypeName = "NotificationManager";

  // The push-messaging token of this device; empty until the push client reports one.
  std::string token;
  void Init();
  // Holds the action of a message tapped before the application was initialised.
  void HoldAction(std::function<void()> action) { _onNotificationReceived = std::move(action); }
  // Runs the held action, if any, clears it and answers whether one ran.
  bool CheckHasNotification() override;

  // "Notification/getByType" (type 1) for the signed-in user: the first notification, or onError
  // when the request failed or the list is empty; nothing for an unreadable reply.
  void GetAppNotifications(std::function<void(const nlohmann::json&)> onSuccess, std::function<void()> onError) override;
  // "Notification/setViewed": onSuccess for any success record, onError on a failure.
  void SetViewedNotification(int id, std::function<void()> onSuccess = {}, std::function<void()> onError = {}) override;
  // The document flows check the addressee; a notification for someone else shows the toast
  // "invalid-user-notification" and goes back to "Home". The documents themselves (the contract
  // screen and its acceptance) are not built yet: for the addressee each answers `NotAvailable`.
  ContractAnswer OpenContractNotification(const std::string& contractUrl, int registerId, int targetUserId,
                                          int requestId, int notificationId) override;
  ContractAnswer OpenSaleContractNotification(int vehicleId, int targetUserId, int notificationId) override;
  ContractAnswer OpenWithdrawalTermNotification(int vehicleId, int targetUserId, int notificationId) override;

 private:
  // The signed-in user's id, or -1.
  int UserId();
  // Whether a document addressed to `targetUserId` may open (0 stands for "whoever is signed in"
  // when `anyUser`); refuses otherwise.
  bool CheckAddressee(int targetUserId, bool zeroMeansAnyUser);

  std::function<void()> _onNotificationReceived;
};

}  // namespace varko
