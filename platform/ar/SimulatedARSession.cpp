/*
 * Plays an AR session from a JSON timeline. Loading turns the text into two lists sorted by time:
 * pose keys to interpolate between, and events that change tracking or planes when their time
 * comes. Two separate times run: AdvanceClock moves the clock that answers availability checks and
 * installations, while Advance moves the timeline, which stands still until the state has reached
 * Ready. Camera pictures are rendered from a synthetic scene at the current pose. The end of the
 * code keeps a runtime's session in a service slot and drives its clock from a frame hook.
 */
#include "platform/ar/SimulatedARSession.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko::ar {

namespace {

using Json = nlohmann::json;

// JSON has no literal for NaN or the infinities, so they are read from strings. A value returned
// here may therefore be non-finite, and callers that need a finite one test it themselves.
std::optional<float> Number(const Json& j) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "NaN") return std::nanf("");
    if (s == "Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
  }
  return std::nullopt;
}

// Takes exactly three components and fails if one is unreadable. NaN and the infinities pass, so
// callers follow up with Sound.
std::optional<Vector3> Vec3(const Json& j) {
  if (!j.is_array() || j.size() != 3) return std::nullopt;
  auto x = Number(j[0]), y = Number(j[1]), z = Number(j[2]);
  if (!x || !y || !z) return std::nullopt;
  return Vector3{*x, *y, *z};
}

// True for a point whose components are finite and within MAX_COORDINATE either way from zero.
bool Sound(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= MAX_COORDINATE &&
         std::fabs(v.y) <= MAX_COORDINATE && std::fabs(v.z) <= MAX_COORDINATE;
}

std::optional<TrackingState> Tracking(const std::string& s) {
  if (s == "none") return TrackingState::None;
  if (s == "limited") return TrackingState::Limited;
  if (s == "tracking") return TrackingState::Tracking;
  return std::nullopt;
}

std::optional<NotTrackingReason> Reason(const std::string& s) {
  static const std::pair<const char*, NotTrackingReason> names[] = {
      {"none", NotTrackingReason::None},
      {"initializing", NotTrackingReason::Initializing},
      {"relocalizing", NotTrackingReason::Relocalizing},
      {"insufficient-light", NotTrackingReason::InsufficientLight},
      {"insufficient-features", NotTrackingReason::InsufficientFeatures},
      {"excessive-motion", NotTrackingReason::ExcessiveMotion},
      {"unsupported", NotTrackingReason::Unsupported}};
  for (auto& [n, r] : names)
    if (s == n) return r;
  return std::nullopt;
}

// Blends the components and normalizes the result, which is close to a true spherical blend for
// nearby rotations. A quaternion and its negative are the same rotation, so b is negated when the
// dot product is negative; otherwise the blend would turn the long way round.
Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
  if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

}  // namespace

const char* StateName(ARSessionState state) {
  switch (state) {
    case ARSessionState::None: return "None";
    case ARSessionState::Unsupported: return "Unsupported";
    case ARSessionState::CheckingAvailability: return "CheckingAvailability";
    case ARSessionState::NeedsInstall: return "NeedsInstall";
    case ARSessionState::Installing: return "Installing";
    case ARSessionState::Ready: return "Ready";
    case ARSessionState::SessionInitializing: return "SessionInitializing";
    case ARSessionState::SessionTracking: return "SessionTracking";
  }
  return "None";
}

const char* TrackingStateName(TrackingState state) {
  switch (state) {
    case TrackingState::None: return "None";
    case TrackingState::Limited: return "Limited";
    case TrackingState::Tracking: return "Tracking";
  }
  return "None";
}

const char* ReasonName(NotTrackingReason reason) {
  switch (reason) {
    case NotTrackingReason::None: return "None";
    case NotTrackingReason::Initializing: return "Initializing";
    case NotTrackingReason::Relocalizing: return "Relocalizing";
    case NotTrackingReason::InsufficientLight: return "InsufficientLight";
    case NotTrackingReason::InsufficientFeatures: return "InsufficientFeatures";
    case NotTrackingReason::ExcessiveMotion: return "ExcessiveMotion";
    case NotTrackingReason::Unsupported: return "Unsupported";
  }
  return "None";
}

Quaternion ARPlaneData::Rotation() const {
  Vector3 n = normal.Normalized();
  if (n == Vector3::Zero()) return Quaternion::Identity();
  // The axis is perpendicular to both up and the normal, and the angle is the arc cosine of their
  // dot product. A wall with normal (1, 0, 0) gives axis (0, 0, -1), d = 0 and a turn of 90
  // degrees.
  Vector3 axis = Vector3::Cross(Vector3::Up(), n);
  // Rounding can push the dot product of two unit vectors just past 1, where acos would return
  // NaN.
  float d = std::clamp(Vector3::Dot(Vector3::Up(), n), -1.0f, 1.0f);
  // With the normal along up or down the cross product vanishes and gives no axis. Up needs no
  // turn; down takes a half turn about the right axis, which is perpendicular to up.
  if (axis.Magnitude() < 1e-6f) return d > 0 ? Quaternion::Identity() : Quaternion::AngleAxis(180, Vector3::Right());
  // AngleAxis turns clockwise looking along the axis in this left-handed frame, the sense that
  // takes up towards n about up x n.
  return Quaternion::AngleAxis(std::acos(d) * 180.0f / 3.14159265f, axis);
}

// A vehicle is in the scene only when a timeline describes one.
SimulatedARSession::SimulatedARSession() { _scene.vehicle.reset(); }

bool SimulatedARSession::LoadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), error);
}

// Everything is read into a fresh session that replaces this one at the very end. A failed load
// thus leaves the current session as it was, while a successful one also discards its state, clock
// and planes. Errors in single entries are logged and kept as warnings, and the load goes on.
bool SimulatedARSession::LoadText(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested below.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the timeline is not a JSON object";
    return false;
  }
  SimulatedARSession next;
  auto warn = [&](const std::string& why) {
    next._warnings.push_back(why);
    Log::Warning("AR timeline: " + why);
  };
  auto answer = [&](const char* key, Answer fallback) {
    auto it = root.find(key);
    if (it == root.end()) return fallback;
    // A value that is not a string becomes empty text, matches no answer and so ends in the
    // warning and the fallback.
    const std::string s = it->is_string() ? it->get<std::string>() : "";
    if (s == "unsupported") return Answer::Unsupported;
    // For an installation, "declined" means the state returns to NeedsInstall, so both words share
    // one answer.
    if (s == "needs-install" || s == "declined") return Answer::NeedsInstall;
    if (s == "ready") return Answer::Ready;
    if (s == "never") return Answer::Never;
    warn(std::string(key) + " is not one of the known answers");
    return fallback;
  };
  auto seconds = [&](const char* key) {
    auto it = root.find(key);
    if (it == root.end()) return 0.0;
    if (!it->is_number() || !(it->get<double>() >= 0) || !std::isfinite(it->get<double>())) {
      warn(std::string(key) + " is not a time");
      return 0.0;
    }
    return it->get<double>();
  };
  next._availability = answer("availability", Answer::Ready);
  next._availabilityAfter = seconds("availabilityAfter");
  next._install = answer("install", Answer::Ready);
  next._installAfter = seconds("installAfter");
  if (auto it = root.find("fieldOfView"); it != root.end()) {
    auto f = Number(*it);
    // NaN fails both comparisons, so it is warned about like an angle out of range and the default
    // stays.
    if (f && *f > 1 && *f < 170) next._fov = *f;
    else warn("fieldOfView is not an angle between 1 and 170");
  }
  // One entry per AddAnchor call, in order; an entry that is not a boolean counts as accepted.
  if (auto it = root.find("anchors"); it != root.end() && it->is_array())
    for (auto& a : *it) next._anchors.push_back(!a.is_boolean() || a.get<bool>());
  if (auto sc = root.find("scene"); sc != root.end() && sc->is_object()) {
    if (auto f = sc->find("floorY"); f != sc->end()) {
      auto y = Number(*f);
      if (y && std::isfinite(*y) && std::fabs(*y) <= MAX_COORDINATE) next._scene.floorY = *y;
      else warn("floorY is not a height");
    }
    if (auto v = sc->find("vehicle"); v != sc->end() && v->is_object()) {
      SyntheticVehicle vehicle;
      if (auto p = v->find("position"); p != v->end()) {
        auto pos = Vec3(*p);
        if (pos && Sound(*pos)) vehicle.position = *pos;
        else warn("the vehicle's position is not a point");
      }
      // A missing or rejected size leaves the field at the vehicle's default.
      auto dim = [&](const char* key, float& field) {
        auto d = v->find(key);
        if (d == v->end()) return;
        auto n = Number(*d);
        if (n && std::isfinite(*n) && *n > 0 && *n < 100) field = *n;
        else warn(std::string("the vehicle's ") + key + " is not a size");
      };
      dim("length", vehicle.length);
      dim("width", vehicle.width);
      dim("height", vehicle.height);
      dim("wheelbase", vehicle.wheelbase);
      if (auto y = v->find("yaw"); y != v->end()) {
        auto n = Number(*y);
        if (n && std::isfinite(*n)) vehicle.yaw = *n;
        else warn("the vehicle's yaw is not an angle");
      }
      if (auto c = v->find("color"); c != v->end() && c->is_string())
        if (auto parsed = ParseHtmlColor(c->get<std::string>())) vehicle.color = *parsed;
      next._scene.vehicle = vehicle;
    }
  }
  if (auto ev = root.find("events"); ev != root.end()) {
    if (!ev->is_array()) {
      error = "events is not a list";
      return false;
    }
    size_t index = 0;
    for (const Json& e : *ev) {
      const std::string where = "event " + std::to_string(index++);
      if (!e.is_object()) {
        warn(where + " is not an object");
        continue;
      }
      // An event without a time happens at 0.
      double t = 0;
      if (auto it = e.find("t"); it != e.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
          warn(where + ": t is not a time");
          continue;
        }
        t = it->get<double>();
      }
      if (auto it = e.find("pose"); it != e.end()) {
        auto pos = it->is_object() && it->contains("position") ? Vec3((*it)["position"]) : std::nullopt;
        // The position is required, but a missing euler means no rotation.
        auto euler = it->is_object() && it->contains("euler") ? Vec3((*it)["euler"]) : std::optional<Vector3>(Vector3{});
        if (!pos || !euler || !Sound(*pos) || !Sound(*euler)) {
          warn(where + ": the pose is not a finite position and rotation");
          // Skips the whole event, so tracking or plane data beside a bad pose is dropped too.
          continue;
        }
        next._poses.push_back({t, {*pos, Quaternion::Euler(*euler)}});
      }
      if (auto it = e.find("tracking"); it != e.end()) {
        auto state = it->is_string() ? Tracking(it->get<std::string>()) : std::nullopt;
        auto reason = NotTrackingReason::None;
        if (auto r = e.find("reason"); r != e.end()) {
          auto read = r->is_string() ? Reason(r->get<std::string>()) : std::nullopt;
          if (!read) warn(where + ": unknown reason");
          else reason = *read;
        }
        // Unlike a bad pose, an unknown tracking state does not end the event: a plane in it is
        // still read.
        if (!state) {
          warn(where + ": unknown tracking state");
        } else {
          next._trackingScripted = true;
          // The session comes in as a parameter because this one is a local that is moved away at
          // the end of loading; a captured reference to it would dangle.
          next._events.push_back({t, [state = *state, reason](SimulatedARSession& s, ARPlanesChanged&) {
                                    s._tracking = state;
                                    s._reason = state == TrackingState::Tracking ? NotTrackingReason::None : reason;
                                  }});
        }
      }
      if (auto it = e.find("plane"); it != e.end()) {
        if (!it->is_object() || !it->contains("id") || !(*it)["id"].is_string() || (*it)["id"].get<std::string>().empty()) {
          warn(where + ": a plane needs an id");
          continue;
        }
        const Json p = *it;
        const std::string id = p["id"].get<std::string>();
        // A removal ignores the plane's other fields. When it runs, it is reported only if the
        // plane existed, so removing an unknown id changes nothing.
        if (p.value("removed", false)) {
          next._events.push_back({t, [id](SimulatedARSession& s, ARPlanesChanged& changed) {
                                    if (s._planes.erase(id)) changed.removed.push_back(id);
                                  }});
          continue;
        }
        // These optionals keep "not given" apart from a value. An event can then update a plane
        // partly, for instance move its centre and leave its boundary alone.
        std::optional<Vector3> center, normal;
        if (p.contains("center")) {
          center = Vec3(p["center"]);
          if (!center || !Sound(*center)) {
            warn(where + ": the plane's centre is not a finite point");
            continue;
          }
        }
        if (p.contains("normal")) {
          normal = Vec3(p["normal"]);
          // A near-zero vector could not be normalized to a direction when the event is applied.
          if (!normal || !Sound(*normal) || normal->Magnitude() < 1e-6f) {
            warn(where + ": the plane's normal is not a direction");
            continue;
          }
        }
        std::optional<std::vector<Vector2f>> boundary;
        if (p.contains("boundary")) {
          if (!p["boundary"].is_array()) {
            warn(where + ": the boundary is not a list");
            continue;
          }
          // Set before the points are read, so an empty list clears the plane's boundary, while a
          // missing one keeps it.
          boundary.emplace();
          bool ok = true;
          for (const Json& b : p["boundary"]) {
            std::optional<float> x, y;
            if (b.is_array() && b.size() == 2) {
              x = Number(b[0]);
              y = Number(b[1]);
            }
            if (!x || !y) {
              ok = false;
              break;
            }
            boundary->push_back({*x, *y});
          }
          if (!ok) {
            warn(where + ": a boundary point is not two numbers");
            continue;
          }
        }
        std::optional<Vector2f> size;
        if (p.contains("size") && p["size"].is_array() && p["size"].size() == 2) {
          auto x = Number(p["size"][0]), y = Number(p["size"][1]);
          if (x && y) size = Vector2f{*x, *y};
        }
        std::optional<TrackingState> tracking;
        if (p.contains("tracking")) tracking = p["tracking"].is_string() ? Tracking(p["tracking"].get<std::string>()) : std::nullopt;
        std::optional<std::string> subsumed;
        if (p.contains("subsumedBy") && p["subsumedBy"].is_string()) subsumed = p["subsumedBy"].get<std::string>();
        // Captures copies, because the JSON is gone when the event runs, and Reset can make the
        // same event run again.
        next._events.push_back({t, [=](SimulatedARSession& s, ARPlanesChanged& changed) {
                                  // try_emplace inserts a default plane for a new id and otherwise
                                  // finds the existing one; its flag decides between added and
                                  // updated. Two events for a new id in one step put it in both
                                  // lists.
                                  auto [entry, added] = s._planes.try_emplace(id);
                                  ARPlaneData& plane = entry->second;
                                  plane.id = id;
                                  if (center) plane.center = *center;
                                  if (normal) plane.normal = normal->Normalized();
                                  if (boundary) plane.boundary = *boundary;
                                  if (size) plane.size = *size;
                                  if (tracking) plane.tracking = *tracking;
                                  if (subsumed) plane.subsumedBy = *subsumed;
                                  (added ? changed.added : changed.updated).push_back(id);
                                }});
      }
    }
  }
  // The sort is stable, so events with equal times keep their order in the text: a plane added and
  // then removed at t = 2 ends up removed.
  std::stable_sort(next._events.begin(), next._events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
  std::stable_sort(next._poses.begin(), next._poses.end(), [](const PoseKey& a, const PoseKey& b) { return a.t < b.t; });
  // Gives the camera its starting pose before the first Advance.
  if (!next._poses.empty()) next._pose = next._poses.front().pose;
  *this = std::move(next);
  return true;
}

void SimulatedARSession::CheckAvailability() {
  // A check already running is not restarted, as that would push its answer back. The next test
  // relies on the order of the enum: from Ready on there is nothing left to check. From None,
  // Unsupported or NeedsInstall a check can start.
  if (_state == ARSessionState::CheckingAvailability || _state == ARSessionState::Installing) return;
  if (_state >= ARSessionState::Ready) return;
  _state = ARSessionState::CheckingAvailability;
  // Even with a delay of 0 the answer waits for the next AdvanceClock, so callers see
  // CheckingAvailability first.
  _pendingAt = _clock + _availabilityAfter;
}

void SimulatedARSession::Install() {
  if (_state != ARSessionState::NeedsInstall) return;
  _state = ARSessionState::Installing;
  _pendingAt = _clock + _installAfter;
}

// Rewinds the timeline so that its events play again from 0. The clock, a pending answer and the
// anchor index are left as they are. The cleared planes are not reported as removed;
// ARPlaneManager::DestroyAll drops their objects.
void SimulatedARSession::Reset() {
  _planes.clear();
  _nextEvent = 0;
  _time = 0;
  _tracking = TrackingState::None;
  _reason = NotTrackingReason::Initializing;
  if (_state >= ARSessionState::Ready) _state = ARSessionState::SessionInitializing;
  if (!_poses.empty()) _pose = _poses.front().pose;
}

std::optional<ARPose> SimulatedARSession::AddAnchor(const ARPose& pose) {
  // Answers are used up one per call, refused or not, and calls past the end of the list are
  // accepted. With [true, false] the second anchor is refused and the third accepted.
  bool accepted = _anchorIndex < _anchors.size() ? _anchors[_anchorIndex] : true;
  ++_anchorIndex;
  if (!accepted || !Sound(pose.position)) return std::nullopt;
  return pose;
}

bool SimulatedARSession::CameraImage(int width, int height, PixelImage& out) {
  // Limited tracking still gives a picture; None does not.
  if (_state < ARSessionState::SessionInitializing || _tracking == TrackingState::None) return false;
  SyntheticCamera camera{_pose.position, _pose.rotation, _fov, width, height};
  if (!RenderSyntheticSceneRgba(_scene, camera, out.rgba)) return false;
  out.width = width;
  out.height = height;
  return true;
}

// Holds the first pose before its time and the last pose after its own, and interpolates in
// between. With keys at t = 2 and t = 6, time 3 gives f = 0.25, so a position going from x = 0 to
// x = 8 is at 2.
void SimulatedARSession::UpdatePose() {
  if (_poses.empty()) return;
  if (_time <= _poses.front().t) {
    _pose = _poses.front().pose;
    return;
  }
  for (size_t i = 0; i + 1 < _poses.size(); ++i) {
    const PoseKey &a = _poses[i], &b = _poses[i + 1];
    // Two keys with the same time make an empty interval, which never matches. That avoids a
    // division by zero and lets the pose jump at that moment.
    if (_time >= a.t && _time < b.t) {
      const float f = static_cast<float>((_time - a.t) / (b.t - a.t));
      _pose = {a.pose.position + (b.pose.position - a.pose.position) * f, Lerp(a.pose.rotation, b.pose.rotation, f)};
      return;
    }
  }
  _pose = _poses.back().pose;
}

void SimulatedARSession::AdvanceClock(double seconds) {
  // Written as a negated test so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  _clock += seconds;
  // A negative _pendingAt means that no answer is due.
  if (_pendingAt >= 0 && _clock >= _pendingAt) {
    // With Never the state stays at CheckingAvailability however far the clock runs; the same
    // holds for Installing below.
    if (_state == ARSessionState::CheckingAvailability && _availability != Answer::Never) {
      _state = _availability == Answer::Unsupported    ? ARSessionState::Unsupported
                : _availability == Answer::NeedsInstall ? ARSessionState::NeedsInstall
                                                        : ARSessionState::Ready;
      _pendingAt = -1;
    } else if (_state == ARSessionState::Installing && _install != Answer::Never) {
      // Any answer but Ready returns to NeedsInstall, from where Install can be called again.
      _state = _install == Answer::Ready ? ARSessionState::Ready : ARSessionState::NeedsInstall;
      _pendingAt = -1;
    }
  }
}

ARPlanesChanged SimulatedARSession::Advance(double seconds) {
  ARPlanesChanged changed;
  if (!(seconds > 0) || !std::isfinite(seconds)) return changed;
  // The first step after Ready starts the session. In earlier states the next line returns before
  // the timeline moves, so event times count from the start of the session, not from launch.
  if (_state == ARSessionState::Ready) _state = ARSessionState::SessionInitializing;
  if (_state < ARSessionState::SessionInitializing) return changed;
  // Time moves first, then the events due up to and including the new time run in order. A step of
  // 0.5 from 1.0 runs those at 1.2 and 1.5 together, and their plane changes come back in one
  // result.
  _time += seconds;
  while (_nextEvent < _events.size() && _events[_nextEvent].t <= _time) _events[_nextEvent++].apply(*this, changed);
  // A timeline without a valid tracking entry tracks from its first step.
  if (!_trackingScripted) _tracking = TrackingState::Tracking;
  // Derived after the events, so a loss of tracking shows in the same step. Limited counts as
  // SessionInitializing, just as None does.
  _state = _tracking == TrackingState::Tracking ? ARSessionState::SessionTracking : ARSessionState::SessionInitializing;
  UpdatePose();
  return changed;
}

namespace {
// Held as a service of the runtime, so each runtime has its own session.
struct SessionSlot {
  std::shared_ptr<ARSession> session;
  int hook = 0;
};
}  // namespace

ARSession* ARSession::Of(Runtime& runtime) {
  auto* slot = runtime.GetService<SessionSlot>();
  return slot ? slot->session.get() : nullptr;
}

void ARSession::Install(Runtime& runtime, std::shared_ptr<ARSession> session) {
  // Replacing the session keeps the slot and its hook. A second hook would advance the clock twice
  // per frame.
  if (auto* slot = runtime.GetService<SessionSlot>()) {
    slot->session = std::move(session);
    return;
  }
  auto& slot = runtime.SetService(std::make_shared<SessionSlot>(SessionSlot{std::move(session), 0}));
  // The session is looked up on each call, not captured, so the hook follows a replacement and
  // skips an empty slot.
  slot.hook = runtime.AddFrameHook(FramePhase::Poll, [&runtime] {
    if (ARSession* s = Of(runtime)) s->AdvanceClock(runtime.time().deltaTime());
  });
}

}  // namespace varko::ar
