#include "core/ui/widgets/StateControl.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void StateControl::Load(const SceneValues& v) {
  _buttonPaths = ReadStringList(v, "buttons");
  _pagePaths = ReadStringList(v, "objects");
  state = ReadInt(v, "state", state);
  LoadPersistentCalls(OnStateChanged, *this, v, "OnStateChanged");
}

Object* StateControl::page(size_t i) const { return i < _pages.size() ? _pages[i].Get() : nullptr; }
Object* StateControl::mark(size_t i) const { return i < _marks.size() ? _marks[i].Get() : nullptr; }
Object* StateControl::button(size_t i) const {
  Component* b = i < _buttons.size() ? _buttons[i].Get() : nullptr;
  return b ? b->gameObject() : nullptr;
}

void StateControl::Awake() {
  for (auto& p : _buttonPaths) {
    Object* o = ResolveObjectPath(object(), p);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    _buttons.push_back(b ? b->handle() : Handle<Component>());
    Handle<Object> m;
    if (o)
      for (auto& ch : o->children())
        if (ch->GetComponent<Image>()) {
          m = ch->handle();
          break;
        }
    _marks.push_back(m);
  }
  for (auto& p : _pagePaths) {
    Object* o = ResolveObjectPath(object(), p);
    _pages.push_back(o ? o->handle() : Handle<Object>());
  }
  HideAll(true);
  auto self = handleAs<StateControl>();
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (auto* b = dynamic_cast<Button*>(_buttons[i].Get()))
      b->onClick.AddPersistentListener([self, i] {
        if (auto* s = self.Get()) s->Pressed(static_cast<int>(i));
      });
  Show(state, true);
}

void StateControl::HideAll(bool pages) {
  if (pages)
    for (auto& p : _pages)
      if (Object* o = p.Get()) o->SetActive(false);
  for (auto& m : _marks)
    if (Object* o = m.Get()) o->SetActive(false);
}

void StateControl::Show(int i, bool withPage) {
  if (i < 0) return;
  if (withPage)
    if (Object* p = page(static_cast<size_t>(i))) p->SetActive(true);
  if (Object* m = mark(static_cast<size_t>(i))) m->SetActive(true);
}

void StateControl::Pressed(int i) {
  if (i == state) return;
  HideAll(true);
  Show(i, true);
  state = i;
  OnStateChanged.Invoke(i);
}

void StateControl::SetState(int n) {
  if (n == state) return;
  HideAll(true);
  n = std::clamp(n, 0, std::max(0, static_cast<int>(_buttons.size()) - 1));
  state = n;
  Show(n, true);
  OnStateChanged.Invoke(n);
}

void StateControl::SetStateInterface(int n) {
  if (n == state) return;
  HideAll(false);
  n = std::clamp(n, 0, std::max(0, static_cast<int>(_buttons.size()) - 1));
  state = n;
  Show(n, false);
}

void StateControl::Update() {
  if (_pages.empty()) return;
  if (Object* p = page(static_cast<size_t>(std::max(0, state))); p && !p->activeSelf()) p->SetActive(true);
}

}  // namespace varko
