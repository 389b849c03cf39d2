/*
 * Decides between a tap and a hold in one coroutine started by the press. The release only clears
 * a flag, which the coroutine reads after the click time and then once a frame.
 */
#include "core/ui/widgets/ButtonClickHold.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void ButtonClickHold::Load(const SceneValues& v) {
  _buttonPath = ReadString(v, "button", _buttonPath);
  _holdPath = ReadString(v, "holdButton", _holdPath);
  LoadPersistentCalls(onClick, *this, v, "onClick");
  LoadPersistentCalls(onHoldDown, *this, v, "onHoldDown");
  LoadPersistentCalls(onHoldUp, *this, v, "onHoldUp");
}

Image* ButtonClickHold::button() const { return dynamic_cast<Image*>(_button.Get()); }
Image* ButtonClickHold::holdButton() const { return dynamic_cast<Image*>(_hold.Get()); }

void ButtonClickHold::Awake() {
  auto find = [&](const std::string& path) -> Handle<Component> {
    if (path.empty()) return {};
    Object* o = ResolveObjectPath(object(), path);
    Image* i = o ? o->GetComponent<Image>() : nullptr;
    return i ? i->handle() : Handle<Component>();
  };
  _button = find(_buttonPath);
  _hold = find(_holdPath);
  ResetFills();
}

void ButtonClickHold::ResetFills() {
  if (Image* b = button()) b->SetFillAmount(1);
  if (Image* h = holdButton()) h->SetFillAmount(0);
}

void ButtonClickHold::OnPointerDown(PointerEventData& e) {
  if (!e.primaryButton) return;
  _down = true;
  _pressTime = runtime().time().time();
  // Stopping the earlier coroutine keeps two of them from writing the fill and the pressed flag at
  // once.
  if (_task) StopCoroutine(_task);
  ResetFills();
  _task = StartCoroutine(Hold());
}

void ButtonClickHold::OnPointerUp(PointerEventData& e) {
  if (!e.primaryButton) return;
  _down = false;
}

Task ButtonClickHold::Hold() {
  pressed = true;
  // The choice is made when this wait ends, not at release: a finger lifted after 0.1 s gets its
  // onClick at about 0.3 s.
  co_await WaitForSeconds(CLICK_TIME);
  if (!_down) {
    pressed = false;
    onClick.Invoke();
    co_return;
  }
  onHoldDown.Invoke();
  for (;;) {
    // Time counts from the press, so the fill starts near 0.3 / 15 = 0.02 and reaches one half at
    // 7.5 s.
    double elapsed = runtime().time().time() - _pressTime;
    if (!_down || elapsed >= MaxHoldTime) break;
    if (Image* h = holdButton()) h->SetFillAmount(static_cast<float>(std::min(1.0, elapsed / MaxHoldTime)));
    co_await NextFrame();
  }
  // The images and the flag are back at rest before onHoldUp, so its listeners see the finished
  // state.
  ResetFills();
  pressed = false;
  onHoldUp.Invoke();
}

}  // namespace varko
