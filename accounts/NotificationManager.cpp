#include "accounts/NotificationManager.h"

namespace varko {

void NotificationManager::Init() {}

bool NotificationManager::CheckHasNotification() {
  if (!_onNotificationReceived) return false;
  auto action = std::move(_onNotificationReceived);
  _onNotificationReceived = nullptr;
  action();
  return true;
}

}  // namespace varko
