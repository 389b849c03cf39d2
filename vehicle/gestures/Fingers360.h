#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gestures/GestureRecognizer.h"
#include "platform/runtime/Component.h"
#include "vehicle/gestures/ZoomCore.h"

namespace varko {

class Transform3D;

// Looking around a panorama: a drag turns a camera (tilt held within -90..90 degrees, yaw
// free), a pinch or a double tap zooms the element that shows the camera's picture. With
// scaling off, a spreading pinch or a double tap calls the scale action instead. Scene values:
// "contentView" (path under this object, "" the object itself), "cameraPath" or "cameraTag"
// (the camera's object), "Speed" and the zoom settings by name.
class Fingers360 : public Component {
 public:
  Fingers360() { zoom.MinimumScale = 1; }
  void Load(const SceneValues& v) override;

  std::function<void()> onScaleGesture;
  Transform3D* cameraTransform = nullptr;
  Object* contentView = nullptr;
  Object* contentRect = nullptr;
  float Speed = 0.25f;
  bool AllowScale = true;
  ZoomCore zoom;

  std::shared_ptr<class PanGesture> panGesture() const { return _pan; }
  std::shared_ptr<class ScaleGesture> scaleGesture() const { return _scale; }
  std::shared_ptr<TapGesture> doubleTapGesture() const { return _doubleTap; }
  // Switches the three recognisers together (the 360 viewer does so around its full screen).
  void SetRecognizersEnabled(bool on);
  // Sets the scale action, switching the scale and double-tap recognisers on for it.
  void SetScaleAction(std::function<void()> action);
  float contentScale() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Drag(Vec2 delta);
  void SetContentScale(float s);
  Transform3D* Camera();
  std::shared_ptr<class PanGesture> _pan;
  std::shared_ptr<class ScaleGesture> _scale;
  std::shared_ptr<TapGesture> _doubleTap;
  std::string _contentPath, _cameraPath, _cameraTag;
};

// An angle in degrees held within from..to in the 0..360 form (from <= 0 <= to).
float ClampAngle(float angle, float from, float to);

}  // namespace varko
