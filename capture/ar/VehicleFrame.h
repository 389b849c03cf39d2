#pragma once

#include <optional>

#include "platform/scene3d/Quaternion.h"

namespace varko {

// The vehicle's size in metres, as the capture uses it: length L, width W (between the wheel
// centres across the vehicle), height H and wheelbase E.
struct VehicleDimensions {
  float length = 4.661f;
  float width = 1.6f;
  float height = 1.68f;
  float wheelbase = 2.873f;
};

// The dimensions from a version record (millimetres): W is the rear track when it is
// given, else the overall width less 265 mm.
VehicleDimensions DimensionsFromSpecification(int overallWidth, int rearTrack, bool hasRearTrack, int length, int height,
                                              int wheelbase);

inline constexpr float VEHICLE_TARGET_HEIGHT_PERCENT = 0.4f;
inline constexpr float ADDITIONAL_DISTANCE_CAMERA = 0.5f;
inline constexpr float REFERENCE_DISTANCE_PERSON = 6.0f;
inline constexpr float REFERENCE_DISTANCE_FAR_CENTER = 5.0f;
inline constexpr float REFERENCE_DISTANCE_NEAR_CENTER = 3.0f;

// The frame built from the two tyre marks: F (front, marker 0) and B (back, marker 1) on the
// vehicle's left side.
struct VehicleFrame {
  Vector3 axis;          // u: horizontal, from the back mark to the front mark
  Vector3 side;          // r: u turned a quarter turn clockwise, towards the far side
  Vector3 backMark;      // B' = F - u E, where marker 1 is moved
  Vector3 farFront;      // marker 2: F + r W
  Vector3 farBack;       // marker 3: B' + r W
  Vector3 centre;        // C, the aiming point 0.4 H above the floor
  Vector3 discPosition;  // the floor disc under C at the front mark's height
  Vector3 discScale;     // (2 (L + 1), 0.01, 2 (L + 1))
  Vector3 boxScale;      // (L, H, W)
};

// Builds the frame; none when the marks are not finite or lie at one horizontal position (there
// is no axis then: the marking goes on).
std::optional<VehicleFrame> BuildVehicleFrame(Vector3 front, Vector3 back, const VehicleDimensions& d);

// The direction handed to the spot of photo k of n: u for k = 0, else u turned (360 / n) k degrees
// counter-clockwise about up, normalised (zero when it has no length).
Vector3 PhotoDirection(Vector3 axis, int k, int n);

// The camera spot of one photo and its two alignment rings.
struct CameraSpot {
  float distance;      // d = L + 0.5
  float farDistance;   // d 5/6
  float nearDistance;  // d / 2
  Vector3 spot;        // where the phone is held, CAMERA_HEIGHT_PHOTO above the floor
  Vector3 nearRing;
  Vector3 farRing;
  Quaternion spotRotation;  // yaw only, facing C
  Quaternion nearRotation;
  Quaternion farRotation;
};

CameraSpot CalcCameraPosition(Vector3 centre, Vector3 direction, const VehicleDimensions& d, float floorY,
                              float cameraHeightPhoto);

// The rotation facing from `from` towards `to`, keeping only its yaw.
Quaternion YawTowards(Vector3 from, Vector3 to);

}  // namespace varko
