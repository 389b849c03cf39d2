/*
 * Turns pointer events and injected touches into one stream of down, move and up changes for the
 * registered recognisers. The current fingers live in _touches, which is updated before each
 * Dispatch, so a recogniser's callback already sees the new state. Mouse drags, mirrored drags and
 * wheel pinches all go through the same TouchDown, TouchMoves and TouchUp calls as injected
 * touches.
 */
#include "platform/gestures/GestureSystem.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Runtime.h"

namespace varko {

GestureSystem& GestureSystem::Of(Runtime& runtime) {
  if (auto* g = runtime.GetService<GestureSystem>()) return *g;
  return runtime.SetService(std::make_shared<GestureSystem>(runtime));
}

GestureSystem* GestureSystem::Find(Runtime& runtime) { return runtime.GetService<GestureSystem>(); }

// Both callbacks capture this, so the destructor must unregister them, and the runtime must
// outlive this object.
GestureSystem::GestureSystem(Runtime& runtime) : _runtime(runtime) {
  _hook = runtime.AddFrameHook(FramePhase::Input, [this] { InputPhase(); });
  // Fingers held still still make gestures (a long press): frames go on while any is down.
  _wakeSource = runtime.AddWakeSource(
      [this] { return _touches.empty() ? std::numeric_limits<double>::infinity() : 0.0; });
}

GestureSystem::~GestureSystem() {
  _runtime.RemoveFrameHook(_hook);
  _runtime.RemoveWakeSource(_wakeSource);
}

void GestureSystem::Add(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer || std::find(_recognizers.begin(), _recognizers.end(), recognizer) != _recognizers.end()) return;
  _recognizers.push_back(std::move(recognizer));
}

void GestureSystem::Remove(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // Forgets its fingers: added again, it starts from fresh touches.
  if (std::erase(_recognizers, recognizer) > 0) recognizer->Reset();
}

double GestureSystem::Now(double given) const {
  return std::isnan(given) ? _runtime.time().unscaledTime() : given;
}

void GestureSystem::Dispatch(TouchPhase phase, const Touch& t) {
  // A recogniser may add or remove recognisers from its callbacks.
  auto list = _recognizers;
  // The copied pointers keep a recogniser alive when a callback removes it. It is still fed this
  // change, while one added now first sees the next.
  for (auto& r : list) r->Feed(phase, t, *this);
}

void GestureSystem::TouchDown(int id, Vec2 p, double time) {
  // A second press of an id already down first lifts the old finger where it was last seen, so
  // recognisers get a matching Up before the new Down.
  if (_touches.count(id)) TouchUp(id, _touches[id].position, time);
  double now = Now(time);
  Touch t{id, p, p, p, now, now};
  _touches[id] = t;
  Dispatch(TouchPhase::Down, t);
}

void GestureSystem::TouchMove(int id, Vec2 p, double time) { TouchMoves({{id, p}}, time); }

void GestureSystem::TouchMoves(const std::vector<std::pair<int, Vec2>>& moves, double time) {
  const Touch* moved = nullptr;
  for (auto& [id, p] : moves) {
    auto it = _touches.find(id);
    // Unknown ids and unchanged positions are skipped; if nothing remains, no Move is sent.
    if (it == _touches.end() || it->second.position == p) continue;
    Touch& t = it->second;
    t.previous = t.position;
    t.position = p;
    t.time = Now(time);
    moved = &t;
  }
  if (!moved) return;
  // Dispatched by copy, because a callback may lift this touch and erase the map entry.
  Touch copy = *moved;
  Dispatch(TouchPhase::Move, copy);
}

void GestureSystem::TouchUp(int id, Vec2 p, double time) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  if (it->second.position != p) TouchMove(id, p, time);
  // The move above runs callbacks that may already have lifted this finger, so the entry is looked
  // up again.
  it = _touches.find(id);
  if (it == _touches.end()) return;
  Touch t = it->second;
  t.time = Now(time);
  _touches.erase(it);
  Dispatch(TouchPhase::Up, t);
}

void GestureSystem::WheelPinch(Vec2 at, float notches) {
  // Notches compound: one spreads the fingers from 50 to 55 pixels either side, two to 60.5, and
  // minus one closes them to about 45.5.
  float spread = std::pow(WHEEL_ZOOM, notches);
  float half = MIRROR_HALF_SPAN;
  TouchDown(WHEEL_TOUCH, {at.x - half, at.y});
  TouchDown(WHEEL_TOUCH + 1, {at.x + half, at.y});
  TouchMoves({{WHEEL_TOUCH, {at.x - half * spread, at.y}}, {WHEEL_TOUCH + 1, {at.x + half * spread, at.y}}});
  TouchUp(WHEEL_TOUCH, {at.x - half * spread, at.y});
  TouchUp(WHEEL_TOUCH + 1, {at.x + half * spread, at.y});
}

void GestureSystem::InputPhase() {
  for (const PointerEvent& e : _runtime.input().pointerEvents()) {
    Vec2 p = e.position;
    switch (e.phase) {
      case PointerPhase::Down:
        _mouseDown = true;
        // The modifier is read only at the press; changing it mid-drag does not switch modes.
        _mirroring = _pinchModifier;
        if (_mirroring) {
          // Two fingers either side of the press point, moving as mirror images.
          _mirrorCentre = p;
          TouchDown(MOUSE_TOUCH, {p.x + MIRROR_HALF_SPAN, p.y});
          TouchDown(MIRROR_TOUCH, {p.x - MIRROR_HALF_SPAN, p.y});
        } else {
          TouchDown(MOUSE_TOUCH, p);
        }
        break;
      case PointerPhase::Move:
        if (!_mouseDown) break;
        if (_mirroring) {
          // Pressed at (200,100) and dragged to (230,110), the fingers go to (280,110) and
          // (120,90).
          Vec2 d{p.x - _mirrorCentre.x, p.y - _mirrorCentre.y};
          TouchMoves({{MOUSE_TOUCH, {_mirrorCentre.x + MIRROR_HALF_SPAN + d.x, _mirrorCentre.y + d.y}},
                      {MIRROR_TOUCH, {_mirrorCentre.x - MIRROR_HALF_SPAN - d.x, _mirrorCentre.y - d.y}}});
        } else {
          TouchMove(MOUSE_TOUCH, p);
        }
        break;
      case PointerPhase::Up:
        if (!_mouseDown) break;
        _mouseDown = false;
        if (_mirroring) {
          _mirroring = false;
          // Lifted where the finger last was: the pointer itself is 50 pixels off, and passing it
          // would send a false move.
          if (auto it = _touches.find(MOUSE_TOUCH); it != _touches.end()) TouchUp(MOUSE_TOUCH, it->second.position);
          if (auto it = _touches.find(MIRROR_TOUCH); it != _touches.end()) TouchUp(MIRROR_TOUCH, it->second.position);
        } else {
          TouchUp(MOUSE_TOUCH, p);
        }
        break;
      case PointerPhase::Scroll:
        if (e.scroll.y != 0 && !_mouseDown) WheelPinch(p, e.scroll.y / WHEEL_NOTCH);
        break;
    }
  }
}

}  // namespace varko
