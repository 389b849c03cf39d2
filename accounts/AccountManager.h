#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// The signed-in user, sign-in and sign-up, and device registration.
class AccountManager : public Component {
 public:
  void Init();
};

}  // namespace varko
