/*
 * Relays pointer presses on its object to events wired in the scene. Only the primary button fires
 * the events, while `isSelected` changes before that check and so follows other buttons too.
 */
#include "core/ui/widgets/UISelectHandler.h"

#include "platform/ui/PersistentCall.h"

namespace varko {

void UISelectHandler::Load(const SceneValues& v) {
  LoadPersistentCalls(onSelect, *this, v, "onSelect");
  LoadPersistentCalls(onDeselect, *this, v, "onDeselect");
  LoadPersistentCalls(onPress, *this, v, "onPress");
}

void UISelectHandler::OnPointerDown(PointerEventData& e) {
  isSelected = true;
  if (!e.primaryButton) return;
  onSelect.Invoke();
  onPress.Invoke(true);
}

void UISelectHandler::OnPointerUp(PointerEventData& e) {
  isSelected = false;
  if (!e.primaryButton) return;
  onDeselect.Invoke();
  onPress.Invoke(false);
}

}  // namespace varko
