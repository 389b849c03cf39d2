#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Chat about a vehicle between a user and the operator's unit.
class DirectChatManager : public Component {
 public:
  static constexpr const char* kTypeName = "DirectChatManager";
  void Init();
};

}  // namespace varko
