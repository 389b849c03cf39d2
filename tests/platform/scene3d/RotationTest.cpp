#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene3d/Quaternion.h"

namespace varko {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol) << "x";
  EXPECT_NEAR(a.y, b.y, tol) << "y";
  EXPECT_NEAR(a.z, b.z, tol) << "z";
}

// Angle differences on the circle, so 359.9999 and 0 compare equal.
void ExpectAngles(Vector3 got, Vector3 want, float tol = 1e-2f) {
  auto d = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
  EXPECT_LT(d(got.x, want.x), tol) << got.x << " vs " << want.x;
  EXPECT_LT(d(got.y, want.y), tol) << got.y << " vs " << want.y;
  EXPECT_LT(d(got.z, want.z), tol) << got.z << " vs " << want.z;
}

TEST(Rotation, LookDirectionsOfSingleAngles) {
  struct Case {
    Vector3 euler, forward, up;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
      {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},  // yaw left
      {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive tilt looks down
      {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // negative tilt looks up
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll turns up to the left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    Quaternion q = Quaternion::Euler(c.euler);
    ExpectNear(q * Vector3::Forward(), c.forward);
    ExpectNear(q * Vector3::Up(), c.up);
  }
}

TEST(Rotation, EulerAppliesRollThenTiltThenYaw) {
  // Tilt 90 then yaw 90 differs from yaw 90 then tilt 90: only Z, X, Y order gives these.
  Quaternion q = Quaternion::Euler(90, 90, 0);
  ExpectNear(q * Vector3::Forward(), {0, -1, 0});
  ExpectNear(q * Vector3::Up(), {1, 0, 0});
  Quaternion r = Quaternion::Euler(0, 90, 90);  // roll first: right turns to up, then yaw
  ExpectNear(r * Vector3::Right(), {0, 1, 0});
  ExpectNear(r * Vector3::Up(), {0, 0, 1});
  Quaternion manual = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                      Quaternion::AngleAxis(10, Vector3::Forward());
  Quaternion e = Quaternion::Euler(20, 30, 10);
  EXPECT_LT(Quaternion::Angle(manual, e), 1e-2f);
  // A known value: tilt 30 and yaw 45 look forward-right and down.
  float c30 = std::cos(30 * 3.14159265f / 180), s30 = 0.5f, s45 = std::sqrt(0.5f);
  ExpectNear(Quaternion::Euler(30, 45, 0) * Vector3::Forward(), {c30 * s45, -s30, c30 * s45});
}

TEST(Rotation, EulerRoundTripsReadBackIn0To360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 400, 0}, {45, 40, 0}},
      {{80, 190, 170}, {80, 190, 170}},
      {{-89, 0, 0}, {271, 0, 0}},
      {{0, 359.5f, 0}, {0, 359.5f, 0}},
      {{120, 0, 0}, {60, 180, 180}},  // past the pole reads back as the equal rotation
      {{90, 30, 0}, {90, 30, 0}},     // straight down: the whole turn is yaw
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0);
      EXPECT_LT(a, 360);
    }
    ExpectAngles(e, c.out, 0.05f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), Quaternion::Euler(c.in)), 0.05f);
  }
}

TEST(Rotation, NormalizeAngleAndLookRotation) {
  EXPECT_FLOAT_EQ(NormalizeAngle(-90), 270);
  EXPECT_FLOAT_EQ(NormalizeAngle(720), 0);
  EXPECT_FLOAT_EQ(NormalizeAngle(-1e-7f), 0);
  EXPECT_FLOAT_EQ(NormalizeAngle(NAN), 0);
  for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}, Vector3{0, -1, 0.001f}}) {
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::Forward(), dir.Normalized(), 1e-3f);
  }
  ExpectAngles(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0});
}

}  // namespace
}  // namespace varko
