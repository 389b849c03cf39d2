#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gestures/GestureRecognizer.h"
#include "platform/runtime/Component.h"
#include "vehicle/gestures/ZoomCore.h"

namespace varko {

// What the two pan-zoom components share: a content element moved and scaled inside its
// container by a drag with a fling, a pinch that keeps its focus in place and springs back
// past its bounds, a double-tap zoom toward the tapped point, and an easing that keeps the
// content covering its container. Scene values: "ScrollContent" and "ScrollContentContainer"
// (paths under this object; "" is the object itself) and the settings below by name.
class FingersPanZoom : public Component {
 public:
  void Load(const SceneValues& v) override;

  Object* ScrollContent = nullptr;
  Object* ScrollContentContainer = nullptr;
  float MaxSpeed = 1024;
  float PanDampening = 0.95f;
  float BounceModifier = 0.2f;
  bool BouncyScale = true;
  bool AllowPan = true;
  bool AllowScale = true;
  ZoomCore zoom;

  std::shared_ptr<class ScaleGesture> scaleGesture() const { return _scale; }
  std::shared_ptr<class PanGesture> panGesture() const { return _pan; }
  std::shared_ptr<TapGesture> doubleTapGesture() const { return _doubleTap; }

  void ActivePan(bool active);
  // Content at the centre, at the minimum scale, unturned.
  void ResetContentRect();

  float contentScale() const;
  Vec2 contentPosition() const;
  Vec2 panVelocity() const { return _panVelocity; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Makes the recognisers of this kind and registers them.
  virtual void MakeRecognizers() = 0;
  virtual void LateSteps(float dt) = 0;
  virtual void OnScaleExecuting(float multiplier);
  virtual void OnDoubleTapEnded(Vec2 focus);
  virtual void OnPan(GestureRecognizer& pan);

  void Register(const std::shared_ptr<GestureRecognizer>& r);
  std::shared_ptr<class ScaleGesture> NewScale(bool enabled);
  std::shared_ptr<TapGesture> NewDoubleTap(bool enabled);
  std::shared_ptr<class PanGesture> NewPan(bool enabled);

  void SetContentScale(float s);
  void SetContentPosition(Vec2 p);
  Vec2 ToLocal(Object* element, Vec2 screen) const;
  // The pieces of the late step.
  void DoubleTapAnimation(float dt);
  void Fling(float dt);
  void ZoomStep();
  void KeepVisible();
  // The movement of a screen distance in the container's units.
  Vec2 ContainerDistance(Vec2 screenDistance) const;

  std::shared_ptr<class ScaleGesture> _scale;
  std::shared_ptr<class PanGesture> _pan;
  std::shared_ptr<TapGesture> _doubleTap;
  std::vector<std::shared_ptr<GestureRecognizer>> _registered;
  Vec2 _panVelocity{}, _panStart{}, _lastScaleFocus{};
  Vec2 _doubleTapPosStart{}, _doubleTapPosEnd{};
  std::string _contentPath, _containerPath;
};

// Pan-zoom with paging: while the content is not zoomed in, a horizontal drag steps an index
// through 0..IndexLength with wrap-around and reports every step; with scaling off, a spreading
// pinch or a double tap calls the scale action instead of zooming.
class FingersSwipe : public FingersPanZoom {
 public:
  float SwipeTimeDampening = 0.05f;
  int CurrentIndex = 0;
  int IndexLength = 0;
  std::function<void(int)> onSwipeChange;
  std::function<void()> onScaleGesture;

  FingersSwipe() { zoom.MinimumScale = 0.1f; }
  void Load(const SceneValues& v) override;
  void StartSwipe(int indexLength, std::function<void(int)> swipeAction);
  // Sets the scale action; the scale and double-tap recognisers come on for it even when the
  // component was activated before the action was set.
  void SetScaleAction(std::function<void()> action);
  void ActiveScale(bool active);

 protected:
  void OnEnable() override;
  void MakeRecognizers() override;
  void LateSteps(float dt) override;
  void OnScaleExecuting(float multiplier) override;
  void OnDoubleTapEnded(Vec2 focus) override;
  void OnPan(GestureRecognizer& pan) override;

 private:
  bool ScaleRecognisersOn() const { return AllowScale || static_cast<bool>(onScaleGesture); }
  float _swipeTimeRemaining = 0;
};

// Pan-zoom with two-finger rotation (the full-screen picture of the gallery and flaw viewers).
class FingersUI : public FingersPanZoom {
 public:
  float RotationSpeed = 0;
  float RotateDampening = 0.1f;
  bool AllowRotate = true;

  void Load(const SceneValues& v) override;
  std::shared_ptr<class RotateGesture> rotateGesture() const { return _rotate; }
  void ActiveScale(bool active);
  void ActiveRotate(bool active);
  // The part of the content seen at that zoom about `center`.
  Rect ZoomRectForScaleAndCenter(float scale, Vec2 center) const;
  float rotateSpeed() const { return _rotateSpeed; }

 protected:
  void MakeRecognizers() override;
  void LateSteps(float dt) override;

 private:
  std::shared_ptr<class RotateGesture> _rotate;
  float _rotateSpeed = 0;
};

}  // namespace varko
