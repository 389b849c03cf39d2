/*
 * Moves and scales an element inside a container by touch, with FingersSwipe adding page swipes
 * and FingersUI adding rotation. Recogniser callbacks mostly record intent, such as a zoom change,
 * a fling velocity or a rotation speed, though a running pan moves the content directly. Once per
 * frame LateUpdate calls the subclass's LateSteps, which plays that state out as animation, fling
 * and zoom and ends with KeepVisible pulling the content back over its container. Each subclass
 * also chooses its recognisers in MakeRecognizers, which OnEnable calls.
 */
#include "vehicle/gestures/FingersPanZoom.h"

#include <algorithm>
#include <cmath>

#include "platform/gestures/GestureSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void ZoomCore::Load(const nlohmann::json& v) {
  ScaleDampening = ReadFloat(v, "ScaleDampening", ScaleDampening);
  ScaleSpeed = ReadFloat(v, "ScaleSpeed", ScaleSpeed);
  MinimumScale = ReadFloat(v, "MinimumScale", MinimumScale);
  MaximumScale = ReadFloat(v, "MaximumScale", MaximumScale);
  DoubleTapZoomOutThreshold = ReadFloat(v, "DoubleTapZoomOutThreshold", DoubleTapZoomOutThreshold);
  DoubleTapZoomOutValue = ReadFloat(v, "DoubleTapZoomOutValue", DoubleTapZoomOutValue);
  DoubleTapZoomInValue = ReadFloat(v, "DoubleTapZoomInValue", DoubleTapZoomInValue);
  DoubleTapAnimationTimeSeconds = ReadFloat(v, "DoubleTapAnimationTimeSeconds", DoubleTapAnimationTimeSeconds);
}

namespace {

Object* Under(Object& self, const std::string& path) { return path.empty() ? &self : self.Find(path); }

// The element's layout rect in its own units (y up, origin at its pivot).
Rect LocalRect(const UiSystem& ui, const Object& o) {
  float s = ui.ScaleFactorOf(o);
  if (s <= 0) s = 1;
  const auto& rt = o.rect();
  float w = rt.screenRect.width / s, h = rt.screenRect.height / s;
  // An element of 200 by 100 with its pivot in the middle gives x -100, y -50, width 200 and
  // height 100.
  return {-w * rt.pivot.x, -h * rt.pivot.y, w, h};
}

}  // namespace

void FingersPanZoom::Load(const SceneValues& v) {
  _contentPath = ReadString(v, "ScrollContent", _contentPath);
  _containerPath = ReadString(v, "ScrollContentContainer", _containerPath);
  MaxSpeed = ReadFloat(v, "MaxSpeed", MaxSpeed);
  PanDampening = ReadFloat(v, "PanDampening", PanDampening);
  BounceModifier = ReadFloat(v, "BounceModifier", BounceModifier);
  BouncyScale = ReadBool(v, "BouncyScale", BouncyScale);
  AllowPan = ReadBool(v, "AllowPan", AllowPan);
  AllowScale = ReadBool(v, "AllowScale", AllowScale);
  zoom.Load(v);
}

// References set before Awake win over the scene paths.
void FingersPanZoom::Awake() {
  if (!ScrollContent) ScrollContent = Under(object(), _contentPath);
  if (!ScrollContentContainer) ScrollContentContainer = Under(object(), _containerPath);
}

void FingersPanZoom::OnEnable() {
  // Without this, a fling cut off by disabling would carry on after the next enable.
  _panVelocity = {};
  MakeRecognizers();
}

void FingersPanZoom::OnDisable() {
  if (auto* system = GestureSystem::Find(runtime()))
    for (auto& r : _registered) system->Remove(r);
  _registered.clear();
}

// Gestures are bound to the container and not to the moving content. The list kept here is what
// OnDisable removes from the gesture system.
void FingersPanZoom::Register(const std::shared_ptr<GestureRecognizer>& r) {
  r->SetView(ScrollContentContainer);
  GestureSystem::Of(runtime()).Add(r);
  _registered.push_back(r);
}

std::shared_ptr<class ScaleGesture> FingersPanZoom::NewScale(bool enabled) {
  auto g = std::make_shared<class ScaleGesture>();
  g->threshold = 0;
  g->SetEnabled(enabled);
  g->onStateUpdated.AddListener([this](GestureRecognizer& r) {
    auto& s = static_cast<class ScaleGesture&>(r);
    if (s.state() == GestureState::Executing) OnScaleExecuting(s.scaleMultiplier());
  });
  return g;
}

std::shared_ptr<TapGesture> FingersPanZoom::NewDoubleTap(bool enabled) {
  auto g = std::make_shared<TapGesture>();
  g->numberOfTaps = 2;
  g->SetEnabled(enabled);
  g->onStateUpdated.AddListener([this](GestureRecognizer& r) {
    if (r.state() == GestureState::Ended) OnDoubleTapEnded(r.focus());
  });
  return g;
}

std::shared_ptr<class PanGesture> FingersPanZoom::NewPan(bool enabled) {
  auto g = std::make_shared<class PanGesture>();
  // Keeps panning to one finger.
  g->maximumTouches = 1;
  g->SetEnabled(enabled);
  g->onStateUpdated.AddListener([this](GestureRecognizer& r) { OnPan(r); });
  return g;
}

// Before the recognisers exist only the flag changes, and MakeRecognizers reads it later.
void FingersPanZoom::ActivePan(bool active) {
  if (active == AllowPan) return;
  if (_pan) _pan->SetEnabled(active);
  AllowPan = active;
}

float FingersPanZoom::contentScale() const { return ScrollContent ? ScrollContent->rect().localScale.x : 1; }
Vec2 FingersPanZoom::contentPosition() const {
  return ScrollContent ? ScrollContent->rect().anchoredPosition : Vec2{};
}
void FingersPanZoom::SetContentScale(float s) {
  if (ScrollContent) ScrollContent->rect().localScale = {s, s};
}
void FingersPanZoom::SetContentPosition(Vec2 p) {
  if (ScrollContent) ScrollContent->rect().anchoredPosition = p;
}

void FingersPanZoom::ResetContentRect() {
  SetContentPosition({0, 0});
  SetContentScale(zoom.MinimumScale);
  if (ScrollContent) ScrollContent->rect().rotation = 0;
}

Vec2 FingersPanZoom::ToLocal(Object* element, Vec2 screen) const {
  if (!element) return screen;
  return ScreenToLocalPoint(UiSystem::Of(runtime()), *element, screen);
}

// Subtracting the converted origin cancels the container's position and leaves only its scale and
// axis direction. At two screen pixels per unit, a distance of (40, 20) becomes (20, -10) wherever
// the container lies.
Vec2 FingersPanZoom::ContainerDistance(Vec2 screenDistance) const {
  Vec2 a = ToLocal(ScrollContentContainer, screenDistance), b = ToLocal(ScrollContentContainer, {0, 0});
  return {a.x - b.x, a.y - b.y};
}

void FingersPanZoom::OnScaleExecuting(float multiplier) {
  zoom.Pinch(multiplier);
  // ZoomStep uses this point as the fixed centre of scaling, also after the fingers have lifted
  // and the scale is easing back.
  if (_scale) _lastScaleFocus = _scale->focus();
}

void FingersPanZoom::OnDoubleTapEnded(Vec2 focus) {
  if (!zoom.StartDoubleTap(contentScale())) return;
  _doubleTapPosStart = contentPosition();
  Vec2 local = ToLocal(ScrollContent, focus);
  // Chooses the position that brings the tapped point to the content's anchor point at the final
  // scale. A tap at local (50, -20) with end scale 2 gives (-100, 40), which cancels the point's
  // scaled offset of (100, -40).
  _doubleTapPosEnd = {local.x * -zoom.doubleTapScaleEnd, local.y * -zoom.doubleTapScaleEnd};
}

void FingersPanZoom::OnPan(GestureRecognizer& pan) {
  switch (pan.state()) {
    case GestureState::Began:
      _panStart = contentPosition();
      break;
    case GestureState::Executing: {
      Vec2 d = ContainerDistance(pan.distance());
      // The conversion to the container's units also turns screen y (down) into layout y (up).
      SetContentPosition({_panStart.x + d.x, _panStart.y + d.y});
      break;
    }
    case GestureState::Ended: {
      Vec2 v = static_cast<class PanGesture&>(pan).velocity();
      // The recogniser measures y downwards, the content's position upwards.
      _panVelocity = {std::clamp(v.x, -MaxSpeed, MaxSpeed), std::clamp(-v.y, -MaxSpeed, MaxSpeed)};
      break;
    }
    default:
      break;
  }
}

void FingersPanZoom::LateUpdate() { LateSteps(static_cast<float>(runtime().time().deltaTime())); }

// Scale and position advance with the same t, so both arrive together.
void FingersPanZoom::DoubleTapAnimation(float dt) {
  if (!zoom.animating()) return;
  float t = zoom.AnimationStep(dt);
  SetContentScale(zoom.AnimatedScale(t));
  SetContentPosition({_doubleTapPosStart.x + (_doubleTapPosEnd.x - _doubleTapPosStart.x) * t,
                      _doubleTapPosStart.y + (_doubleTapPosEnd.y - _doubleTapPosStart.y) * t});
}

void FingersPanZoom::Fling(float dt) {
  Vec2 p = contentPosition();
  SetContentPosition({p.x + _panVelocity.x * dt, p.y + _panVelocity.y * dt});
  // Damping is applied per frame and not per second. At 0.9, a velocity of 1000 with a frame of
  // 0.02 moves the content 20 units and leaves 900 for the next frame.
  _panVelocity = {_panVelocity.x * PanDampening, _panVelocity.y * PanDampening};
}

void FingersPanZoom::ZoomStep() {
  float s = zoom.DampedScale(contentScale());
  float lo = zoom.MinimumScale, hi = zoom.MaximumScale;
  // During a pinch the scale stops hard at the limits, which BouncyScale widens: 1 to 4 becomes
  // 0.75 to 5.332. After the pinch it eases back by a share each frame, so 5 with a BounceModifier
  // of 0.2 goes to 4.8.
  if (_scale && _scale->isUnderway()) {
    if (BouncyScale) {
      lo = 0.75f * lo;
      hi = 1.333f * hi;
    }
    if (s < lo) s = lo;
    else if (s > hi) s = hi;
  } else if (s > hi) {
    s += (hi - s) * ZoomCore::Clamp01(BounceModifier);
  } else if (s < lo) {
    s += (lo - s) * ZoomCore::Clamp01(BounceModifier);
  }
  // Measures where the focus falls in the content before and after scaling, then shifts the
  // content so that the same point stays under the fingers. Going from scale 1 to 2 with the focus
  // 100 units from the pivot, the local value drops from 100 to 50, and the shift is (50 - 100) *
  // 2 = -100.
  Vec2 p0 = ToLocal(ScrollContent, _lastScaleFocus);
  SetContentScale(s);
  Vec2 p1 = ToLocal(ScrollContent, _lastScaleFocus);
  Vec2 p = contentPosition();
  SetContentPosition({p.x + (p1.x - p0.x) * s, p.y + (p1.y - p0.y) * s});
}

void FingersPanZoom::KeepVisible() {
  if (!ScrollContent || !ScrollContentContainer) return;
  auto& ui = UiSystem::Of(runtime());
  float scale = contentScale();
  Vec2 pos = contentPosition();
  Rect r = LocalRect(ui, *ScrollContent);
  // Splits the growth evenly over both sides, which fits a pivot in the middle: a width of 200 at
  // scale 1.5 goes from x -100 to x -150 with width 300.
  r.x -= (r.width * scale - r.width) / 2;
  r.y -= (r.height * scale - r.height) / 2;
  r.width *= scale;
  r.height *= scale;
  // The content's position is taken from its anchor point (the anchors' rect at its pivot), here
  // in the container's own units. An element that is its own container keeps its resting rect.
  Rect c = LocalRect(ui, *ScrollContentContainer);
  Vec2 offset{0, 0};
  if (ScrollContent != ScrollContentContainer) {
    const auto& crt = ScrollContent->rect();
    offset = {c.x + c.width * (crt.anchorMin.x + (crt.anchorMax.x - crt.anchorMin.x) * crt.pivot.x),
              c.y + c.height * (crt.anchorMin.y + (crt.anchorMax.y - crt.anchorMin.y) * crt.pivot.y)};
  }
  r.x += pos.x + offset.x;
  r.y += pos.y + offset.y;
  // Returns the position to aim for on one axis. Content no larger than the container is centred;
  // larger content moves only if a gap shows at an edge. With a container from -50 to 50, content
  // starting at -30 leaves a gap of 20 and is moved back by 20.
  auto axis = [](float rMin, float rSize, float cMin, float cSize, float position, float anchorOffset) {
    if (rSize <= cSize) return cMin + cSize / 2 - anchorOffset;
    if (rMin > cMin) return position - (rMin - cMin);
    if (rMin + rSize < cMin + cSize) return position + (cMin + cSize - (rMin + rSize));
    return position;
  };
  Vec2 target{axis(r.x, r.width, c.x, c.width, pos.x, offset.x), axis(r.y, r.height, c.y, c.height, pos.y, offset.y)};
  // Covers only part of the way each frame, so the content glides back: at 0.2, an offset of 100
  // shrinks to 80 and then 64.
  float k = ZoomCore::Clamp01(BounceModifier);
  SetContentPosition({pos.x + (target.x - pos.x) * k, pos.y + (target.y - pos.y) * k});
}

// ----- FingersSwipe

void FingersSwipe::Load(const SceneValues& v) {
  FingersPanZoom::Load(v);
  SwipeTimeDampening = ReadFloat(v, "SwipeTimeDampening", SwipeTimeDampening);
}

// indexLength is the highest index and not a count, as OnPan lets CurrentIndex reach it: 3 gives
// the four positions 0 to 3.
void FingersSwipe::StartSwipe(int indexLength, std::function<void(int)> swipeAction) {
  CurrentIndex = 0;
  IndexLength = indexLength;
  onSwipeChange = std::move(swipeAction);
}

void FingersSwipe::SetScaleAction(std::function<void()> action) {
  onScaleGesture = std::move(action);
  if (_scale) _scale->SetEnabled(ScaleRecognisersOn());
  if (_doubleTap) _doubleTap->SetEnabled(ScaleRecognisersOn());
}

// The pinch recogniser stays on while a scale action is set, because OnScaleExecuting needs it to
// trigger that action.
void FingersSwipe::ActiveScale(bool active) {
  if (active == AllowScale) return;
  bool on = active || static_cast<bool>(onScaleGesture);
  if (_scale) _scale->SetEnabled(on);
  AllowScale = active;
}

void FingersSwipe::OnEnable() {
  ResetContentRect();
  FingersPanZoom::OnEnable();
}

void FingersSwipe::MakeRecognizers() {
  _scale = NewScale(ScaleRecognisersOn());
  _doubleTap = NewDoubleTap(ScaleRecognisersOn());
  _pan = NewPan(AllowPan);
  _pan->AllowSimultaneous(*_scale);
  Register(_scale);
  Register(_doubleTap);
  Register(_pan);
}

void FingersSwipe::OnScaleExecuting(float multiplier) {
  if (!AllowScale) {
    // Only a spreading pinch counts, and the action is called for each such update, so it must
    // cope with repeated calls.
    if (multiplier > 1 && onScaleGesture) onScaleGesture();
    return;
  }
  FingersPanZoom::OnScaleExecuting(multiplier);
}

void FingersSwipe::OnDoubleTapEnded(Vec2 focus) {
  if (!AllowScale) {
    if (onScaleGesture) onScaleGesture();
    return;
  }
  FingersPanZoom::OnDoubleTapEnded(focus);
}

void FingersSwipe::OnPan(GestureRecognizer& pan) {
  // Content that is zoomed in pans; otherwise the drag turns pages. The margin of 0.01 keeps a
  // scale that has almost eased back to the minimum from blocking swipes.
  if (contentScale() > zoom.MinimumScale + 0.01f) {
    FingersPanZoom::OnPan(pan);
    return;
  }
  if (pan.state() != GestureState::Executing) return;
  if (_swipeTimeRemaining < 0) {
    float dx = pan.deltaFocus().x;
    // A drag to the left steps forward and wraps from IndexLength to 0; a drag to the right steps
    // back and wraps from 0 to IndexLength.
    if (dx < 0) CurrentIndex = CurrentIndex >= IndexLength ? 0 : CurrentIndex + 1;
    else if (dx > 0) CurrentIndex = CurrentIndex <= 0 ? IndexLength : CurrentIndex - 1;
    _swipeTimeRemaining = SwipeTimeDampening;
    if (onSwipeChange) onSwipeChange(CurrentIndex);
  } else {
    // The wait runs down only while a drag is sending updates. With 0.3 to wait and frames of
    // 0.016, 19 updates take it below zero and the next one can step again, so a long drag turns
    // several pages.
    _swipeTimeRemaining -= static_cast<float>(runtime().time().deltaTime());
  }
}

void FingersSwipe::LateSteps(float dt) {
  if (AllowScale) DoubleTapAnimation(dt);
  Fling(dt);
  if (AllowScale || !zoom.animating()) ZoomStep();
  // Comes last because the steps before it all may move the content.
  KeepVisible();
}

// ----- FingersUI

void FingersUI::Load(const SceneValues& v) {
  FingersPanZoom::Load(v);
  RotationSpeed = ReadFloat(v, "RotationSpeed", RotationSpeed);
  RotateDampening = ReadFloat(v, "RotateDampening", RotateDampening);
  AllowRotate = ReadBool(v, "AllowRotate", AllowRotate);
}

void FingersUI::ActiveScale(bool active) {
  if (active == AllowScale) return;
  if (_scale) _scale->SetEnabled(active);
  AllowScale = active;
}

void FingersUI::ActiveRotate(bool active) {
  if (active == AllowRotate) return;
  if (_rotate) _rotate->SetEnabled(active);
  AllowRotate = active;
}

// Gives the part of the content that fills the view at a scale: 400 by 300 at scale 2 around (0,
// 0) is x -100, y -75, width 200, height 150. The scale is clamped first, so the minimum must be
// above zero.
Rect FingersUI::ZoomRectForScaleAndCenter(float scale, Vec2 center) const {
  scale = std::clamp(scale, zoom.MinimumScale, zoom.MaximumScale);
  Rect r = ScrollContent ? LocalRect(UiSystem::Of(runtime()), *ScrollContent) : Rect{};
  float w = r.width / scale, h = r.height / scale;
  return {center.x - w / 2, center.y - h / 2, w, h};
}

void FingersUI::MakeRecognizers() {
  _scale = NewScale(AllowScale);
  _rotate = std::make_shared<class RotateGesture>();
  _rotate->SetEnabled(AllowRotate);
  // Pinch, rotation and pan may run together, which a two-finger gesture needs in order to zoom
  // and turn at once.
  _rotate->AllowSimultaneous(*_scale);
  _rotate->onStateUpdated.AddListener([this](GestureRecognizer& r) {
    if (r.state() == GestureState::Executing)
      _rotateSpeed += static_cast<class RotateGesture&>(r).rotationDegrees() * RotationSpeed;
  });
  _doubleTap = NewDoubleTap(true);
  _pan = NewPan(AllowPan);
  _pan->AllowSimultaneous(*_scale);
  _pan->AllowSimultaneous(*_rotate);
  Register(_scale);
  Register(_rotate);
  Register(_doubleTap);
  Register(_pan);
}

void FingersUI::LateSteps(float dt) {
  DoubleTapAnimation(dt);
  // With panning off, a leftover velocity is neither applied nor damped.
  if (AllowPan) Fling(dt);
  ZoomStep();
  if (_rotateSpeed != 0 && ScrollContent) {
    ScrollContent->rect().rotation += _rotateSpeed;
    // The speed is added once per frame and then decays. At a RotateDampening of 0.25, a speed of
    // 8 turns the content by 8, then 6, then 4.5 degrees.
    _rotateSpeed += (0 - _rotateSpeed) * ZoomCore::Clamp01(RotateDampening);
  }
  KeepVisible();
}

}  // namespace varko
