#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

class Toggle;

// At most one of its toggles is on; with `allowSwitchOff` off, exactly one once any is.
class ToggleGroup : public Component {
 public:
  void Load(const SceneValues& v) override;

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  std::vector<Toggle*> toggles() const;

 protected:
  void Start() override;

 private:
  std::vector<Handle<Component>> _toggles;
};

}  // namespace varko
