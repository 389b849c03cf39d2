#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// The REST client of the operator's server.
class Database : public Component {
 public:
  void Init();
};

}  // namespace varko
