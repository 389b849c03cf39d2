/*
 * Turns a scroll position, counted in entries, into vertical offsets around the middle. Dragging,
 * settling and immediate jumps pass through SetPosition, which bounds the position, places the
 * entries and raises onScrolling when the middle entry changes. With wrap-around the position is
 * unbounded and selectedIndex folds it back into the entry range.
 */
#include "platform/ui/SnapScrollWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void SnapScrollWheel::Load(const SceneValues& v) {
  transitionSpeed = ReadFloat(v, "transitionSpeed", transitionSpeed);
  // Kept at 1 or more because OnDrag divides by it.
  itemHeight = std::max(1.0f, ReadFloat(v, "itemHeight", itemHeight));
  _wrap = ReadBool(v, "wrapAround", _wrap);
  _position = static_cast<float>(ReadInt(v, "selectedIndex", 0));
}

Object* SnapScrollWheel::Content() const {
  for (const char* path : {"Content", "Viewport/Content", "Viewport"})
    if (Object* c = object().Find(path)) return c;
  return gameObject();
}

std::vector<Object*> SnapScrollWheel::CollectEntries() {
  Object* content = Content();
  std::vector<Object*> out;
  for (size_t i = 0; i < content->ChildCount(); ++i) out.push_back(content->GetChild(i));
  // Entries added or removed since: keep the wheel on an entry that exists.
  SetPosition(_wrap ? _position : std::clamp(_position, 0.0f, static_cast<float>(std::max<size_t>(out.size(), 1) - 1)));
  return out;
}

Object* SnapScrollWheel::entry(int index) const {
  Object* content = Content();
  return index >= 0 && static_cast<size_t>(index) < content->ChildCount() ? content->GetChild(static_cast<size_t>(index))
                                                                          : nullptr;
}

int SnapScrollWheel::itemCount() const { return static_cast<int>(Content()->ChildCount()); }

int SnapScrollWheel::selectedIndex() const {
  int n = itemCount();
  if (n == 0) return 0;
  int i = static_cast<int>(std::lround(_position));
  // The second modulo handles negative positions: with 5 entries, -1 gives -1, then 4.
  return _wrap ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
}

void SnapScrollWheel::Awake() {
  // _lastReported starts at -1, so this first placement raises onScrolling for the starting entry
  // unless it was reported earlier.
  SetPosition(_position);
  _lastReported = selectedIndex();
}

void SnapScrollWheel::SetWrapAround(bool on) {
  if (_wrap == on) return;
  int n = itemCount();
  // Keep the entry shown; without wrap-around the position is the entry's own index.
  if (!on && n > 0) {
    // Position 7 of 5 entries shows entry 2, so both values shift by -5. Moving the target too
    // keeps the remaining distance of a settle.
    float shift = static_cast<float>(selectedIndex()) - std::round(_position);
    _position += shift;
    _target += shift;
  }
  _wrap = on;
  SetPosition(_position);
}

void SnapScrollWheel::ScrollTo(int index, bool immediate) {
  int n = itemCount();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  float target = static_cast<float>(index);
  if (_wrap) {
    // The nearest turn of the wheel that shows this entry.
    float base = std::round(_position) - static_cast<float>(selectedIndex());
    // With 5 entries at position 9 (entry 4), index 0 gives base 5 and target 5. That is 4 steps
    // back, more than 2.5, so the target becomes 10, one step forward.
    target = base + static_cast<float>(index);
    if (target - _position > n / 2.0f) target -= static_cast<float>(n);
    if (_position - target > n / 2.0f) target += static_cast<float>(n);
  }
  if (immediate) {
    _settling = false;
    SetPosition(target);
  } else {
    _target = target;
    _settling = true;
  }
}

void SnapScrollWheel::SetPosition(float p) {
  int n = itemCount();
  if (!std::isfinite(p)) return;
  if (!_wrap && n > 0) p = std::clamp(p, 0.0f, static_cast<float>(n - 1));
  _position = p;
  Place();
  int s = selectedIndex();
  if (s != _lastReported) {
    // Stored before the event, so a listener that moves the wheel does not get the same entry
    // reported again.
    _lastReported = s;
    onScrolling.Invoke(s);
  }
}

void SnapScrollWheel::Place() {
  Object* content = Content();
  int n = itemCount();
  for (int i = 0; i < n; ++i) {
    float offset = static_cast<float>(i) - _position;
    // Takes the copy nearest the middle: with 5 entries at position 4, entry 0 goes from offset -4
    // to 1, just below the middle.
    if (_wrap && n > 0) offset = offset - std::round(offset / static_cast<float>(n)) * static_cast<float>(n);
    auto& rt = content->GetChild(static_cast<size_t>(i))->rect();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.anchoredPosition = {rt.anchoredPosition.x, -offset * itemHeight};
  }
}

void SnapScrollWheel::OnBeginDrag(PointerEventData&) {
  _dragging = true;
  _settling = false;
}

void SnapScrollWheel::OnDrag(PointerEventData& e) {
  if (!_dragging) return;
  float s = UiSystem::Of(runtime()).ScaleFactorOf(object());
  // Moving the finger up brings the following entries into the middle.
  SetPosition(_position - e.delta.y / s / itemHeight);
}

void SnapScrollWheel::OnEndDrag(PointerEventData&) {
  _dragging = false;
  // Rounds the same way as selectedIndex, so the wheel settles on the entry already reported.
  _target = std::round(_position);
  _settling = true;
}

void SnapScrollWheel::LateUpdate() {
  if (!_settling || _dragging) return;
  float dt = static_cast<float>(runtime().time().unscaledDeltaTime());
  float k = std::min(1.0f, std::max(0.0f, transitionSpeed) * dt);
  float next = _position + (_target - _position) * k;
  if (std::fabs(_target - next) < 0.001f) {
    // Lands on the target exactly, since easing by a fraction would keep leaving a remainder.
    next = _target;
    _settling = false;
  }
  SetPosition(next);
}

}  // namespace varko
