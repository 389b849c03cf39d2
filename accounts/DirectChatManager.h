#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Chat about a vehicle between a user and the operator's unit.
class DirectChatManager : public Component {
 public:
  void Init();
};

}  // namespace varko
