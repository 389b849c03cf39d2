#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// The registration in progress, its pictures and its server calls.
class VehicleRegisterManager : public Component {
 public:
  void Init();
};

}  // namespace varko
