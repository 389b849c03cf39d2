#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class Toggle;

// Its object's button flips `toggle` on and off.
class ToggleButton : public Component {
 public:
  void Load(const SceneValues& v) override;
  Toggle* toggle() const;
  void SetToggle(Toggle* t);

 protected:
  void Awake() override;

 private:
  std::string _togglePath;
  Handle<Component> _toggle;
};

}  // namespace varko
