#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// Press and release events of its object: selected while pressed.
class UISelectHandler : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void Load(const SceneValues& v) override;

  UiEvent<> onSelect;
  UiEvent<> onDeselect;
  UiEvent<bool> onPress;
  bool isSelected = false;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

}  // namespace varko
