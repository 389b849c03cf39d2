/*
 * Checks the geometry that places the photographer around a vehicle, using numbers worked out by
 * hand. DimensionsFromSpecification turns millimetres into metres; BuildVehicleFrame turns two
 * wheel marks and those dimensions into axes, a centre and the drawn shapes; PhotoDirection and
 * CalcCameraPosition then give the spot for one photo and its two rings. A frame can be absent, so
 * the tests assert it before they read it. The last test covers how the capture settings take
 * values from the server.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "capture/ar/ARCaptureSettings.h"
#include "capture/ar/VehicleFrame.h"

namespace varko {
namespace {

// Absolute tolerance: a tenth of a millimetre for lengths in metres.
constexpr float EPS = 1e-4f;

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, EPS) << what;
  EXPECT_NEAR(got.y, want.y, EPS) << what;
  EXPECT_NEAR(got.z, want.z, EPS) << what;
}

TEST(VehicleDimensionsTest, WidthRulesAndTheFallbackVehicle) {
  struct Case {
    int overall, rearTrack;
    bool hasRearTrack;
    float width;
  };
  // The rear track counts only when its flag is set, and then it is the width whatever the overall
  // value: 1550 gives 1.55, also with an overall of 0. Without the flag the width comes from the
  // overall one, 1800 giving 1.535, and a rear track of 1550 is ignored.
  const Case cases[] = {{1800, 0, false, 1.535f}, {1800, 1550, true, 1.55f}, {1800, 1550, false, 1.535f}, {0, 1490, true, 1.49f}};
  for (const Case& c : cases) {
    VehicleDimensions d = DimensionsFromSpecification(c.overall, c.rearTrack, c.hasRearTrack, 4500, 1500, 2700);
    EXPECT_NEAR(d.width, c.width, EPS) << c.overall << " " << c.rearTrack << " " << c.hasRearTrack;
    EXPECT_NEAR(d.length, 4.5f, EPS);
    EXPECT_NEAR(d.height, 1.5f, EPS);
    EXPECT_NEAR(d.wheelbase, 2.7f, EPS);
  }
  // The default values are the fallback vehicle; the tests below that fill in no dimensions work
  // with it.
  VehicleDimensions fallback;
  EXPECT_NEAR(fallback.length, 4.661f, EPS);
  EXPECT_NEAR(fallback.width, 1.6f, EPS);
  EXPECT_NEAR(fallback.height, 1.68f, EPS);
  EXPECT_NEAR(fallback.wheelbase, 2.873f, EPS);
}

TEST(VehicleFrameTest, TheWorkedFrameExample) {
  VehicleDimensions d{4.0f, 1.5f, 1.5f, 2.7f};
  // Front mark first, then back. They are exactly one wheelbase apart, so the back mark stays
  // where it is.
  auto f = BuildVehicleFrame({0, 0, 0}, {0, 0, -2.7f}, d);
  ASSERT_TRUE(f);
  // The axis runs from the back mark to the front one, (0, 0, 2.7) / 2.7. The side vector is level
  // and points across the vehicle, away from the marked wheels.
  ExpectNear(f->axis, {0, 0, 1}, "u");
  ExpectNear(f->side, {1, 0, 0}, "r");
  // Half the width along the side vector (1.5 / 2 = 0.75), half the wheelbase back (-2.7 / 2 =
  // -1.35) and 0.6 above the floor.
  ExpectNear(f->centre, {0.75f, 0.6f, -1.35f}, "C");
  ExpectNear(f->farFront, {1.5f, 0, 0}, "marker 2");
  ExpectNear(f->farBack, {1.5f, 0, -2.7f}, "marker 3");
  ExpectNear(f->discPosition, {0.75f, 0, -1.35f}, "disc");
  // The disc's radius is the vehicle's length plus 1 m: 2 x (4 + 1) = 10 across.
  ExpectNear(f->discScale, {10, 0.01f, 10}, "disc scale");
  ExpectNear(f->boxScale, {4, 1.5f, 1.5f}, "box scale");
  // Horizontal distance from the centre to a spot, 4.5 m for this vehicle. Photo 0 of 8 is out to
  // the left, at x = 0.75 - 4.5 = -3.75; photo 2 is straight behind, at z = -1.35 - 4.5 = -5.85.
  const float dist = d.length + 0.5f;
  CameraSpot s0 = CalcCameraPosition(f->centre, PhotoDirection(f->axis, 0, 8), d, 0, 1.4f);
  EXPECT_NEAR(s0.spot.x, 0.75f - dist, EPS);
  EXPECT_NEAR(s0.spot.z, -1.35f, EPS);
  CameraSpot s2 = CalcCameraPosition(f->centre, PhotoDirection(f->axis, 2, 8), d, 0, 1.4f);
  EXPECT_NEAR(s2.spot.z, -1.35f - dist, EPS);
  EXPECT_NEAR(s2.spot.x, 0.75f, EPS);
}

TEST(VehicleFrameTest, TheBackMarkMovesToOneWheelbaseOnTheMarkedLineAtTheFrontHeight) {
  VehicleDimensions d;
  d.wheelbase = 2.7f;
  // Marks 3 m apart, the back one lower and off to one side.
  const Vector3 front{1, 0.2f, 2};
  // A 3-4-5 triangle: 1.8 and 2.4 give a distance of 3 and an axis of (0.6, 0, 0.8). The moved
  // mark is front - 2.7 x axis = (-0.62, 0.2, -0.16), at the height of the front mark.
  const Vector3 back = front - Vector3{1.8f, 0, 2.4f} + Vector3{0, -0.1f, 0};
  auto f = BuildVehicleFrame(front, back, d);
  ASSERT_TRUE(f);
  EXPECT_NEAR(Vector3::Distance(f->backMark, front), 2.7f, EPS);
  EXPECT_NEAR(f->backMark.y, front.y, EPS);
  ExpectNear(f->axis, {0.6f, 0, 0.8f}, "u");
  // On the marked line: the moved mark, the front mark and the original back mark line up.
  const Vector3 a = f->backMark - front, b = back - front;
  // The horizontal cross product, which is zero when the two directions are parallel.
  EXPECT_NEAR(a.x * b.z - a.z * b.x, 0, EPS);
}

TEST(VehicleFrameTest, MarksThatGiveNoAxisBuildNoFrame) {
  VehicleDimensions d;
  const float nan = std::nanf("");
  EXPECT_FALSE(BuildVehicleFrame({1, 0, 1}, {1, 0, 1}, d));
  EXPECT_FALSE(BuildVehicleFrame({1, 0, 1}, {1, 1.2f, 1}, d)) << "one above the other: no horizontal axis";
  EXPECT_FALSE(BuildVehicleFrame({nan, 0, 0}, {0, 0, 1}, d));
  EXPECT_FALSE(BuildVehicleFrame({0, 0, INFINITY}, {0, 0, 1}, d));
  // One centimetre is enough: the marks only have to give a direction, as the distance is replaced
  // by the wheelbase.
  EXPECT_TRUE(BuildVehicleFrame({0, 0, 0}, {0, 0, -0.01f}, d));
}

TEST(VehicleFrameTest, TheFallbackVehicleSpotAndRings) {
  VehicleDimensions d;
  auto f = BuildVehicleFrame({0, 0.3f, 0}, {0, 0.3f, -3}, d);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->discScale.x / 2, 5.661f, EPS) << "disc radius";
  // The axis itself is passed as the direction, so this is the spot in front of the vehicle. The
  // floor is at 0.3, the height of the marks, and the camera height is added to it.
  CameraSpot s = CalcCameraPosition(f->centre, f->axis, d, 0.3f, 1.4f);
  EXPECT_NEAR(s.distance, 5.161f, EPS);
  // The near ring lies at half the distance, 5.161 / 2, and the far one at five sixths of it,
  // 4.30083.
  EXPECT_NEAR(s.nearDistance, 2.5805f, EPS);
  EXPECT_NEAR(s.farDistance, 5.161f * 0.8333333f, EPS);
  EXPECT_NEAR(s.spot.y, 0.3f + 1.4f, EPS);
  auto horizontal = [&](Vector3 p) { return std::hypot(p.x - f->centre.x, p.z - f->centre.z); };
  EXPECT_NEAR(horizontal(s.spot), 5.161f, EPS);
  EXPECT_NEAR(horizontal(s.nearRing), 2.5805f, EPS);
  EXPECT_NEAR(horizontal(s.farRing), 4.30083f, EPS);
}

TEST(VehicleFrameTest, RingsLieOnTheLineFromTheAimingPointToTheSpot) {
  VehicleDimensions d{4.0f, 1.5f, 1.5f, 2.7f};
  auto f = BuildVehicleFrame({0, 0, 0}, {0, 0, -2.7f}, d);
  ASSERT_TRUE(f);
  // The aiming point is 0.6 high and the spot 1.4, so the line climbs 0.8 and a ring's height
  // follows from its share of the distance: 0.6 + 0.8 x 5/6 = 1.2667 for the far one.
  CameraSpot s = CalcCameraPosition(f->centre, f->axis, d, 0, 1.4f);
  // Inner ring at ratio 0.5: floor + 0.6 + 0.8 x 0.5.
  EXPECT_NEAR(s.nearRing.y, 1.0f, EPS);
  EXPECT_NEAR(s.farRing.y, 0.6f + 0.8f * (5.0f / 6.0f), EPS);
  for (Vector3 ring : {s.nearRing, s.farRing}) {
    const Vector3 toSpot = s.spot - f->centre, toRing = ring - f->centre;
    const Vector3 cross = Vector3::Cross(toSpot, toRing);
    // The cross product multiplies two lengths of several metres, and rounding errors with them,
    // hence the wider tolerance.
    EXPECT_NEAR(cross.Magnitude(), 0, 1e-3f);
  }
}

TEST(VehicleFrameTest, SpotsGoAroundCounterClockwiseFromTheLeftSide) {
  // Front tyre at the origin, back tyre behind it: the vehicle faces +Z, its left side at -X.
  VehicleDimensions d{4.0f, 1.5f, 1.5f, 2.7f};
  auto f = BuildVehicleFrame({0, 0, 0}, {0, 0, -2.7f}, d);
  ASSERT_TRUE(f);
  // At 45 degrees both offsets are dist x sqrt(0.5), about 3.182 for 4.5, so all eight spots keep
  // the same distance from the centre.
  const float dist = d.length + 0.5f, diag = dist * std::sqrt(0.5f);
  const Vector3 c = f->centre;
  const struct {
    const char* name;
    float dx, dz;
  } order[] = {{"left", -dist, 0},   {"rear-left", -diag, -diag}, {"rear", 0, -dist},   {"rear-right", diag, -diag},
               {"right", dist, 0},   {"front-right", diag, diag}, {"front", 0, dist},   {"front-left", -diag, diag}};
  for (int k = 0; k < 8; ++k) {
    CameraSpot s = CalcCameraPosition(c, PhotoDirection(f->axis, k, 8), d, 0, 1.4f);
    EXPECT_NEAR(s.spot.x, c.x + order[k].dx, EPS) << order[k].name;
    EXPECT_NEAR(s.spot.z, c.z + order[k].dz, EPS) << order[k].name;
    // The spot faces the centre.
    const Vector3 facing = s.spotRotation * Vector3::Forward();
    const Vector3 want = Vector3{c.x - s.spot.x, 0, c.z - s.spot.z}.Normalized();
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(Vector3::Dot(facing, want), 1, EPS) << order[k].name;
    EXPECT_NEAR(facing.y, 0, EPS) << "yaw only";
  }
  // A missing axis gives a zero direction, not the NaN that normalising a zero vector could
  // produce.
  EXPECT_EQ(PhotoDirection({0, 0, 0}, 3, 8), Vector3::Zero());
}

TEST(ARCaptureSettingsTest, ServerSettingsConvertAndBadValuesKeepWhatIsHeld) {
  ARCaptureSettings s;
  EXPECT_FLOAT_EQ(s._TIME_TO_TAKE_A_PHOTO, 0.75f);
  EXPECT_FLOAT_EQ(s._CAMERA_HEIGHT_PHOTO, 1.4f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_DISTANCE, 0.05f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_HEIGHT, 0.025f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_VERTICAL_ANGLE, 3);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_HORIZONTAL_ANGLE, 6);
  // The first four values are in thousandths and are divided by 1000: 1500 becomes 1.5 and 50
  // becomes 0.05. The angles are taken as they are.
  s.SetSettings({1000, 1500, 100, 50, 5, 8});
  EXPECT_FLOAT_EQ(s._TIME_TO_TAKE_A_PHOTO, 1.0f);
  EXPECT_FLOAT_EQ(s._CAMERA_HEIGHT_PHOTO, 1.5f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_DISTANCE, 0.1f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_HEIGHT, 0.05f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_VERTICAL_ANGLE, 5);
  EXPECT_FLOAT_EQ(s.RollBand(), 4);
  // Missing (0), negative and not finite: the values held stay.
  s.SetSettings({0, -1400, 0, -25, std::nanf(""), -6});
  EXPECT_FLOAT_EQ(s._TIME_TO_TAKE_A_PHOTO, 1.0f);
  EXPECT_FLOAT_EQ(s._CAMERA_HEIGHT_PHOTO, 1.5f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_HEIGHT, 0.05f);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_VERTICAL_ANGLE, 5);
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_HORIZONTAL_ANGLE, 8);
  // Values are judged one by one: the good 70 is taken although the ones around it are missing.
  s.SetSettings({0, 0, 70, 0, 0, 0});
  EXPECT_FLOAT_EQ(s._LIMIT_CAMERA_DISTANCE, 0.07f);
}

}  // namespace
}  // namespace varko
