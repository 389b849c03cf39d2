#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene3d/Mesh.h"
#include "platform/ui/PixelImage.h"

namespace varko {
class Runtime;
}

namespace varko::ar {

// The AR framework's state, with its numbers.
enum class ARSessionState {
  None = 0,
  Unsupported = 1,
  CheckingAvailability = 2,
  NeedsInstall = 3,
  Installing = 4,
  Ready = 5,
  SessionInitializing = 6,
  SessionTracking = 7,
};
const char* StateName(ARSessionState state);

enum class TrackingState { None = 0, Limited = 1, Tracking = 2 };
enum class NotTrackingReason { None, Initializing, Relocalizing, InsufficientLight, InsufficientFeatures, ExcessiveMotion, Unsupported };
const char* TrackingStateName(TrackingState state);
const char* ReasonName(NotTrackingReason reason);

// One detected plane: its centre and normal in the session's world, its extent, its boundary
// (2D points in the plane's own space, x and y along the plane's X and Z axes), its tracking
// state, and the plane that merged it, if one did.
struct ARPlaneData {
  std::string id;
  Vector3 center;
  Vector3 normal = Vector3::Up();
  Vector2f size;
  std::vector<Vector2f> boundary;
  TrackingState tracking = TrackingState::Tracking;
  std::string subsumedBy;
  // The rotation that takes +Y to the normal.
  Quaternion Rotation() const;
};

struct ARPlanesChanged {
  std::vector<std::string> added, updated, removed;
};

struct ARPose {
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
};

// The AR framework as the app sees it: availability and installation (asynchronous: the state
// moves on in later updates), tracking, the camera's pose and picture, detected planes and
// anchors. Main thread only.
class ARSession {
 public:
  virtual ~ARSession() = default;

  // Starts the availability check (state CheckingAvailability until it is answered).
  virtual void CheckAvailability() = 0;
  // Starts installing the AR services (state Installing until it ends).
  virtual void Install() = 0;
  virtual ARSessionState state() const = 0;
  // Drops every plane and anchor and starts tracking again.
  virtual void Reset() = 0;

  virtual TrackingState trackingState() const = 0;
  virtual NotTrackingReason notTrackingReason() const = 0;
  virtual ARPose cameraPose() const = 0;
  virtual float verticalFieldOfView() const = 0;
  virtual const std::map<std::string, ARPlaneData>& planes() const = 0;
  // An anchor at a pose: its pose when the framework accepts it, none when it refuses.
  virtual std::optional<ARPose> AddAnchor(const ARPose& pose) = 0;
  // The camera picture at the current pose, w x h straight RGBA; false when there is none.
  virtual bool CameraImage(int width, int height, PixelImage& out) = 0;

  // The framework's own time: availability checks and installations in progress move on.
  virtual void AdvanceClock(double seconds) = 0;
  // Moves the running session (tracking, pose, planes) on by `seconds`; returns the plane
  // changes it brought. Only the AR session driver of the open capture calls it.
  virtual ARPlanesChanged Advance(double seconds) = 0;

  // The session of a runtime (none until one is installed). Installing one also moves its clock
  // on every frame, by the frame's scaled time.
  static ARSession* Of(Runtime& runtime);
  static void Install(Runtime& runtime, std::shared_ptr<ARSession> session);
};

}  // namespace varko::ar
