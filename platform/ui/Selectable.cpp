/*
 * Keeps the interaction state of a widget and shows it as a tint on a target graphic. Pointer
 * events and SetInteractable change the flags, CurrentState reduces them to one state, and
 * ApplyState turns that into a colour. Update compares the state with _lastState, which catches
 * changes that arrive without a call here, such as a canvas group above being switched off.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void Selectable::Load(const SceneValues& v) {
  _interactable = ReadBool(v, "interactable", _interactable);
  transition = ReadEnum(v, "transition", transition, {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
  _targetPath = ReadString(v, "targetGraphic", _targetPath);
  if (auto it = v.find("colors"); it != v.end() && it->is_object()) {
    auto read = [&](const char* key, Color& c) {
      // A colour given by style id is resolved once, at load, and stored as a plain colour.
      if (auto cv = ReadColor(*it, key)) c = cv->styleId.empty() ? cv->color : UiSystem::Of(runtime()).ResolveColor(cv->styleId);
    };
    read("normalColor", colors.normal);
    read("highlightedColor", colors.highlighted);
    read("pressedColor", colors.pressed);
    read("disabledColor", colors.disabled);
    colors.fadeDuration = ReadFloat(*it, "fadeDuration", colors.fadeDuration);
  }
}

void Selectable::Awake() {
  // A target set in code before Awake wins over the loaded path, even when it was set to null.
  if (_hasTarget) return;
  Graphic* g = nullptr;
  if (!_targetPath.empty())
    if (Object* o = ResolveObjectPath(object(), _targetPath)) g = o->GetComponent<Graphic>();
  if (!g) g = GetComponent<Graphic>();
  if (g) _target = g->handle();
  _hasTarget = true;
}

Graphic* Selectable::targetGraphic() const { return dynamic_cast<Graphic*>(_target.Get()); }

void Selectable::SetTargetGraphic(Graphic* g) {
  _target = g ? g->handle() : Handle<Component>();
  _hasTarget = true;
  // No state has the value -1, so the next Update sees a difference and tints the new graphic.
  _lastState = -1;
}

void Selectable::SetInteractable(bool on) {
  if (_interactable == on) return;
  _interactable = on;
  if (!on) {
    // Turning the widget off drops a press in progress and gives up the selection if this object
    // holds it.
    _pressed = false;
    auto& es = UiSystem::Of(runtime()).eventSystem();
    if (es.currentSelectedGameObject() == gameObject()) es.SetSelectedGameObject(nullptr);
  }
  ApplyState(true);
}

bool Selectable::IsInteractable() const {
  if (!_interactable) return false;
  for (const Object* o = gameObject(); o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // The remaining groups on this object still count; the climb ends after them.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

void Selectable::Select() {
  if (!isActiveAndEnabled()) return;
  UiSystem::Of(runtime()).eventSystem().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!e.primaryButton || !IsInteractable()) return;
  Select();
  _pressed = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability is not asked here, so a press is released even if the widget was turned off
  // meanwhile.
  if (!e.primaryButton) return;
  _pressed = false;
  ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) { _selected = true; }
void Selectable::OnDeselect(BaseEventData&) { _selected = false; }

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  _pressed = false;
  ApplyState(true);
}

void Selectable::Update() {
  if (static_cast<int>(CurrentState()) != _lastState) ApplyState(false);
}

Selectable::State Selectable::CurrentState() const {
  // Disabled outranks pressed.
  if (!IsInteractable()) return State::Disabled;
  return _pressed ? State::Pressed : State::Normal;
}

void Selectable::ApplyState(bool instant) {
  State s = CurrentState();
  // Recorded before the early returns, so Update does not call again each frame when there is
  // nothing to tint.
  _lastState = static_cast<int>(s);
  if (transition != Transition::ColorTint || !gameObject()) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  Color tint = s == State::Disabled ? colors.disabled : s == State::Pressed ? colors.pressed : colors.normal;
  g->CrossFadeColor(tint, instant ? 0 : colors.fadeDuration, true);
}

}  // namespace varko
