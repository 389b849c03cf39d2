#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// Push messages and the server's in-app notifications.
class NotificationManager : public Component {
 public:
  // The push-messaging token of this device; empty until the push client reports one.
  std::string token;

  void Init();
};

}  // namespace varko
