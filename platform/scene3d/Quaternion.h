#pragma once

#include "platform/scene3d/Vector3.h"

namespace varko {

// A rotation. Euler angles are in degrees and applied Z (roll), then X (tilt), then Y (yaw), as
// the system's numbers assume; angles read back lie in [0, 360).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // A rotation of `degrees` about `axis` (clockwise looking along the axis, left-handed).
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // The rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

  Vector3 EulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // Applies `o` first, then this.
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  bool operator==(const Quaternion&) const = default;
};

// An angle in degrees brought into [0, 360).
float NormalizeAngle(float degrees);

}  // namespace varko
