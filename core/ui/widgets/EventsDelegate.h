#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace varko {

using VoidEvent = UiEvent<>;

// Raises onClickUp when the pointer that pressed its object is released.
class EventsDelegate : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void Load(const SceneValues& v) override;
  VoidEvent onClickUp;

  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData& e) override;
};

}  // namespace varko
