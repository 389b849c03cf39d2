/*
 * Drives a simulated AR session from JSON timelines and checks its states, tracking, planes and
 * camera pose at chosen moments. Load parses a timeline, CheckAvailability starts the session's
 * life, and Step moves the clock and then the session by the same amount, returning the plane
 * changes of that step. Later tests leave the session and draw the synthetic scene directly,
 * judging pictures by the colour of their centre pixel or by comparing two views. Times add up
 * across steps, so each check depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ar/SimulatedARSession.h"
#include "platform/ar/SyntheticScene.h"

namespace varko::ar {
namespace {

// The check does not stop the test, so a failed load still hands back a session. Values skipped
// with a warning do not count as a failed load.
SimulatedARSession Load(const std::string& json) {
  SimulatedARSession s;
  std::string error;
  EXPECT_TRUE(s.LoadText(json, error)) << error;
  return s;
}

// One frame of the framework: its clock, then the running session.
ARPlanesChanged Step(SimulatedARSession& s, double seconds) {
  s.AdvanceClock(seconds);
  return s.Advance(seconds);
}

void RunFor(SimulatedARSession& s, double seconds) {
  // Adding 0.05 again and again drifts a little from the exact sum. The small tolerance keeps a
  // total just short of the end from running one more step: 0.3 seconds takes six steps, not
  // seven.
  for (double t = 0; t < seconds - 1e-9; t += 0.05) Step(s, 0.05);
}

// No answer may come early: at 0.3 seconds the state is still checking, since the answer is due at
// 0.5. The further 60 seconds show that "never" really stays there, and that "ready" goes on to
// tracking without any tracking event in the timeline.
TEST(SimulatedSessionTest, AvailabilityIsAnsweredLaterWithItsState) {
  struct Case {
    const char* json;
    ARSessionState before, after;
  };
  const Case cases[] = {
      {R"({"availability": "unsupported", "availabilityAfter": 0.5})", ARSessionState::CheckingAvailability, ARSessionState::Unsupported},
      {R"({"availability": "needs-install", "availabilityAfter": 0.5})", ARSessionState::CheckingAvailability, ARSessionState::NeedsInstall},
      {R"({"availability": "ready", "availabilityAfter": 0.5})", ARSessionState::CheckingAvailability, ARSessionState::SessionTracking},
      {R"({"availability": "never"})", ARSessionState::CheckingAvailability, ARSessionState::CheckingAvailability},
  };
  for (const Case& c : cases) {
    SimulatedARSession s = Load(c.json);
    // Loading alone starts nothing; the state leaves None only after CheckAvailability.
    EXPECT_EQ(s.state(), ARSessionState::None) << c.json;
    s.CheckAvailability();
    RunFor(s, 0.3);
    EXPECT_EQ(s.state(), c.before) << c.json;
    RunFor(s, 60);
    EXPECT_EQ(s.state(), c.after) << c.json;
  }
}

TEST(SimulatedSessionTest, InstallationEndsReadyDeclinedOrNever) {
  struct Case {
    const char* install;
    ARSessionState after;
  };
  for (const Case& c : {Case{"ready", ARSessionState::SessionTracking}, Case{"declined", ARSessionState::NeedsInstall},
                        Case{"never", ARSessionState::Installing}}) {
    // The raw string ends inside an open quote, so the outcome's name and the closing characters
    // complete the JSON.
    SimulatedARSession s = Load(std::string(R"({"availability": "needs-install", "installAfter": 1, "install": ")") + c.install + "\"}");
    s.CheckAvailability();
    // With no availabilityAfter given, the answer has arrived by the end of this first step, and
    // Install starts from NeedsInstall.
    Step(s, 0.1);
    ASSERT_EQ(s.state(), ARSessionState::NeedsInstall);
    s.Install();
    EXPECT_EQ(s.state(), ARSessionState::Installing);
    // Far beyond the one second of installAfter, so "never" is seen to stay in Installing and not
    // merely to be slow. A declined install falls back to NeedsInstall.
    RunFor(s, 30);
    EXPECT_EQ(s.state(), c.after) << c.install;
  }
}

TEST(SimulatedSessionTest, TrackingPoseAndPlanesFollowTheTimeline) {
  // Events need not be listed in time order: the pose at 2 stands before the tracking change at
  // 0.5. A plane event with a known id changes that plane.
  SimulatedARSession s = Load(R"({
    "events": [
      {"t": 0, "tracking": "limited", "reason": "initializing"},
      {"t": 0, "pose": {"position": [0, 1, 0], "euler": [0, 0, 0]}},
      {"t": 2, "pose": {"position": [2, 1, 0], "euler": [0, 90, 0]}},
      {"t": 0.5, "tracking": "tracking"},
      {"t": 1, "plane": {"id": "floor", "center": [0, 0, 2], "size": [2, 2],
                         "boundary": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}},
      {"t": 1, "plane": {"id": "small", "center": [3, 0, 2], "boundary": [[0, 0], [0.1, 0], [0, 0.1]]}},
      {"t": 1.5, "plane": {"id": "floor", "boundary": [[-2, -2], [2, -2], [2, 2], [-2, 2]]}},
      {"t": 1.6, "plane": {"id": "small", "subsumedBy": "floor"}},
      {"t": 1.8, "plane": {"id": "small", "removed": true}}
    ]})");
  s.CheckAvailability();
  // The clock is at 0.25, so only the events at 0 have applied.
  ARPlanesChanged changed = Step(s, 0.25);
  EXPECT_EQ(s.state(), ARSessionState::SessionInitializing);
  EXPECT_EQ(s.trackingState(), TrackingState::Limited);
  EXPECT_EQ(s.notTrackingReason(), NotTrackingReason::Initializing);
  changed = Step(s, 0.5);
  EXPECT_EQ(s.state(), ARSessionState::SessionTracking);
  EXPECT_EQ(s.notTrackingReason(), NotTrackingReason::None);
  // Now at exactly 1.0, as 0.25 and 0.5 have no rounding error in binary; events due at this very
  // moment are included.
  changed = Step(s, 0.25);
  EXPECT_EQ(changed.added, (std::vector<std::string>{"floor", "small"}));
  // At 1.0 of the span from 0 to 2 the pose is half way: x goes from 0 to 2 and reads 1, and the
  // yaw goes from 0 to 90 and reads 45.
  EXPECT_NEAR(s.cameraPose().position.x, 1.0f, 1e-4f) << "halfway between the two poses";
  EXPECT_NEAR(s.cameraPose().rotation.EulerAngles().y, 45.0f, 1e-2f);
  // At 1.5 the second floor event applies. It names only a boundary, so the plane counts as
  // updated and not as added.
  changed = Step(s, 0.5);
  EXPECT_EQ(changed.updated, (std::vector<std::string>{"floor"}));
  EXPECT_EQ(s.planes().at("floor").boundary.size(), 4u);
  EXPECT_EQ(s.planes().at("floor").boundary[0], (Vector2f{-2, -2}));
  EXPECT_EQ(s.planes().at("floor").center, (Vector3{0, 0, 2})) << "fields not named stay";
  // At 1.7 the small plane is subsumed but still listed; it leaves the map only with its own
  // removal event at 1.8.
  changed = Step(s, 0.2);
  EXPECT_EQ(s.planes().at("small").subsumedBy, "floor");
  changed = Step(s, 0.2);
  EXPECT_EQ(changed.removed, (std::vector<std::string>{"small"}));
  EXPECT_EQ(s.planes().size(), 1u);
  // Past the last pose the camera holds it instead of moving on along the same line.
  RunFor(s, 5);
  EXPECT_NEAR(s.cameraPose().position.x, 2.0f, 1e-4f);
  s.Reset();
  EXPECT_TRUE(s.planes().empty());
  EXPECT_EQ(s.trackingState(), TrackingState::None);
}

// A bad value costs only itself or its event. 1e39 is beyond the range of a float, and 1e30 fits a
// float but is still refused as a centre. Of the planes p0, p1 and pnan remain, because an empty,
// one-point or NaN boundary does not drop a plane.
TEST(SimulatedSessionTest, BadTimelineValuesAreSkippedAndNothingElse) {
  SimulatedARSession s = Load(R"({
    "fieldOfView": "wide",
    "scene": {"floorY": "NaN", "vehicle": {"length": -3, "position": [1e39, 0, 0]}},
    "events": [
      7,
      {"t": -1, "tracking": "tracking"},
      {"t": 0, "pose": {"position": ["NaN", 1, 0]}},
      {"t": 0, "pose": {"position": [1e39, 1, 0]}},
      {"t": 0, "pose": {"position": [0, 1.2, 0], "euler": [10, 0, 0]}},
      {"t": 0, "plane": {"center": [0, 0, 0]}},
      {"t": 0, "plane": {"id": "nan", "center": ["NaN", 0, 0]}},
      {"t": 0, "plane": {"id": "huge", "center": [0, 1e30, 0]}},
      {"t": 0, "plane": {"id": "p0", "center": [0, 0, 1], "boundary": []}},
      {"t": 0, "plane": {"id": "p1", "center": [0, 0, 1], "boundary": [[0, 0]]}},
      {"t": 0, "plane": {"id": "pnan", "center": [0, 0, 1], "boundary": [[0, 0], ["NaN", 1], [1, 0]]}},
      {"t": 0, "plane": {"id": "bad", "boundary": [[0, "x"]]}}
    ]})");
  // A lower bound, so a further warning for the same input does not break the test.
  EXPECT_GE(s.warnings().size(), 9u);
  EXPECT_FLOAT_EQ(s.verticalFieldOfView(), 60);
  EXPECT_EQ(s.scene().floorY, 0);
  ASSERT_TRUE(s.scene().vehicle);
  // Compared with a default-built vehicle, so the test follows the default length if it changes.
  EXPECT_FLOAT_EQ(s.scene().vehicle->length, SyntheticVehicle{}.length);
  s.CheckAvailability();
  Step(s, 0.1);
  EXPECT_NEAR(s.cameraPose().position.y, 1.2f, 1e-5f);
  EXPECT_EQ(s.planes().size(), 3u) << "the planes with a sound centre, whatever their boundary";
  // The NaN corner is kept as it was given, so code that reads boundaries has to cope with it; the
  // picture below must still be drawn.
  EXPECT_TRUE(std::isnan(s.planes().at("pnan").boundary[1].x));
  PixelImage picture;
  EXPECT_TRUE(s.CameraImage(45, 80, picture));

  std::string error;
  // Three ways to fail as a whole: text that is not JSON, events that are not an array, and a root
  // that is not an object.
  EXPECT_FALSE(s.LoadText("not json", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(s.LoadText(R"({"events": {}})", error));
  EXPECT_FALSE(s.LoadText("[]", error));
  EXPECT_EQ(s.planes().size(), 3u) << "a failed load keeps the session as it was";
}

// The colour at a pixel of an RGBA picture.
struct Rgb {
  int r, g, b;
};
Rgb At(const std::vector<uint8_t>& rgba, int w, int x, int y) {
  // Rows follow each other with four bytes a pixel: at width 90, pixel (45, 80) starts at byte (80
  // * 90 + 45) * 4 = 28980. The caller keeps x below the width and y below the height.
  const size_t i = (static_cast<size_t>(y) * w + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

TEST(SyntheticSceneTest, ThePictureShowsTheVehicleWhereThePoseLooks) {
  SyntheticScene scene;
  SyntheticVehicle v;
  v.position = {0, 0, 6};
  v.color = {0.1f, 0.2f, 0.9f, 1};
  scene.vehicle = v;
  std::vector<uint8_t> rgba;
  const int w = 90, h = 160;
  // Aimed at the vehicle's door: the centre is painted in its blue.
  SyntheticCamera at{{-5, 1.2f, 6}, Quaternion::LookRotation(Vector3{5, -0.4f, 0}), 60, w, h};
  // The view drops 0.4 over 5 units, so from height 1.2 it meets the plane x = 0 at height 0.8.
  ASSERT_TRUE(RenderSyntheticSceneRgba(scene, at, rgba));
  Rgb c = At(rgba, w, w / 2, h / 2);
  // A margin of 40 leaves room for shading, which changes the exact colour.
  EXPECT_GT(c.b, c.r + 40) << c.r << " " << c.g << " " << c.b;
  // Turned away, down at the floor: the floor's grey; up: the sky's light blue.
  SyntheticCamera away{{-5, 1.2f, 6}, Quaternion::Euler(60, 270, 0), 60, w, h};
  // Yaw 270 faces -X while the vehicle lies towards +X, so it cannot fill the centre pixel.
  ASSERT_TRUE(RenderSyntheticSceneRgba(scene, away, rgba));
  c = At(rgba, w, w / 2, h / 2);
  // Grey means red and blue lie close together; the bound on red below keeps a bright sky from
  // passing as floor.
  EXPECT_LT(std::abs(c.r - c.b), 20);
  EXPECT_LT(c.r, 170);
  SyntheticCamera up{{-5, 1.2f, 6}, Quaternion::Euler(-60, 270, 0), 60, w, h};
  ASSERT_TRUE(RenderSyntheticSceneRgba(scene, up, rgba));
  c = At(rgba, w, w / 2, h / 2);
  EXPECT_GT(c.b, 200);
  EXPECT_GT(c.b, c.r);
  // Pictures that cannot be drawn.
  EXPECT_FALSE(RenderSyntheticSceneRgba(scene, {{0, 1, 0}, {}, 60, 0, 10}, rgba));
  // One past the limit on a side is already refused, and so is a position with a NaN in the next
  // check.
  EXPECT_FALSE(RenderSyntheticSceneRgba(scene, {{0, 1, 0}, {}, 60, 10, MAX_PICTURE_SIDE + 1}, rgba));
  EXPECT_FALSE(RenderSyntheticSceneRgba(scene, {{std::nanf(""), 1, 0}, {}, 60, 10, 10}, rgba));
}

TEST(SyntheticSceneTest, OrbitFramesTurnAroundTheVehicle) {
  SyntheticVehicle v;
  v.yaw = 90;  // facing +X
  SyntheticCamera front = OrbitCamera(v, 0, 7, 1.2f, 64, 36);
  EXPECT_NEAR(front.position.x, 7, 1e-4f);
  // Same distance and height as the front view, so only the angle differs and any change in the
  // picture comes from it.
  SyntheticCamera left = OrbitCamera(v, 90, 7, 1.2f, 64, 36);
  // Facing +X, the vehicle's left lies at +Z; 90 degrees counter-clockwise from the front.
  EXPECT_NEAR(left.position.z, 7, 1e-4f);
  EXPECT_NEAR(left.position.y, 1.2f, 1e-4f);
  SyntheticScene scene;
  scene.vehicle = v;
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(RenderSyntheticSceneRgba(scene, front, a));
  ASSERT_TRUE(RenderSyntheticSceneRgba(scene, left, b));
  // Guards against a drawing that ignores the camera, which would make both pictures equal.
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace varko::ar
