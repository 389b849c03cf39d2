/*
 * Tracks a group's toggles through handles and turns the others off when one goes on. Toggles
 * register themselves when enabled and call NotifyToggleOn from their Set, which in turn calls Set
 * on the others. The loops over toggles() run on a fresh list, so a listener that registers or
 * unregisters a toggle does not change the list being walked.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/SceneRead.h"
#include "platform/ui/Toggle.h"

namespace varko {

void ToggleGroup::Load(const SceneValues& v) { allowSwitchOff = ReadBool(v, "allowSwitchOff", allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& h : _toggles)
    if (auto* t = dynamic_cast<Toggle*>(h.Get())) out.push_back(t);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto* x : toggles())
    if (x == t) return;
  _toggles.push_back(t->handle());
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(_toggles, [t](const Handle<Component>& h) { return !h || h.Get() == t; });
}

// `t` must already be on: each toggle switched off here asks the group whether any is on, and
// would turn itself back on if none were.
void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
  for (auto* x : toggles()) {
    if (x == t) continue;
    if (sendCallback) x->SetIsOn(false);
    else x->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (auto* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this the last toggle would switch itself back on when the group forbids switching off.
  allowSwitchOff = true;
  for (auto* t : toggles()) {
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::Start() {
  // One toggle on at most; the first one on wins.
  auto on = ActiveToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
  if (on.empty() && !allowSwitchOff && !_toggles.empty())
    if (auto all = toggles(); !all.empty()) all.front()->SetIsOnWithoutNotify(true);
}

}  // namespace varko
