#pragma once

#include "platform/device/Device.h"

namespace varko {

class Runtime;

class ForceScreenOrientation {
 public:
  // Portrait (1) or landscape left (3).
  static void SetScreenOrientation(Runtime& runtime, ScreenOrientation orientation);
};

}  // namespace varko
