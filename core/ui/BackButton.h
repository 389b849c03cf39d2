#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// The ready-made back button of every screen: goes back, or opens the named screen.
class BackButton : public Component {
 public:
  std::string interfaceName = "Previous";

  void Load(const SceneValues& values) override;
  void Click();

 protected:
  void Awake() override;
};

}  // namespace varko
