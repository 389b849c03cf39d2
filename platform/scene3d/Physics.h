#pragma once

#include <cstdint>
#include <limits>

#include "platform/scene3d/Camera.h"

namespace varko {

class MeshCollider;
class Runtime;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  MeshCollider* collider = nullptr;
};

// Ray casts against the enabled mesh colliders of active objects.
namespace Physics {
// The nearest hit within maxDistance among colliders on layers in `layerMask`; false when none.
bool Raycast(Runtime& runtime, const Ray& ray, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = 0xFFFFFFFFu);
// Where a ray meets one triangle (both faces), as the distance along the ray; false when it misses.
bool RayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c, float& distance);
}  // namespace Physics

}  // namespace varko
