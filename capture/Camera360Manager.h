#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// The spherical camera used for the panoramic interior.
class Camera360Manager : public Component {
 public:
  void Init();
};

}  // namespace varko
