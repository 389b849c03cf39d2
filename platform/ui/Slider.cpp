/*
 * Maps a value in a range to the anchors of a fill and a handle, and pointer positions back to a
 * value. Setters, presses and drags end in Set, which clamps, compares, redraws and then notifies.
 * The visuals work on the normalised value, so direction matters only in UpdateVisuals and
 * UpdateDrag.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void Slider::Load(const SceneValues& v) {
  Selectable::Load(v);
  _min = ReadFloat(v, "minValue", _min);
  _max = ReadFloat(v, "maxValue", _max);
  _wholeNumbers = ReadBool(v, "wholeNumbers", _wholeNumbers);
  _direction = ReadEnum(v, "direction", _direction,
                        {{"LeftToRight", Direction::LeftToRight},
                         {"RightToLeft", Direction::RightToLeft},
                         {"BottomToTop", Direction::BottomToTop},
                         {"TopToBottom", Direction::TopToBottom}});
  // Read after the bounds and the whole-number flag, because Clamp depends on them.
  _value = Clamp(ReadFloat(v, "value", _value));
  _fillPath = ReadString(v, "fillRect", _fillPath);
  _handlePath = ReadString(v, "handleRect", _handlePath);
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
}

void Slider::Awake() {
  Selectable::Awake();
  if (!_fillPath.empty())
    if (Object* o = ResolveObjectPath(object(), _fillPath)) _fill = o->handle();
  if (!_handlePath.empty())
    if (Object* o = ResolveObjectPath(object(), _handlePath)) _handle = o->handle();
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  if (!std::isfinite(v)) v = _min;
  // std::clamp needs its bounds in order, while _min may lie above _max.
  float lo = std::min(_min, _max), hi = std::max(_min, _max);
  v = std::clamp(v, lo, hi);
  return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float c = Clamp(v);
  // Compared after clamping: pushing a slider at its maximum of 10 to 12 raises no event.
  if (c == _value) return;
  _value = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (_max == _min) return 0;
  return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(_min + (_max - _min) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
  _min = v;
  Set(_value, true);
  // Set returns early when the value survives the new bound, yet its fraction has moved: 5 in 0 to
  // 10 sits at 0.5, but in 4 to 10 at about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  _max = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  _wholeNumbers = on;
  Set(_value, true);
}

void Slider::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, with the handle at 0.25 or 0.75.
  float n = normalizedValue();
  int axis = vertical() ? 1 : 0;
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (Object* f = _fill.Get()) {
    auto& rt = f->rect();
    set(rt.anchorMin, reverseValue() ? 1 - n : 0);
    set(rt.anchorMax, reverseValue() ? 1 : n);
  }
  if (Object* h = _handle.Get()) {
    auto& rt = h->rect();
    set(rt.anchorMin, reverseValue() ? 1 - n : n);
    set(rt.anchorMax, reverseValue() ? 1 - n : n);
  }
}

void Slider::UpdateDrag(Vec2 p) {
  // The track is the handle's or the fill's parent, else the slider itself.
  Object* track = &object();
  if (Object* h = _handle.Get(); h && h->parent()) track = h->parent();
  else if (Object* f = _fill.Get(); f && f->parent()) track = f->parent();
  const Rect& r = track->rect().screenRect;
  float n;
  // Screen y grows downwards, hence the flip. On a track at y 100 with height 200, a press at 150
  // gives 0.75, which TopToBottom turns into 0.25.
  if (vertical()) n = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
  else n = r.width > 0 ? (p.x - r.x) / r.width : 0;
  n = std::clamp(n, 0.0f, 1.0f);
  SetNormalizedValue(reverseValue() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.primaryButton && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  // A drag already under way stops changing the value once the slider is disabled or not
  // interactable.
  if (e.primaryButton && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

}  // namespace varko
