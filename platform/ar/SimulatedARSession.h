#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/ar/SyntheticScene.h"

namespace varko::ar {

// An AR session played from a timeline (JSON), standing in for a phone's AR framework:
//
//   { "availability": "ready", "availabilityAfter": 0.2,     // unsupported | needs-install | ready | never
//     "install": "ready", "installAfter": 1,                  // ready | declined | never
//     "fieldOfView": 60,
//     "scene": { "floorY": 0, "vehicle": { "position": [0, 0, 3], "yaw": 90, "length": 4.661,
//                "width": 1.6, "height": 1.68, "wheelbase": 2.873, "color": "#b02020" } },
//     "anchors": [true, false],                               // answers to AddAnchor, in order (then true)
//     "events": [
//       { "t": 0, "tracking": "limited", "reason": "initializing" },
//       { "t": 0, "pose": { "position": [0, 1.4, 0], "euler": [30, 0, 0] } },
//       { "t": 2, "pose": { "position": [0.5, 1.4, 0], "euler": [30, 20, 0] } },
//       { "t": 1, "plane": { "id": "floor", "center": [0, 0, 2], "normal": [0, 1, 0], "size": [3, 3],
//                            "boundary": [[-1.5, -1.5], [1.5, -1.5], [1.5, 1.5], [-1.5, 1.5]] } },
//       { "t": 3, "plane": { "id": "small", "subsumedBy": "floor" } },
//       { "t": 4, "plane": { "id": "small", "removed": true } } ] }
//
// Times are seconds since the session started. The camera moves linearly between pose events.
// Tracking starts as soon as availability is ready; a plane event adds a plane or changes the
// fields it names. Values that cannot be read are logged and their event skipped; a pose or
// centre that is not finite or beyond MAX_COORDINATE is skipped too; boundary points are kept as
// given (the visualiser refuses what it cannot mesh). Coordinates may be written "NaN" or
// "Infinity" to describe broken input.
class SimulatedARSession : public ARSession {
 public:
  SimulatedARSession();
  // Reads a timeline; on failure `error` says why and the session keeps its previous timeline.
  bool LoadText(const std::string& json, std::string& error);
  bool LoadFile(const std::filesystem::path& file, std::string& error);

  void CheckAvailability() override;
  void Install() override;
  ARSessionState state() const override { return _state; }
  void Reset() override;
  TrackingState trackingState() const override { return _tracking; }
  NotTrackingReason notTrackingReason() const override { return _reason; }
  ARPose cameraPose() const override { return _pose; }
  float verticalFieldOfView() const override { return _fov; }
  const std::map<std::string, ARPlaneData>& planes() const override { return _planes; }
  std::optional<ARPose> AddAnchor(const ARPose& pose) override;
  bool CameraImage(int width, int height, PixelImage& out) override;
  void AdvanceClock(double seconds) override;
  ARPlanesChanged Advance(double seconds) override;

  const SyntheticScene& scene() const { return _scene; }
  double time() const { return _time; }
  // Logged skips of the last load (tests).
  const std::vector<std::string>& warnings() const { return _warnings; }

 private:
  enum class Answer { Unsupported, NeedsInstall, Ready, Never };
  struct PoseKey {
    double t;
    ARPose pose;
  };
  struct Event {
    double t;
    std::function<void(SimulatedARSession&, ARPlanesChanged&)> apply;
  };
  void UpdatePose();

  Answer _availability = Answer::Unsupported;
  double _availabilityAfter = 0;
  Answer _install = Answer::Ready;
  double _installAfter = 0;
  std::vector<bool> _anchors;
  size_t _anchorIndex = 0;
  std::vector<PoseKey> _poses;
  std::vector<Event> _events;
  std::vector<std::string> _warnings;

  ARSessionState _state = ARSessionState::None;
  double _pendingAt = -1;  // when a check or an installation in progress ends
  double _time = 0;        // session time (tracking)
  double _clock = 0;       // time since the session object was made
  size_t _nextEvent = 0;
  bool _trackingScripted = false;  // the timeline names tracking states; else it tracks at once
  TrackingState _tracking = TrackingState::None;
  NotTrackingReason _reason = NotTrackingReason::Initializing;
  ARPose _pose{{0, 1.4f, 0}, Quaternion::Identity()};
  float _fov = 60;
  std::map<std::string, ARPlaneData> _planes;
  SyntheticScene _scene;
  std::vector<uint8_t> _scratch;
};

}  // namespace varko::ar
