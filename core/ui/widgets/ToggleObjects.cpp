/*
 * Keeps a list of graphics in step with the toggle on the same object. Load reads their paths, and
 * Awake turns these into handles and subscribes to the toggle. Apply then does the showing, over
 * time when the value changes and at once in OnEnable, which catches up with the toggle's current
 * state.
 */
#include "core/ui/widgets/ToggleObjects.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Toggle.h"

namespace varko {

void ToggleObjects::Load(const SceneValues& v) {
  _paths = ReadStringList(v, "graphics");
  fadeDuration = ReadFloat(v, "fadeDuration", fadeDuration);
}

std::vector<Graphic*> ToggleObjects::graphics() const {
  std::vector<Graphic*> out;
  for (auto& h : _graphics)
    if (auto* g = dynamic_cast<Graphic*>(h.Get())) out.push_back(g);
  return out;
}

void ToggleObjects::Awake() {
  for (auto& p : _paths)
    if (Object* o = ResolveObjectPath(object(), p))
      if (auto* g = o->GetComponent<Graphic>()) _graphics.push_back(g->handle());
  auto* toggle = GetComponent<Toggle>();
  if (!toggle) return;
  auto self = handleAs<ToggleObjects>();
  _listener = toggle->onValueChanged.AddListener([self](bool on) {
    if (auto* s = self.Get()) s->Apply(on, false);
  });
}

void ToggleObjects::OnDestroy() {
  if (auto* toggle = GetComponent<Toggle>()) toggle->onValueChanged.RemoveListener(_listener);
}

void ToggleObjects::OnEnable() {
  if (auto* toggle = GetComponent<Toggle>()) Apply(toggle->isOn(), true);
}

void ToggleObjects::Apply(bool on, bool instant) {
  auto* toggle = GetComponent<Toggle>();
  bool fade = toggle && toggle->toggleTransition == Toggle::ToggleTransition::Fade;
  for (Graphic* g : graphics()) {
    if (fade) {
      // A fading graphic stays enabled even when off and only its alpha goes to 0, since disabling
      // it would cut the fade-out short.
      g->SetEnabled(true);
      g->CrossFadeAlpha(on ? 1 : 0, instant ? 0 : fadeDuration, true);
    } else {
      // An earlier fade may have left the alpha at 0, which would keep an enabled graphic unseen.
      g->SetFadeAlpha(1);
      g->SetEnabled(on);
    }
  }
}

}  // namespace varko
