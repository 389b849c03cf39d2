#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// Carries an icon name on a scene object (scene value "iconName"); it only stores the name.
class SetIconFont : public Component {
 public:
  std::string iconName;

  void Load(const SceneValues& values) override;
};

}  // namespace varko
