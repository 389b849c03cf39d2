/*
 * Links a button to a toggle that may sit elsewhere in the scene. Load keeps the toggle's path,
 * Awake resolves it to a handle, and the click listener looks the toggle up at press time, so
 * SetToggle can swap it later.
 */
#include "core/ui/widgets/ToggleButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Toggle.h"

namespace varko {

void ToggleButton::Load(const SceneValues& v) { _togglePath = ReadString(v, "toggle", _togglePath); }

Toggle* ToggleButton::toggle() const { return dynamic_cast<Toggle*>(_toggle.Get()); }
void ToggleButton::SetToggle(Toggle* t) { _toggle = t ? t->handle() : Handle<Component>(); }

void ToggleButton::Awake() {
  if (!_togglePath.empty())
    if (Object* o = ResolveObjectPath(object(), _togglePath))
      if (auto* t = o->GetComponent<Toggle>()) _toggle = t->handle();
  auto* button = GetComponent<Button>();
  if (!button) return;
  // The listener holds a handle rather than `this`, so a click after the component is gone does
  // nothing.
  auto self = handleAs<ToggleButton>();
  button->onClick.AddPersistentListener([self] {
    if (auto* s = self.Get())
      if (Toggle* t = s->toggle()) t->SetIsOn(!t->isOn());
  });
}

}  // namespace varko
