#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Deep links that open the application.
class BranchManager : public Component {
 public:
  void Init();
};

}  // namespace varko
