#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// A spinner: turns about the view axis by `rotateSpeed` degrees per second while shown
// (clockwise with the default).
class LoadingIcon : public Component {
 public:
  static constexpr float DEFAULT_SPEED = -200;
  void Load(const SceneValues& v) override;
  float rotateSpeed = DEFAULT_SPEED;

 protected:
  void Update() override;
};

}  // namespace varko
