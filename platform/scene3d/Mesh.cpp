/*
 * Checks a flat polygon outline and cuts it into triangles for a mesh. The cheap tests on count,
 * range and pose come first, then the pairwise edge test, then the area, whose sign also gives the
 * winding. Both the checks and the clipping rest on one signed-area helper. The mesh is written
 * only after triangles exist, so each error return leaves it untouched.
 */
#include "platform/scene3d/Mesh.h"

#include <cmath>

namespace varko {
namespace {

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, zero
// when the points are collinear. Doubles keep the products of large float coordinates from losing
// their sign.
double Cross(const Vector2f& o, const Vector2f& a, const Vector2f& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Whether segments ab and cd cross at a point inside both (touching ends do not count).
bool ProperlyCross(const Vector2f& a, const Vector2f& b, const Vector2f& c, const Vector2f& d) {
  // Each pair tells on which sides of one segment the other's ends lie. For (0,0)-(2,2) against
  // (0,2)-(2,0) the values are 4, -4, -4, 4, so they cross; a zero fails the strict tests.
  double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool InTriangle(const Vector2f& p, const Vector2f& a, const Vector2f& b, const Vector2f& c) {
  // Needs a, b, c counter-clockwise; points on an edge count as inside.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

PlaneMeshError GeneratePlaneMesh(Mesh& mesh, const std::vector<Vector2f>& boundary, Vector3 position,
                                 Quaternion rotation, float areaTolerance) {
  const size_t n = boundary.size();
  if (n < 3) return PlaneMeshError::TooFewPoints;
  for (const auto& p : boundary) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return PlaneMeshError::NotFinite;
    if (std::fabs(p.x) > MAX_COORDINATE || std::fabs(p.y) > MAX_COORDINATE) return PlaneMeshError::TooLarge;
  }
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
      !std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) || !std::isfinite(rotation.w))
    return PlaneMeshError::NotFinite;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      // The first and last edges share point 0, so they are neighbours too.
      if (i == 0 && j == n - 1) continue;
      if (ProperlyCross(boundary[i], boundary[i + 1], boundary[j], boundary[(j + 1) % n]))
        return PlaneMeshError::SelfCrossing;
    }
  double area2 = 0;
  for (size_t i = 0; i < n; ++i) area2 += Cross({0, 0}, boundary[i], boundary[(i + 1) % n]);
  // The negated comparison also refuses a NaN.
  if (!(std::fabs(area2) / 2 > areaTolerance)) return PlaneMeshError::TooSmall;

  // Ear clipping on a counter-clockwise copy of the indices.
  std::vector<uint32_t> ring(n);
  // A negative area means clockwise input, so the indices are reversed; the corner tests below
  // rely on counter-clockwise order.
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(area2 > 0 ? i : n - 1 - i);
  std::vector<uint32_t> triangles;
  triangles.reserve((n - 2) * 3);
  size_t guard = 0;
  // Each pass removes one index, by clipping or by dropping, so the ring shrinks to three.
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const size_t ip = (i + ring.size() - 1) % ring.size(), in = (i + 1) % ring.size();
      const auto &a = boundary[ring[ip]], &b = boundary[ring[i]], &c = boundary[ring[in]];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t k = 0; k < ring.size() && empty; ++k) {
        if (k == ip || k == i || k == in) continue;
        const auto& p = boundary[ring[k]];
        // A repeated point lying on a corner must not block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ring[ip], ring[i], ring[in]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Only degenerate corners are left (repeated or collinear points): drop one and go on.
    if (!clipped) ring.erase(ring.begin());
  }
  if (ring.size() == 3 && Cross(boundary[ring[0]], boundary[ring[1]], boundary[ring[2]]) > 0)
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  if (triangles.empty()) return PlaneMeshError::TooSmall;

  mesh.vertices.resize(n);
  mesh.normals.assign(n, Vector3::Up());
  // The outline's y becomes Z. Vertices keep the boundary's order, which is what the triangle
  // indices refer to.
  for (size_t i = 0; i < n; ++i) mesh.vertices[i] = Vector3{boundary[i].x, 0, boundary[i].y};
  mesh.triangles = std::move(triangles);
  return PlaneMeshError::None;
}

}  // namespace varko
