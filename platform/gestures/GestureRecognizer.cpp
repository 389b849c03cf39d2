#include "platform/gestures/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/gestures/GestureSystem.h"

namespace varko {

namespace {
int g_nextId = 1;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 Minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr float RAD_TO_DEG = 57.29578f;
}  // namespace

GestureRecognizer::GestureRecognizer() : _id(g_nextId++) {}

void GestureRecognizer::SetEnabled(bool on) {
  if (_enabled == on) return;
  _enabled = on;
  if (!on) {
    if (isUnderway()) SetState(GestureState::Ended);
    Reset();
  }
}

void GestureRecognizer::SetView(Object* view) {
  _view = view ? view->handle() : Handle<Object>();
  _hasView = view != nullptr;
}

void GestureRecognizer::AllowSimultaneous(GestureRecognizer& other) {
  _together.insert(other._id);
  other._together.insert(_id);
}

void GestureRecognizer::DisallowSimultaneous(GestureRecognizer& other) {
  _together.erase(other._id);
  other._together.erase(_id);
}

bool GestureRecognizer::Over(Vec2 p) const {
  if (!_hasView) return true;
  Object* v = _view.Get();
  if (!v || v->destroyed() || !v->activeInHierarchy()) return false;
  return v->rect().screenRect.Contains(p);
}

std::vector<const Touch*> GestureRecognizer::Tracked() const {
  std::vector<const Touch*> out;
  for (int id : _order)
    if (auto it = _tracked.find(id); it != _tracked.end()) out.push_back(&it->second);
  return out;
}

void GestureRecognizer::ComputeFocus() {
  if (_tracked.empty()) {
    _deltaFocus = {};
    return;
  }
  Vec2 sum{};
  for (auto& [id, t] : _tracked) sum = {sum.x + t.position.x, sum.y + t.position.y};
  float n = static_cast<float>(_tracked.size());
  _focus = {sum.x / n, sum.y / n};
}

bool GestureRecognizer::CanBegin() const {
  if (!_system) return true;
  for (auto& other : _system->recognizers()) {
    if (other.get() == this || !other->isUnderway() || AllowsSimultaneous(*other)) continue;
    for (auto& [id, t] : _tracked)
      if (other->_tracked.count(id)) return false;
  }
  return true;
}

void GestureRecognizer::SetState(GestureState s) {
  _state = s;
  if (s == GestureState::Began) _beganFocus = _focus;
  if (s == GestureState::Possible || s == GestureState::Failed) return;
  onStateUpdated.Invoke(*this);
}

void GestureRecognizer::Advance(bool pastThreshold) {
  if (_state == GestureState::Possible) {
    if (pastThreshold) SetState(CanBegin() ? GestureState::Began : GestureState::Failed);
    return;
  }
  if (isUnderway()) SetState(GestureState::Executing);
}

void GestureRecognizer::EndIfUnderway() {
  if (isUnderway()) SetState(GestureState::Ended);
}

void GestureRecognizer::Reset() {
  _tracked.clear();
  _order.clear();
  _state = GestureState::Possible;
  _deltaFocus = {};
  OnReset();
}

void GestureRecognizer::Feed(TouchPhase phase, const Touch& touch, GestureSystem& system) {
  _system = &system;
  _now = touch.time;
  if (!_enabled) return;
  bool known = phase != TouchPhase::Move && _tracked.count(touch.id) > 0;
  Vec2 before = _focus;
  switch (phase) {
    case TouchPhase::Down:
      if (known || _tracked.size() >= maxTouches() || !Over(touch.position)) return;
      _tracked[touch.id] = touch;
      _order.push_back(touch.id);
      break;
    case TouchPhase::Move: {
      // Every tracked finger that moved in this batch.
      bool any = false;
      for (auto& [id, t] : _tracked) {
        auto it = system.touches().find(id);
        if (it == system.touches().end() || it->second.position == t.position) continue;
        t = it->second;
        any = true;
      }
      if (!any) return;
      break;
    }
    case TouchPhase::Up:
      if (!known) return;
      _tracked.erase(touch.id);
      std::erase(_order, touch.id);
      break;
  }
  if (phase == TouchPhase::Move) {
    ComputeFocus();
    _deltaFocus = Minus(_focus, before);
    if (_state == GestureState::Possible) _moved = {_moved.x + _deltaFocus.x, _moved.y + _deltaFocus.y};
  } else {
    _deltaFocus = {};
    if (_state == GestureState::Possible) _moved = {};
    if (phase == TouchPhase::Down) ComputeFocus();
  }
  // A lifted finger reports its gesture's end at the centre it had.
  if (_state != GestureState::Failed) Update(phase, phase == TouchPhase::Move ? *Tracked().front() : touch);
  if (_state == GestureState::Ended) _state = GestureState::Possible;
  if (phase != TouchPhase::Move) {
    ComputeFocus();
    // A finger more or less moves the centre without any finger moving: no jump in distance.
    if (!_tracked.empty()) _beganFocus = {_beganFocus.x + _focus.x - before.x, _beganFocus.y + _focus.y - before.y};
  }
  if (_tracked.empty()) {
    if (isUnderway()) SetState(GestureState::Ended);
    if (_state != GestureState::Possible) _state = GestureState::Possible;
    OnReset();
  }
}

// Pan

void PanGesture::OnReset() { _lastMove = 0; }

void PanGesture::Update(TouchPhase phase, const Touch&) {
  size_t n = touchCount();
  if (phase == TouchPhase::Move) {
    if (state() == GestureState::Possible) {
      if (n < minimumTouches) return;
      if (Length(moved()) < threshold) return;
      if (!CanBegin()) {
        SetState(GestureState::Failed);
        return;
      }
      _velocity = {};
      _lastMove = now();
      SetState(GestureState::Began);
      return;
    }
    if (!isUnderway()) return;
    double dt = now() - _lastMove;
    if (dt > 0) {
      Vec2 d = deltaFocus();
      Vec2 fresh{static_cast<float>(d.x / dt), static_cast<float>(d.y / dt)};
      float k = static_cast<float>(std::min(1.0, dt * 20));
      _velocity = {_velocity.x + (fresh.x - _velocity.x) * k, _velocity.y + (fresh.y - _velocity.y) * k};
      _lastMove = now();
    }
    SetState(GestureState::Executing);
    return;
  }
  if (phase == TouchPhase::Up && isUnderway() && n < minimumTouches) {
    // Fingers that rested before lifting throw nothing.
    if (now() - _lastMove > 0.15) _velocity = {};
    SetState(GestureState::Ended);
  }
}

// Scale

void ScaleGesture::OnReset() {
  _span = _startSpan = 0;
  _multiplier = 1;
}

void ScaleGesture::Update(TouchPhase phase, const Touch&) {
  auto t = Tracked();
  if (t.size() < 2) {
    _multiplier = 1;
    EndIfUnderway();
    return;
  }
  float span = Length(Minus(t[0]->position, t[1]->position));
  if (phase != TouchPhase::Move) {
    _span = _startSpan = span;
    _multiplier = 1;
    return;
  }
  _multiplier = _span > 0 && span > 0 ? span / _span : 1;
  _span = span;
  Advance(std::fabs(span - _startSpan) >= threshold);
}

// Rotate

void RotateGesture::OnReset() { _delta = 0; }

void RotateGesture::Update(TouchPhase phase, const Touch&) {
  auto t = Tracked();
  if (t.size() < 2) {
    _delta = 0;
    EndIfUnderway();
    return;
  }
  Vec2 d = Minus(t[1]->position, t[0]->position);
  float angle = std::atan2(-d.y, d.x) * RAD_TO_DEG;  // screen y runs down
  if (phase != TouchPhase::Move) {
    _angle = angle;
    _delta = _total = 0;
    return;
  }
  float delta = angle - _angle;
  while (delta > 180) delta -= 360;
  while (delta <= -180) delta += 360;
  _angle = angle;
  _delta = delta;
  _total += delta;
  Advance(std::fabs(_total) >= threshold);
}

// Tap

void TapGesture::Update(TouchPhase phase, const Touch& touch) {
  switch (phase) {
    case TouchPhase::Down:
      if (_count > 0 &&
          (now() - _lastUp > maximumInterval || Length(Minus(touch.position, _firstPosition)) > maximumDistance))
        _count = 0;
      if (_count == 0) _firstPosition = touch.position;
      _spoiled = false;
      break;
    case TouchPhase::Move:
      if (Length(Minus(touch.position, touch.start)) > maximumDistance) _spoiled = true;
      break;
    case TouchPhase::Up:
      if (_spoiled || now() - touch.startTime > maximumDuration ||
          Length(Minus(touch.position, touch.start)) > maximumDistance) {
        _count = 0;
        return;
      }
      _lastUp = now();
      if (++_count >= std::max(1, numberOfTaps)) {
        _count = 0;
        _lastUp = -1e9;
        SetState(GestureState::Ended);
      }
      break;
  }
}

// Swipe

void SwipeGesture::Update(TouchPhase phase, const Touch& touch) {
  if (phase == TouchPhase::Down) _end = SwipeDirection::None;
  if (phase != TouchPhase::Up) return;
  Vec2 d = Minus(touch.position, touch.start);
  float length = Length(d);
  double dt = std::max(1e-3, touch.time - touch.startTime);
  if (length < minimumDistance || length / dt < minimumSpeed) return;
  SwipeDirection dir = SwipeDirection::None;
  if (std::fabs(d.x) >= 2 * std::fabs(d.y)) dir = d.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
  else if (std::fabs(d.y) >= 2 * std::fabs(d.x)) dir = d.y < 0 ? SwipeDirection::Up : SwipeDirection::Down;
  if (dir == SwipeDirection::None || (direction != SwipeDirection::Any && direction != dir)) return;
  _end = dir;
  SetState(GestureState::Ended);
}

}  // namespace varko
