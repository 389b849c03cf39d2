#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Push messages and the server's in-app notifications.
class NotificationManager : public Component {
 public:
  void Init();
};

}  // namespace varko
