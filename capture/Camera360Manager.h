#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// The spherical camera used for the panoramic interior.
class Camera360Manager : public Component {
 public:
  static constexpr const char* kTypeName = "Camera360Manager";
  void Init();
};

}  // namespace varko
