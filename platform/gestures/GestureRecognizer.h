#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class GestureSystem;

// Possible: waiting for its touches. Began, Executing: a continuous gesture under way (one
// Began, then an Executing per update). Ended: recognised (continuous gestures end when their
// touches lift; taps and swipes only ever report Ended). Failed: not this gesture; it waits
// until its touches lift.
enum class GestureState { Possible, Began, Executing, Ended, Failed };

// One finger: positions in screen pixels (y down), times in seconds of the runtime's clock.
struct Touch {
  int id = 0;
  Vec2 position{};
  Vec2 previous{};
  Vec2 start{};
  double startTime = 0;
  double time = 0;
};

enum class TouchPhase { Down, Move, Up };

// Base of the recognisers. A recogniser tracks the touches that start over its view (any
// touch without a view) while it is enabled, and reports its state changes through
// onStateUpdated. A continuous gesture cannot begin while another one that shares one of its
// touches is under way, unless the two are allowed together.
class GestureRecognizer {
 public:
  GestureRecognizer();
  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  GestureState state() const { return _state; }
  bool enabled() const { return _enabled; }
  // Switching off drops the touches; a gesture under way ends.
  void SetEnabled(bool on);
  // Only touches that start inside the view's rect on screen count; nullptr: every touch.
  void SetView(Object* view);
  Object* view() const { return _view.Get(); }
  // Lets both run at the same time (both ways).
  void AllowSimultaneous(GestureRecognizer& other);
  void DisallowSimultaneous(GestureRecognizer& other);
  bool AllowsSimultaneous(const GestureRecognizer& other) const { return _together.count(other._id) > 0; }

  // The centre of the tracked touches, its movement in this update, and its movement since
  // the gesture began.
  Vec2 focus() const { return _focus; }
  Vec2 deltaFocus() const { return _deltaFocus; }
  Vec2 distance() const { return {_focus.x - _beganFocus.x, _focus.y - _beganFocus.y}; }
  size_t touchCount() const { return _tracked.size(); }
  bool isUnderway() const { return _state == GestureState::Began || _state == GestureState::Executing; }

  UiEvent<GestureRecognizer&> onStateUpdated;

 protected:
  friend class GestureSystem;
  void Feed(TouchPhase phase, const Touch& touch, GestureSystem& system);
  // The tracked touches in the order they came down.
  std::vector<const Touch*> Tracked() const;
  // Whether a continuous gesture may begin now.
  bool CanBegin() const;
  void SetState(GestureState s);
  // Possible: begins (or fails, when blocked) once past its threshold; under way: one more update.
  void Advance(bool pastThreshold);
  void EndIfUnderway();
  void Reset();
  // Called after the tracked touches changed; the subclass decides the state.
  virtual void Update(TouchPhase phase, const Touch& touch) = 0;
  virtual void OnReset() {}
  virtual size_t maxTouches() const { return 2; }
  double now() const { return _now; }
  // How far the centre moved while the gesture was still possible.
  Vec2 moved() const { return _moved; }
  void ComputeFocus();

 private:
  bool Over(Vec2 p) const;
  int _id;
  GestureState _state = GestureState::Possible;
  bool _enabled = true;
  bool _hasView = false;
  Handle<Object> _view;
  std::set<int> _together;
  std::map<int, Touch> _tracked;
  std::vector<int> _order;
  Vec2 _focus{}, _deltaFocus{}, _beganFocus{}, _moved{};
  double _now = 0;
  GestureSystem* _system = nullptr;
};

// A drag of one or more fingers; begins once their centre moved `threshold` pixels (two fingers
// pinching about a still centre do not pan).
class PanGesture : public GestureRecognizer {
 public:
  static constexpr float DEFAULT_THRESHOLD = 2;
  size_t minimumTouches = 1;
  size_t maximumTouches = 2;
  float threshold = DEFAULT_THRESHOLD;
  // Pixels per second, smoothed over the last moves; zero when the fingers rested before lifting.
  // Kept after the end for a fling.
  Vec2 velocity() const { return _velocity; }

 protected:
  void Update(TouchPhase phase, const Touch& touch) override;
  void OnReset() override;
  size_t maxTouches() const override { return maximumTouches; }

 private:
  Vec2 _velocity{};
  double _lastMove = 0;
};

// Two fingers spreading or closing; begins once their distance changed by `threshold` pixels.
// scaleMultiplier is this update's ratio of the distances (1 when unchanged).
class ScaleGesture : public GestureRecognizer {
 public:
  float threshold = 0;
  float scaleMultiplier() const { return _multiplier; }
  float span() const { return _span; }

 protected:
  void Update(TouchPhase phase, const Touch& touch) override;
  void OnReset() override;

 private:
  float _span = 0, _startSpan = 0, _multiplier = 1;
};

// Two fingers turning; begins once they turned `threshold` degrees. rotationDegrees is this
// update's turn, counter-clockwise on screen positive.
class RotateGesture : public GestureRecognizer {
 public:
  float threshold = 2;
  float rotationDegrees() const { return _delta; }
  float totalRotationDegrees() const { return _total; }

 protected:
  void Update(TouchPhase phase, const Touch& touch) override;
  void OnReset() override;

 private:
  float _angle = 0, _delta = 0, _total = 0;
};

// `numberOfTaps` quick taps of one finger close together; reports Ended at the last lift with
// the tap's position as focus.
class TapGesture : public GestureRecognizer {
 public:
  int numberOfTaps = 1;
  float maximumDistance = 20;    // pixels a tap may move, and between the taps
  double maximumDuration = 0.5;  // seconds a finger may stay down
  double maximumInterval = 0.35; // seconds between a lift and the next press

 protected:
  void Update(TouchPhase phase, const Touch& touch) override;
  void OnReset() override {}
  size_t maxTouches() const override { return 1; }

 private:
  int _count = 0;
  double _lastUp = -1e9;
  Vec2 _firstPosition{};
  bool _spoiled = false;
};

enum class SwipeDirection { None, Left, Right, Up, Down, Any };

// A quick stroke of one finger; reports Ended at the lift when it went at least
// `minimumDistance` pixels at `minimumSpeed` pixels per second, mostly along one axis.
// endDirection stays readable until the next press.
class SwipeGesture : public GestureRecognizer {
 public:
  SwipeDirection direction = SwipeDirection::Any;
  float minimumDistance = 50;
  float minimumSpeed = 200;
  SwipeDirection endDirection() const { return _end; }

 protected:
  void Update(TouchPhase phase, const Touch& touch) override;
  void OnReset() override {}
  size_t maxTouches() const override { return 1; }

 private:
  SwipeDirection _end = SwipeDirection::None;
};

}  // namespace varko
