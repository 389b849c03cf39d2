#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gestures/GestureRecognizer.h"

namespace varko {

class Runtime;

// The touch gesture recognisers of one runtime (a runtime service). Every frame, in the input
// phase, it takes the frame's pointer events as finger 0 (the mouse or the first finger) and
// hands each touch change to the registered recognisers in registration order. Two mouse
// stand-ins for a second finger: a wheel notch at the pointer is a short pinch around it
// (turned up spreads), and a drag while the pinch modifier is held (Ctrl in the window; the
// shell reports it with SetPinchModifier) moves a second finger mirrored around the press point.
// Tests inject touches with ids; their times are the runtime's clock unless given.
class GestureSystem {
 public:
  static constexpr int MOUSE_TOUCH = 0;
  static constexpr int MIRROR_TOUCH = 1 << 20;  // the mouse's mirrored second finger
  static constexpr int WHEEL_TOUCH = MIRROR_TOUCH + 2;
  static constexpr float WHEEL_NOTCH = 40;     // scroll units of one wheel notch
  static constexpr float WHEEL_ZOOM = 1.1f;    // spread of one notch
  static constexpr float MIRROR_HALF_SPAN = 50;  // pixels from the press point to each finger

  static GestureSystem& Of(Runtime& runtime);
  // Only when one exists (for owners that unregister while the runtime shuts down).
  static GestureSystem* Find(Runtime& runtime);
  explicit GestureSystem(Runtime& runtime);
  ~GestureSystem();
  GestureSystem(const GestureSystem&) = delete;
  GestureSystem& operator=(const GestureSystem&) = delete;

  void Add(std::shared_ptr<GestureRecognizer> recognizer);
  void Remove(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers() const { return _recognizers; }

  // Touch injection (tests, other input sources); positions in screen pixels.
  void TouchDown(int id, Vec2 position, double time = NAN);
  void TouchMove(int id, Vec2 position, double time = NAN);
  // Fingers that moved together: the recognisers see them all moved at once.
  void TouchMoves(const std::vector<std::pair<int, Vec2>>& moves, double time = NAN);
  void TouchUp(int id, Vec2 position, double time = NAN);
  const std::map<int, Touch>& touches() const { return _touches; }

  void SetPinchModifier(bool held) { _pinchModifier = held; }
  bool pinchModifier() const { return _pinchModifier; }

 private:
  void InputPhase();
  void Dispatch(TouchPhase phase, const Touch& t);
  void WheelPinch(Vec2 at, float notches);
  double Now(double given) const;

  Runtime& _runtime;
  std::vector<std::shared_ptr<GestureRecognizer>> _recognizers;
  std::map<int, Touch> _touches;
  bool _pinchModifier = false;
  bool _mouseDown = false, _mirroring = false;
  Vec2 _mirrorCentre{};
  int _hook = 0;
  int _wakeSource = 0;
};

}  // namespace varko
