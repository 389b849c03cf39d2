/*
 * Keeps an on/off state, fades a graphic to match it and reports changes through an event. Awake
 * turns the scene's paths into handles, and enabling, disabling and destroying keep the group's
 * list in step. Taps and the public setters all go through Set, where an active group can overrule
 * the change before the graphic and the listeners hear of it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/ToggleGroup.h"

namespace varko {

void Toggle::Load(const SceneValues& v) {
  Selectable::Load(v);
  // Stored directly, so loading raises no event and tells no group; ToggleGroup::Start settles
  // several toggles loaded as on.
  _isOn = ReadBool(v, "isOn", _isOn);
  toggleTransition = ReadEnum(v, "toggleTransition", toggleTransition,
                              {{"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade}});
  _graphicPath = ReadString(v, "graphic", _graphicPath);
  _groupPath = ReadString(v, "group", _groupPath);
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
}

void Toggle::Awake() {
  Selectable::Awake();
  // A graphic or group set by code before waking is kept, and the scene's path is then ignored.
  if (!_graphicPath.empty() && !_graphic)
    if (Object* o = ResolveObjectPath(object(), _graphicPath))
      if (auto* g = o->GetComponent<Graphic>()) _graphic = g->handle();
  if (!_groupPath.empty() && !_group)
    if (Object* o = ResolveObjectPath(object(), _groupPath))
      if (auto* g = o->GetComponent<ToggleGroup>()) _group = g->handle();
}

ToggleGroup* Toggle::group() const { return dynamic_cast<ToggleGroup*>(_group.Get()); }
Graphic* Toggle::graphic() const { return dynamic_cast<Graphic*>(_graphic.Get()); }

void Toggle::SetGraphic(Graphic* g) {
  _graphic = g ? g->handle() : Handle<Component>();
  PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (auto* old = group()) old->UnregisterToggle(this);
  _group = g ? g->handle() : Handle<Component>();
  // An inactive toggle only remembers the group here; OnEnable registers it later.
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (_isOn) g->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (auto* g = group()) g->RegisterToggle(this);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (auto* g = group()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (auto* g = group()) g->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!e.primaryButton || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  // Stored before the group is asked, because AnyTogglesOn reads this field and would otherwise
  // count the toggle being switched off as still on.
  _isOn = on;
  ToggleGroup* g = group();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Switching off the last toggle that is on is reverted when the group forbids it; listeners
    // are then called with true.
    if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      _isOn = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* g = graphic();
  if (!g || !gameObject()) return;
  g->CrossFadeAlpha(_isOn ? 1 : 0, instant ? 0 : FADE_DURATION, true);
}

}  // namespace varko
