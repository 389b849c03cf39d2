/*
 * Turns drags into rotation of a camera and pinches or double taps into zoom of the element
 * showing its picture. OnEnable builds the recognisers and hands them to the gesture system, and
 * OnDisable takes them out again. A drag acts on the camera at once, while zoom gestures only feed
 * the zoom state, which LateUpdate applies to the element's scale each frame.
 */
#include "vehicle/gestures/Fingers360.h"

#include <algorithm>

#include "platform/gestures/GestureSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Transform3D.h"
#include "platform/ui/SceneRead.h"

namespace varko {

// Angles above 180 stand for the negative half. With from -90 and to 90, -10 becomes 350 and
// stays, 250 is raised to 270 (that is -90), and 100 is cut to 90.
float ClampAngle(float angle, float from, float to) {
  if (angle < 0) angle += 360;
  if (angle > 180) return std::max(angle, from + 360);
  return std::min(angle, to);
}

void Fingers360::Load(const SceneValues& v) {
  _contentPath = ReadString(v, "contentView", _contentPath);
  _cameraPath = ReadString(v, "cameraPath", _cameraPath);
  _cameraTag = ReadString(v, "cameraTag", _cameraTag);
  Speed = ReadFloat(v, "Speed", Speed);
  AllowScale = ReadBool(v, "AllowScale", AllowScale);
  zoom.Load(v);
}

void Fingers360::Awake() {
  if (!contentView) contentView = _contentPath.empty() ? &object() : object().Find(_contentPath);
}

// An assigned or already found camera is reused. Otherwise the path is tried before the tag, and a
// failed search is not remembered, so the next drag tries again.
Transform3D* Fingers360::Camera() {
  if (cameraTransform) return cameraTransform;
  Object* o = nullptr;
  if (!_cameraPath.empty()) o = runtime().FindObject(_cameraPath);
  if (!o && !_cameraTag.empty())
    if (auto* c = Camera::FindWithTag(runtime(), _cameraTag)) o = c->gameObject();
  if (o) cameraTransform = &Transform3D::Of(*o);
  return cameraTransform;
}

void Fingers360::OnEnable() {
  if (!contentRect) contentRect = contentView;
  bool scaleOn = AllowScale || static_cast<bool>(onScaleGesture);
  _scale = std::make_shared<class ScaleGesture>();
  _scale->threshold = 0;
  _scale->SetEnabled(scaleOn);
  _scale->onStateUpdated.AddListener([this](GestureRecognizer& r) {
    if (r.state() != GestureState::Executing) return;
    float m = static_cast<class ScaleGesture&>(r).scaleMultiplier();
    if (AllowScale) zoom.Pinch(m);
    else if (m > 1 && onScaleGesture) onScaleGesture();
  });
  _doubleTap = std::make_shared<TapGesture>();
  _doubleTap->numberOfTaps = 2;
  _doubleTap->SetEnabled(scaleOn);
  _doubleTap->onStateUpdated.AddListener([this](GestureRecognizer& r) {
    if (r.state() != GestureState::Ended) return;
    if (AllowScale) zoom.StartDoubleTap(contentScale());
    else if (onScaleGesture) onScaleGesture();
  });
  _pan = std::make_shared<class PanGesture>();
  _pan->onStateUpdated.AddListener([this](GestureRecognizer& r) {
    if (r.state() == GestureState::Executing) Drag(r.deltaFocus());
  });
  auto& system = GestureSystem::Of(runtime());
  for (auto* r : {static_cast<GestureRecognizer*>(_pan.get()), static_cast<GestureRecognizer*>(_scale.get()),
                  static_cast<GestureRecognizer*>(_doubleTap.get())})
    r->SetView(contentView);
  system.Add(_pan);
  system.Add(_scale);
  system.Add(_doubleTap);
  // Lets a drag go on turning the camera while a pinch is under way.
  _pan->AllowSimultaneous(*_scale);
}

void Fingers360::OnDisable() {
  if (auto* system = GestureSystem::Find(runtime())) {
    if (_pan) system->Remove(_pan);
    if (_scale) system->Remove(_scale);
    if (_doubleTap) system->Remove(_doubleTap);
  }
  _pan.reset();
  _scale.reset();
  _doubleTap.reset();
}

void Fingers360::SetRecognizersEnabled(bool on) {
  if (_pan) _pan->SetEnabled(on);
  if (_scale) _scale->SetEnabled(on);
  if (_doubleTap) _doubleTap->SetEnabled(on);
}

// Works before OnEnable too: the action is stored, and OnEnable derives the same on or off state
// from it.
void Fingers360::SetScaleAction(std::function<void()> action) {
  onScaleGesture = std::move(action);
  bool on = AllowScale || static_cast<bool>(onScaleGesture);
  if (_scale) _scale->SetEnabled(on);
  if (_doubleTap) _doubleTap->SetEnabled(on);
}

float Fingers360::contentScale() const { return contentRect ? contentRect->rect().localScale.x : 1; }
void Fingers360::SetContentScale(float s) {
  if (contentRect) contentRect->rect().localScale = {s, s};
}

void Fingers360::Drag(Vec2 delta) {
  Transform3D* t = Camera();
  if (!t) return;
  // Dividing by the scale slows the turn as the picture grows: at scale 2 the same drag turns the
  // camera half as far as at scale 1.
  float k = 1 / (contentScale() * zoom.zoomSpeed);
  Vector3 e = t->localEulerAngles();
  // Screen y grows downwards; the turn counts upward movement as positive, so a drag up tilts
  // the view down as if the picture were pulled along.
  float tilt = ClampAngle(e.x + k * Speed * -delta.y, -90, 90);
  float yaw = e.y - k * Speed * delta.x;
  t->SetLocalEulerAngles({tilt, yaw, e.z});
}

void Fingers360::LateUpdate() {
  if (!AllowScale) return;
  float dt = static_cast<float>(runtime().time().deltaTime());
  if (zoom.animating()) SetContentScale(zoom.AnimatedScale(zoom.AnimationStep(dt)));
  // Runs after the animation step, so neither an animation nor a pinch can leave the scale outside
  // its limits.
  SetContentScale(std::clamp(zoom.DampedScale(contentScale()), zoom.MinimumScale, zoom.MaximumScale));
}

}  // namespace varko
