/*
 * Moves a content rectangle behind a viewport in response to drags, wheel input and code, then
 * lets it glide or spring back. UpdateBounds measures both rectangles in canvas space, and
 * CalculateOffset derives from them how far the content must move to cover the view again.
 * LateUpdate applies spring and inertia while no drag is on, derives the velocity during one, and
 * raises onValueChanged. The bounds are cached, so events and position calls refresh them before
 * use.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Runtime.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {
// Moves current towards target like a critically damped spring, carrying the speed between calls
// in velocity. The polynomial stands in for e to the power x, and a step that would pass the
// target lands on it and stops.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// Dampens a pull past the edge: the result grows ever more slowly and stays below viewSize. With
// over = 100 and viewSize = 200 it is (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::Load(const SceneValues& v) {
  _contentPath = ReadString(v, "content", _contentPath);
  _viewportPath = ReadString(v, "viewport", _viewportPath);
  horizontal = ReadBool(v, "horizontal", horizontal);
  vertical = ReadBool(v, "vertical", vertical);
  movementType = ReadEnum(v, "movementType", movementType,
                          {{"Unrestricted", MovementType::Unrestricted},
                           {"Elastic", MovementType::Elastic},
                           {"Clamped", MovementType::Clamped}});
  elasticity = ReadFloat(v, "elasticity", elasticity);
  inertia = ReadBool(v, "inertia", inertia);
  decelerationRate = ReadFloat(v, "decelerationRate", decelerationRate);
  scrollSensitivity = ReadFloat(v, "scrollSensitivity", scrollSensitivity);
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
}

// Objects already set from code are kept; scene paths come next, then the default child names.
void ScrollRect::Awake() {
  if (!_viewport) {
    Object* vp = _viewportPath.empty() ? object().Find("Viewport") : ResolveObjectPath(object(), _viewportPath);
    if (vp) _viewport = vp->handle();
  }
  if (!_content) {
    Object* c = nullptr;
    if (!_contentPath.empty()) c = ResolveObjectPath(object(), _contentPath);
    else if (!(c = object().Find("Viewport/Content"))) c = object().Find("Content");
    if (c) _content = c->handle();
  }
}

Object* ScrollRect::viewport() const {
  Object* v = _viewport.Get();
  return v ? v : gameObject();
}

void ScrollRect::UpdateBounds() {
  auto& layout = UiSystem::Of(runtime()).layout();
  Rect vr = layout.CanvasRect(*viewport());
  _view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  Object* c = content();
  if (!c) {
    _contentBounds = _view;
    return;
  }
  Rect cr = layout.CanvasRect(*c);
  Vec2 size{cr.width, cr.height};
  Vec2 center{cr.x + cr.width / 2, cr.y + cr.height / 2};
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vec2 pivot = c->rect().pivot;
  Vec2 excess{_view.size().x - size.x, _view.size().y - size.y};
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = _view.size().x;
  }
  // With pivot y 1, content 100 high at the top of a view spanning 0..300 has its center at 250.
  // The excess of 200 moves that down by 200 * 0.5 to 150, so the bounds become 0..300 and need no
  // correction.
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = _view.size().y;
  }
  _contentBounds = {{center.x - size.x / 2, center.y - size.y / 2}, {center.x + size.x / 2, center.y + size.y / 2}};
}

// Returns the move that closes a gap between a content edge and the view edge once delta is
// applied, or zero. With the view starting at x = 0 and the content at x = 30, offset.x is -30.
// The tolerance of 0.001 keeps rounding errors from counting as gaps.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 min{_contentBounds.min.x + delta.x, _contentBounds.min.y + delta.y};
  Vec2 max{_contentBounds.max.x + delta.x, _contentBounds.max.y + delta.y};
  if (horizontal) {
    float maxOffset = _view.max.x - max.x, minOffset = _view.min.x - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = _view.max.y - max.y, minOffset = _view.min.y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  Object* c = content();
  if (!c) return;
  Vec2& cur = c->rect().anchoredPosition;
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (p == cur) return;
  float dx = p.x - cur.x, dy = p.y - cur.y;
  cur = p;
  // Shifting the cached bounds keeps them in step with the new position without measuring again.
  _contentBounds.min = {_contentBounds.min.x + dx, _contentBounds.min.y + dy};
  _contentBounds.max = {_contentBounds.max.x + dx, _contentBounds.max.y + dy};
}

// Screen y runs down and canvas y runs up, hence the flip; at screen height 1080 and scale factor
// 2, y = 100 becomes 490.
Vec2 ScrollRect::LocalCursor(Vec2 screen) const {
  auto& ui = UiSystem::Of(runtime());
  float s = ui.ScaleFactorOf(object());
  return {screen.x / s, (ui.screenSize().y - screen.y) / s};
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float cs = _contentBounds.size().x, vs = _view.size().x;
  // Content that fits leaves no hidden distance to divide by, so the result is one of the two
  // ends.
  if (cs <= vs + 0.001f) return _view.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
  return (_view.min.x - _contentBounds.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float cs = _contentBounds.size().y, vs = _view.size().y;
  if (cs <= vs + 0.001f) return _view.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
  return (_view.min.y - _contentBounds.min.y) / (cs - vs);
}

Vec2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  Object* c = content();
  if (!c || !std::isfinite(value)) return;
  // Content resized just before this call must be laid out first, or the hidden distance would
  // come from its old size.
  UiSystem::Of(runtime()).UpdateLayout();
  UpdateBounds();
  float hidden = axis == 0 ? _contentBounds.size().x - _view.size().x : _contentBounds.size().y - _view.size().y;
  float viewMin = axis == 0 ? _view.min.x : _view.min.y;
  float contentMin = axis == 0 ? _contentBounds.min.x : _contentBounds.min.y;
  float& pos = axis == 0 ? c->rect().anchoredPosition.x : c->rect().anchoredPosition.y;
  // Shifts by the wanted content start minus the present one: with hidden = 700, value = 0.5 and
  // the view at 0, a start of -700 has to become -350, so the position grows by 350.
  float target = pos + (viewMin - value * hidden) - contentMin;
  if (std::fabs(pos - target) > 0.01f) {
    // The glide on this axis ends too, as it would carry the content away from the position just
    // set.
    pos = target;
    (axis == 0 ? velocity.x : velocity.y) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (!e.primaryButton) return;
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!e.primaryButton || !isActiveAndEnabled()) return;
  if (dragInterceptor && dragInterceptor(DragPhase::Begin, e)) return;
  UpdateBounds();
  _pointerStart = LocalCursor(e.position);
  if (Object* c = content()) _contentStart = c->rect().anchoredPosition;
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!e.primaryButton || !isActiveAndEnabled()) return;
  if (dragInterceptor && dragInterceptor(DragPhase::Drag, e)) return;
  Object* c = content();
  if (!c) return;
  if (!_dragging) {
    // A drag handed back from elsewhere starts here, from the current position.
    UpdateBounds();
    _pointerStart = LocalCursor(e.position);
    _contentStart = c->rect().anchoredPosition;
    _dragging = true;
    return;
  }
  UpdateBounds();
  Vec2 cursor = LocalCursor(e.position);
  // Measured from the start of the drag, not from the last event, so the damping below never
  // builds on its own earlier result.
  Vec2 pos{_contentStart.x + cursor.x - _pointerStart.x, _contentStart.y + cursor.y - _pointerStart.y};
  Vec2 cur = c->rect().anchoredPosition;
  Vec2 offset = CalculateOffset({pos.x - cur.x, pos.y - cur.y});
  pos = {pos.x + offset.x, pos.y + offset.y};
  // The offset has put the content back at the edge; elastic movement lets it out again by the
  // damped distance.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, _view.size().x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, _view.size().y);
  }
  SetContentAnchoredPosition(pos);
}

// There is no active check, so a view disabled during the drag still leaves the dragging state.
// The velocity is kept for LateUpdate to glide on.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!e.primaryButton) return;
  if (dragInterceptor && dragInterceptor(DragPhase::End, e)) {
    _dragging = false;
    return;
  }
  _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  UpdateBounds();
  Vec2 d = e.scrollDelta;
  if (vertical && !horizontal) {
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    // A vertical wheel turned upwards moves towards the left end.
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = -d.y;
    d.y = 0;
  }
  Object* c = content();
  if (!c) return;
  Vec2 cur = c->rect().anchoredPosition;
  // Positive y (wheel up) moves towards the top, positive x towards the right end.
  Vec2 pos{cur.x - d.x * scrollSensitivity, cur.y - d.y * scrollSensitivity};
  if (movementType == MovementType::Clamped) {
    Vec2 off = CalculateOffset({pos.x - cur.x, pos.y - cur.y});
    pos = {pos.x + off.x, pos.y + off.y};
  }
  SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
  Object* c = content();
  if (!c) return;
  // Unscaled time keeps the view moving while game time is slowed or paused.
  float dt = static_cast<float>(runtime().time().unscaledDeltaTime());
  UpdateBounds();
  Vec2 offset = CalculateOffset({});
  if (!_dragging && dt > 0 && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 pos = c->rect().anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = axis == 0 ? velocity.x : velocity.y;
      float& p = axis == 0 ? pos.x : pos.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        p = SmoothDamp(p, p + off, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
        // a speed of 1000 falls to 135.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vec2 cur = c->rect().anchoredPosition;
      Vec2 off = CalculateOffset({pos.x - cur.x, pos.y - cur.y});
      pos = {pos.x + off.x, pos.y + off.y};
    }
    SetContentAnchoredPosition(pos);
  }
  Vec2 now = c->rect().anchoredPosition;
  // Blends in the speed since the last recorded position, weighted 0.2 at dt = 0.02, so holding
  // still before release lets the glide fade. The first frame has no earlier position to compare
  // with.
  if (_dragging && inertia && dt > 0 && _havePrev) {
    Vec2 fresh{(now.x - _prevPosition.x) / dt, (now.y - _prevPosition.y) / dt};
    float k = std::min(1.0f, dt * 10);
    velocity = {velocity.x + (fresh.x - velocity.x) * k, velocity.y + (fresh.y - velocity.y) * k};
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  // The first frame only records the state. Later the state is stored before listeners run, so a
  // move made by a listener counts as a change in the next frame.
  if (!_havePrev || _view != _prevView || _contentBounds != _prevContent || now != _prevPosition) {
    bool first = !_havePrev;
    _prevView = _view;
    _prevContent = _contentBounds;
    _prevPosition = now;
    _havePrev = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace varko
