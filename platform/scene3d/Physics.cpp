/*
 * Finds the nearest mesh collider triangle that a ray meets. The scene walk filters objects by
 * state and layer, moves each triangle into world space and hands it to the ray-triangle test. The
 * best distance so far is shared across all objects, so the hit record ends up describing the
 * closest one and stays unchanged when nothing is met.
 */
#include "platform/scene3d/Physics.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/scene3d/MeshComponents.h"

namespace varko {

bool Physics::RayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c, float& distance) {
  // Moeller-Trumbore.
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = Vector3::Cross(ray.direction, e2);
  const float det = Vector3::Dot(e1, p);
  // Near zero, the ray runs parallel to the plane or the triangle has no area. Either sign passes
  // otherwise, which is what makes both faces count.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const Vector3 s = ray.origin - a;
  // u and v are the weights of b and c at the meeting point; inside the triangle neither is
  // negative and their sum is at most 1.
  const float u = Vector3::Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const Vector3 q = Vector3::Cross(s, e1);
  const float v = Vector3::Dot(ray.direction, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const float t = Vector3::Dot(e2, q) * inv;
  // Refuses meetings behind the origin, and NaN through the negated test.
  if (!(t >= 0) || !std::isfinite(t)) return false;
  distance = t;
  return true;
}

bool Physics::Raycast(Runtime& runtime, const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  bool found = false;
  float best = maxDistance;
  runtime.ForEachObject(
      [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        auto* collider = o.GetComponent<MeshCollider>();
        if (!collider || !collider->enabled() || !collider->sharedMesh) return;
        Transform3D& t = Transform3D::Of(o);
        // The range check comes first because shifting by a negative or too large amount is
        // undefined. Layer 3 needs mask bit 8.
        if (t.layer < 0 || t.layer > 31 || (layerMask >> t.layer & 1u) == 0) return;
        const Mesh& mesh = *collider->sharedMesh;
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
          const uint32_t ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
          if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) continue;
          Vector3 a = t.TransformPoint(mesh.vertices[ia]), b = t.TransformPoint(mesh.vertices[ib]),
                  c = t.TransformPoint(mesh.vertices[ic]);
          float d = 0;
          // A hit exactly at the maximum distance counts, and of equal distances the later
          // triangle wins.
          if (RayTriangle(ray, a, b, c, d) && d <= best) {
            best = d;
            found = true;
            hit.distance = d;
            hit.point = ray.GetPoint(d);
            hit.normal = Vector3::Cross(b - a, c - a).Normalized();
            // Turns the normal against the ray, whichever face was struck.
            if (Vector3::Dot(hit.normal, ray.direction) > 0) hit.normal = -hit.normal;
            hit.collider = collider;
          }
        }
      },
      false);
  return found;
}

}  // namespace varko
