#include "core/ui/widgets/EventsDelegate.h"

#include "platform/ui/PersistentCall.h"

namespace varko {

void EventsDelegate::Load(const SceneValues& v) { LoadPersistentCalls(onClickUp, *this, v, "onClickUp"); }

void EventsDelegate::OnPointerUp(PointerEventData& e) {
  for (Object* o = e.pointerEnter.Get(); o; o = o->parent())
    if (o == gameObject()) {
      onClickUp.Invoke();
      return;
    }
}

}  // namespace varko
