#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene3d/Quaternion.h"
#include "platform/ui/Color.h"

namespace varko::ar {

// The vehicle of the synthetic scene: its ground centre, its heading (yaw in degrees, 0 facing +Z,
// the front towards its local +Z), its size in metres (width between the wheel centres, as the
// capture measures it) and its paint.
struct SyntheticVehicle {
  Vector3 position = Vector3::Zero();
  float yaw = 0;
  float length = 4.661f;
  float width = 1.6f;
  float height = 1.68f;
  float wheelbase = 2.873f;
  Color color{0.70f, 0.12f, 0.14f, 1};
};

// What the simulated phone camera films: a floor at floorY, lit from above, and optionally a
// vehicle standing on it.
struct SyntheticScene {
  float floorY = 0;
  std::optional<SyntheticVehicle> vehicle;
};

// A camera looking into the scene: its pose, vertical field of view in degrees and picture size.
struct SyntheticCamera {
  Vector3 position{0, 1.4f, -5};
  Quaternion rotation = Quaternion::Identity();
  float verticalFov = 60;
  int width = 0, height = 0;
};

// Draws the scene on the CPU into `bgra` (cairo's native ARGB32 layout, opaque, stride width x 4,
// resized as needed): the sky and the floor with its 1 m grid, the vehicle's painted faces
// (shaded by a light from above), its windows and wheels, and its shadow. `cornerLabel`, when not
// empty, is written small in the top-left corner. False when the size is empty or too large or
// the pose is not finite.
bool RenderSyntheticScene(const SyntheticScene& scene, const SyntheticCamera& camera, std::vector<uint8_t>& bgra,
                          const std::string& cornerLabel = {});

// The same picture as straight RGBA rows.
bool RenderSyntheticSceneRgba(const SyntheticScene& scene, const SyntheticCamera& camera, std::vector<uint8_t>& rgba,
                              const std::string& cornerLabel = {});

// A camera on a circle around the vehicle, `distance` metres from its centre at `height` above the
// floor, standing `angle` degrees counter-clockwise (seen from above) from straight in front of
// the vehicle, aimed at a point 0.4 of its height above its centre: the pose of a 360 frame.
SyntheticCamera OrbitCamera(const SyntheticVehicle& vehicle, float angle, float distance, float height, int width,
                            int pictureHeight, float verticalFov = 40);

inline constexpr int MAX_PICTURE_SIDE = 4096;

}  // namespace varko::ar
