/*
 * Turns two tyre marks and the vehicle's size into a horizontal frame, and that frame into places
 * to hold the phone. BuildVehicleFrame yields the axis and the centre, PhotoDirection turns the
 * axis for a given photo, and CalcCameraPosition lays out the spot and its two rings from a centre
 * and a direction. Nothing is kept between calls.
 */
#include "capture/ar/VehicleFrame.h"

#include <algorithm>
#include <cmath>

namespace varko {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

VehicleDimensions DimensionsFromSpecification(int overallWidth, int rearTrack, bool hasRearTrack, int length, int height,
                                              int wheelbase) {
  VehicleDimensions d;
  d.width = static_cast<float>(hasRearTrack ? rearTrack : overallWidth - 265) / 1000.0f;
  d.length = static_cast<float>(length) / 1000.0f;
  d.height = static_cast<float>(height) / 1000.0f;
  d.wheelbase = static_cast<float>(wheelbase) / 1000.0f;
  return d;
}

std::optional<VehicleFrame> BuildVehicleFrame(Vector3 front, Vector3 back, const VehicleDimensions& d) {
  if (!Finite(front) || !Finite(back)) return std::nullopt;
  const Vector3 flat{front.x - back.x, 0, front.z - back.z};
  const float length = flat.Magnitude();
  // The negated comparison refuses a NaN length too; the finite check catches marks so far apart
  // that the length overflows.
  if (!(length > 1e-5f) || !std::isfinite(length)) return std::nullopt;
  VehicleFrame f;
  f.axis = flat / length;
  // The second mark gives only the heading: its height and distance are dropped, so the frame
  // keeps one wheelbase at the front mark's height.
  f.backMark = front - f.axis * d.wheelbase;
  f.side = {f.axis.z, 0, -f.axis.x};
  f.farFront = front + f.side * d.width;
  f.farBack = f.backMark + f.side * d.width;
  f.centre = front - f.axis * (d.wheelbase / 2) + f.side * (d.width / 2) + Vector3::Up() * (VEHICLE_TARGET_HEIGHT_PERCENT * d.height);
  f.discPosition = {f.centre.x, front.y, f.centre.z};
  const float disc = 2 * (d.length + 1);
  f.discScale = {disc, 0.01f, disc};
  f.boxScale = {d.length, d.height, d.width};
  return f;
}

Vector3 PhotoDirection(Vector3 axis, int k, int n) {
  if (k == 0) return axis;
  if (n <= 0) return Vector3::Zero();
  // Photo 1 of 4 gives 270 degrees, a quarter turn the other way.
  const float degrees = 360.0f - (360.0f / static_cast<float>(n)) * static_cast<float>(k);
  Vector3 v = Quaternion::AngleAxis(degrees, Vector3::Up()) * axis;
  const float m = v.Magnitude();
  return m > 0.00001f ? v / m : Vector3::Zero();
}

Quaternion YawTowards(Vector3 from, Vector3 to) {
  Vector3 d = to - from;
  // A zero direction puts the spot right above or below the centre, where no heading exists.
  if (std::fabs(d.x) < 1e-9f && std::fabs(d.z) < 1e-9f) return Quaternion::Identity();
  const float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265358979f;
  return Quaternion::Euler(0, yaw, 0);
}

CameraSpot CalcCameraPosition(Vector3 centre, Vector3 direction, const VehicleDimensions& d, float floorY,
                              float cameraHeightPhoto) {
  CameraSpot s;
  s.distance = d.length + ADDITIONAL_DISTANCE_CAMERA;
  s.farDistance = s.distance * (REFERENCE_DISTANCE_FAR_CENTER / REFERENCE_DISTANCE_PERSON);
  s.nearDistance = s.distance * (REFERENCE_DISTANCE_NEAR_CENTER / REFERENCE_DISTANCE_PERSON);
  const Vector3 side{direction.z, direction.y, -direction.x};
  const float aim = VEHICLE_TARGET_HEIGHT_PERCENT * d.height;
  auto ringHeight = [&](float distance) {
    // Rings sit on the straight line from the aiming point to the camera. With a height of 1.68
    // and a camera at 1.5, the near ring is halfway: 0.672 + 0.828 * 0.5 = 1.086 above the floor.
    const float ratio = s.distance > 0 ? std::clamp(distance / s.distance, 0.0f, 1.0f) : 0.0f;
    return floorY + aim + (cameraHeightPhoto - aim) * ratio;
  };
  s.spot = centre - side * s.distance;
  s.spot.y = floorY + cameraHeightPhoto;
  s.nearRing = centre - side * s.nearDistance;
  s.nearRing.y = ringHeight(s.nearDistance);
  s.farRing = centre - side * s.farDistance;
  s.farRing.y = ringHeight(s.farDistance);
  s.spotRotation = YawTowards(s.spot, centre);
  s.nearRotation = YawTowards(s.nearRing, centre);
  s.farRotation = YawTowards(s.farRing, centre);
  return s;
}

}  // namespace varko
