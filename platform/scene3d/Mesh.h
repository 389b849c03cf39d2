#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene3d/Quaternion.h"

namespace varko {

struct Vector2f {
  float x = 0, y = 0;
  bool operator==(const Vector2f&) const = default;
};

// Triangles in the object's own space: vertices, and three vertex indices a triangle.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<uint32_t> triangles;

  bool Empty() const { return triangles.empty(); }
  void Clear() {
    vertices.clear();
    normals.clear();
    triangles.clear();
  }
};

// Why a boundary gives no mesh.
enum class PlaneMeshError { None, TooFewPoints, NotFinite, TooLarge, TooSmall, SelfCrossing };

// Turns a plane's boundary (2D points in the plane's own space, x and y on the plane's X and Z
// axes, in order, either winding) into a triangulation of the polygon (ear clipping), vertices in
// the plane's own space (the object's transform places them) with +Y normals. The pose is the
// object's local pose; one that is not finite fails. A boundary of fewer than 3 points, with a point
// that is not finite or beyond MAX_COORDINATE, whose area is not above `areaTolerance` (collinear
// points) or whose edges cross gives an error and leaves `mesh` as it was.
PlaneMeshError GeneratePlaneMesh(Mesh& mesh, const std::vector<Vector2f>& boundary, Vector3 position,
                                 Quaternion rotation, float areaTolerance = 1e-6f);

inline constexpr float MAX_COORDINATE = 1e5f;

}  // namespace varko
