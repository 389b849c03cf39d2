/*
 * Sends primary-button clicks to onClick through Press, so a tap and a direct call meet the same
 * active and interactable checks.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PersistentCall.h"

namespace varko {

void Button::Load(const SceneValues& v) {
  Selectable::Load(v);
  LoadPersistentCalls(onClick, *this, v, "onClick");
}

void Button::OnPointerClick(PointerEventData& e) {
  if (!e.primaryButton) return;
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace varko
