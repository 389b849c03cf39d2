/*
 * Keeps an ordered pair of values inside the bounds and shows it by moving the anchors of two
 * handles and a fill. A press picks a handle, and presses and drags turn the pointer position into
 * a value that goes through Set, which clamps, orders, redraws and notifies. Load stores the
 * handle paths, and Awake resolves them once the object tree can be searched.
 */
#include "platform/ui/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void RangeSlider::Load(const SceneValues& v) {
  Selectable::Load(v);
  _min = ReadFloat(v, "minValue", _min);
  _max = ReadFloat(v, "maxValue", _max);
  if (_min > _max) std::swap(_min, _max);
  _wholeNumbers = ReadBool(v, "wholeNumbers", _wholeNumbers);
  _lowPath = ReadString(v, "lowHandleRect", _lowPath);
  _highPath = ReadString(v, "highHandleRect", _highPath);
  _fillPath = ReadString(v, "fillRect", _fillPath);
  // Comes after the bounds and the whole number flag, because Set clamps against them.
  Set(ReadFloat(v, "lowValue", _min), ReadFloat(v, "highValue", _max), false);
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
  LoadPersistentCalls(onPointerUp, *this, v, "onPointerUp");
}

void RangeSlider::Awake() {
  Selectable::Awake();
  auto find = [this](const std::string& path, Handle<Object>& out) {
    if (path.empty()) return;
    Object* o = ResolveObjectPath(object(), path);
    if (!o) o = object().FindDeep(path);
    if (o) out = o->handle();
  };
  find(_lowPath, _lowHandle);
  find(_highPath, _highHandle);
  find(_fillPath, _fill);
  UpdateVisuals();
}

float RangeSlider::Clamp(float v) const {
  if (!std::isfinite(v)) v = _min;
  v = std::clamp(v, _min, _max);
  // Rounding alone could leave the bounds. With bounds 0.4 to 3.6, 3.6 rounds to 4 and is brought
  // back to 3, and 0.4 rounds to 0 and is raised to 1.
  if (_wholeNumbers) v = std::clamp(std::round(v), std::ceil(_min), std::max(std::ceil(_min), std::floor(_max)));
  return v;
}

float RangeSlider::Normalized(float v) const {
  if (_max == _min) return 0;
  return std::clamp((v - _min) / (_max - _min), 0.0f, 1.0f);
}

void RangeSlider::Set(float low, float high, bool notify) {
  if (!std::isfinite(low)) low = _low;
  if (!std::isfinite(high)) high = _high;
  low = Clamp(low);
  high = Clamp(high);
  if (low > high) std::swap(low, high);
  // Unchanged values stop here, so a drag that stays on one whole number sends no repeated events.
  if (low == _low && high == _high) return;
  _low = low;
  _high = high;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_low, _high);
}

void RangeSlider::SetBounds(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  if (min > max) std::swap(min, max);
  _min = min;
  _max = max;
  // Written directly and not through Set, which would skip the redraw when the values stay the
  // same. The handles must still move: 2 lies at 0.2 in bounds 0 to 10 but at 0.4 in 0 to 5.
  float low = Clamp(_low), high = Clamp(_high);
  _low = std::min(low, high);
  _high = std::max(low, high);
  UpdateVisuals();
}

void RangeSlider::SetWholeNumbers(bool on) {
  _wholeNumbers = on;
  Set(_low, _high, true);
}

void RangeSlider::UpdateVisuals() {
  float lo = normalizedLow(), hi = normalizedHigh();
  auto at = [](Object* o, float a, float b) {
    if (!o) return;
    o->rect().anchorMin.x = a;
    o->rect().anchorMax.x = b;
  };
  at(_lowHandle.Get(), lo, lo);
  at(_highHandle.Get(), hi, hi);
  at(_fill.Get(), lo, hi);
}

// The track is the handles' parent (else the slider itself).
float RangeSlider::ValueAt(Vec2 p) const {
  const Object* track = &object();
  if (Object* h = _lowHandle.Get(); h && h->parent()) track = h->parent();
  const Rect& r = track->rect().screenRect;
  float n = r.width > 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  return _min + (_max - _min) * n;
}

void RangeSlider::MoveActive(Vec2 p) {
  float v = ValueAt(p);
  // The moving handle stops at the other one: with 2 and 6, dragging the low handle to 8 gives 6
  // and 6.
  if (_active == Thumb::Low) Set(std::min(v, _high), _high, true);
  else if (_active == Thumb::High) Set(_low, std::max(v, _low), true);
}

void RangeSlider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!e.primaryButton || !IsInteractable()) return;
  float v = ValueAt(e.position);
  // Between the handles the nearer one is taken, the low one on a tie: with 2 and 6, a press at 4
  // takes low and at 5 high. When both sit on the maximum the low one is taken, since the high one
  // could not move away.
  if (v < _low) _active = Thumb::Low;
  else if (v > _high) _active = Thumb::High;
  else if (_low == _high) _active = _high >= _max ? Thumb::Low : Thumb::High;  // handles on one value
  else _active = (v - _low) <= (_high - v) ? Thumb::Low : Thumb::High;
  MoveActive(e.position);
}

void RangeSlider::OnDrag(PointerEventData& e) {
  if (e.primaryButton && isActiveAndEnabled() && IsInteractable()) MoveActive(e.position);
}

void RangeSlider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  bool wasPressed = _active != Thumb::None;
  // Cleared before the event, so listeners already see no active handle.
  _active = Thumb::None;
  if (wasPressed && e.primaryButton) onPointerUp.Invoke();
}

}  // namespace varko
