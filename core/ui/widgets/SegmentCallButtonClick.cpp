#include "core/ui/widgets/SegmentCallButtonClick.h"

#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/SegmentedControl.h"

namespace varko {

void SegmentCallButtonClick::Load(const SceneValues& v) { _buttonPaths = ReadStringList(v, "buttons"); }

void SegmentCallButtonClick::Start() {
  for (auto& p : _buttonPaths) {
    Object* o = ResolveObjectPath(object(), p);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    _buttons.push_back(b ? b->handle() : Handle<Component>());
  }
  CurrentIndex = 0;
  auto* control = GetComponent<SegmentedControl>();
  if (!control) return;
  auto self = handleAs<SegmentCallButtonClick>();
  _listener = control->onValueChanged.AddListener([self](int i) {
    if (auto* s = self.Get()) s->OnSegmentChanged(i);
  });
}

void SegmentCallButtonClick::OnDestroy() {
  if (auto* control = GetComponent<SegmentedControl>()) control->onValueChanged.RemoveListener(_listener);
}

void SegmentCallButtonClick::OnSegmentChanged(int index) {
  CurrentIndex = index;
  if (_onlySegmented) {
    _onlySegmented = false;
    return;
  }
  if (index < 0 || index >= static_cast<int>(_buttons.size())) return;
  if (auto* b = dynamic_cast<Button*>(_buttons[static_cast<size_t>(index)].Get())) b->onClick.Invoke();
  WasClicked = true;
}

}  // namespace varko
