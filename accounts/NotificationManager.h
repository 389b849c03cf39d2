#pragma once

#include <functional>
#include <string>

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

 private:
  std::function<void()> _onNotificationReceived;
};

}  // namespace varko
