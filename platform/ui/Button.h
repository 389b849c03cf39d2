#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A pressable widget. onClick holds the scene-bound listeners ("onClick" in the scene) and the
// ones code adds; RemoveAllListeners removes only the latter.
class Button : public Selectable, public IPointerClickHandler {
 public:
  void Load(const SceneValues& v) override;
  void OnPointerClick(PointerEventData& e) override;
  // Raises onClick as a tap would, when the button is active and interactable.
  void Press();

  UiEvent<> onClick;
};

}  // namespace varko
