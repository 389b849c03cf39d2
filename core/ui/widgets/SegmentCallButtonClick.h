#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

class Button;

// Bridges a segmented control and a list of buttons: a change to segment i clicks button i,
// unless the change was announced with SetChangeOnlySegmented.
class SegmentCallButtonClick : public Component {
 public:
  void Load(const SceneValues& v) override;

  int CurrentIndex = 0;
  bool WasClicked = false;
  // Marks the next change of the segmented control as a highlight change only.
  void SetChangeOnlySegmented() { _onlySegmented = true; }
  void OnSegmentChanged(int index);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> _buttonPaths;
  std::vector<Handle<Component>> _buttons;
  bool _onlySegmented = false;
  int _listener = 0;
};

}  // namespace varko
