/*
 * Draws scene meshes and lines as flat shapes on a UI graphic, as seen by a chosen camera. While
 * the component is enabled, a layout hook calls the refresh, which resolves the camera, empties
 * the graphic and walks the active objects on layers the camera sees. Outlines go to world space,
 * are cut at the near plane and only then projected into the rectangle. Meshes are added during
 * the walk and lines held back until its end.
 */
#include "platform/scene3d/SceneProjection.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/scene3d/MeshComponents.h"

namespace varko {

namespace {

// Viewport y grows upwards and rectangle y downwards: (0.5, 0.25) in 200 x 100 becomes (100, 75).
Vec2 ToRect(Vector3 viewport, float w, float h) { return {viewport.x * w, (1 - viewport.y) * h}; }

// Camera-space depth of a world point.
float Depth(Camera& camera, Vector3 world) {
  Transform3D& t = camera.transform();
  return (t.rotation().Inverse() * (world - t.position())).z;
}

}  // namespace

std::optional<Vec2> ProjectToRect(Camera& camera, Vector3 world, float w, float h) {
  Vector3 v = camera.WorldToViewportPoint(world);
  // The negated comparison drops NaN depths along with points before the near plane. Points off to
  // the side are still returned, outside the rectangle.
  if (!(v.z >= camera.nearClipPlane) || !std::isfinite(v.x) || !std::isfinite(v.y)) return std::nullopt;
  return ToRect(v, w, h);
}

// Cuts in world space, because perspective division would mirror points behind the camera. Points
// beyond the near plane are kept, and each edge that crosses it adds its crossing point.
std::vector<Vec2> ProjectPolygon(Camera& camera, const std::vector<Vector3>& world, bool closed, float w, float h) {
  const float nearZ = camera.nearClipPlane;
  std::vector<Vector3> kept;
  const size_t n = world.size();
  kept.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 a = world[i];
    const float da = Depth(camera, a);
    if (da >= nearZ) kept.push_back(a);
    // An open line has no edge from its last point back to the first.
    if (!closed && i + 1 == n) break;
    const Vector3 b = world[(i + 1) % n];
    const float db = Depth(camera, b);
    if ((da >= nearZ) != (db >= nearZ) && std::fabs(db - da) > 1e-9f) {
      // Depths 3 and -1 with the near plane at 1 give t = -2 / -4 = 0.5, halfway along the edge.
      const float t = (nearZ - da) / (db - da);
      kept.push_back(a + (b - a) * t);
    }
  }
  std::vector<Vec2> out;
  out.reserve(kept.size());
  for (const Vector3& p : kept) {
    Vector3 v = camera.WorldToViewportPoint(p);
    // One unusable point discards the whole outline; callers see this as too few points.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    out.push_back(ToRect(v, w, h));
  }
  return out;
}

void SceneProjection::Load(const SceneValues& v) {
  if (auto it = v.find("camera"); it != v.end() && it->is_string()) cameraTag = it->get<std::string>();
  if (auto it = v.find("cameraPath"); it != v.end() && it->is_string()) cameraPath = it->get<std::string>();
}

Camera* SceneProjection::camera() {
  // While the cached camera lives, a changed path or tag has no effect.
  if (auto* c = dynamic_cast<Camera*>(_camera.Get())) return c;
  Camera* found = nullptr;
  // A path takes precedence: if it finds nothing, the tag is not tried.
  if (!cameraPath.empty()) {
    if (Object* o = runtime().FindObject(cameraPath)) found = o->GetComponent<Camera>();
  } else if (!cameraTag.empty()) {
    found = Camera::FindWithTag(runtime(), cameraTag);
  }
  // A failed search stores an empty handle, so the next call searches again.
  _camera = found ? found->handle() : Handle<Component>();
  return found;
}

void SceneProjection::OnEnable() {
  // The hook captures a handle rather than this, and does nothing when the handle no longer yields
  // the component.
  _hook = runtime().AddFrameHook(FramePhase::Layout, [h = Component::handle()] {
    if (auto* self = dynamic_cast<SceneProjection*>(h.Get())) self->Refresh();
  });
}

void SceneProjection::OnDisable() {
  if (_hook) runtime().RemoveFrameHook(_hook);
  // Zero marks that no hook is held, so a second disable removes nothing.
  _hook = 0;
}

void SceneProjection::Refresh() {
  auto* graphic = GetComponent<ShapeGraphic>();
  if (!graphic) return;
  // Cleared before the camera and size checks, so an unusable camera leaves an empty graphic
  // instead of the last picture.
  graphic->shapes.clear();
  Camera* cam = camera();
  const Rect& r = object().rect().screenRect;
  if (!cam || !cam->isActiveAndEnabled() || !(r.width > 0 && r.height > 0)) return;
  // Set before any projection below, so the view follows the rectangle's shape.
  cam->aspect = r.width / r.height;
  const float w = r.width, h = r.height;
  std::vector<ShapeGraphic::Shape> lines;
  runtime().ForEachObject(
      [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        auto* meshRenderer = o.GetComponent<MeshRenderer>();
        auto* line = o.GetComponent<LineRenderer>();
        if (!(meshRenderer && meshRenderer->enabled()) && !(line && line->enabled())) return;
        Transform3D& t = Transform3D::Of(o);
        if (!cam->Sees(t.layer)) return;
        if (meshRenderer && meshRenderer->enabled()) {
          auto* filter = o.GetComponent<MeshFilter>();
          if (filter && filter->sharedMesh && !filter->sharedMesh->Empty()) {
            const Mesh& mesh = *filter->sharedMesh;
            ShapeGraphic::Shape shape;
            shape.filled = true;
            const Material* m = meshRenderer->material.get();
            // Falls back from "_GridColor" to "_Color", then to white.
            shape.color = m ? m->GetColor("_GridColor", m->color()) : Color::White();
            for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
              std::vector<Vector3> tri;
              for (size_t k = 0; k < 3; ++k) {
                uint32_t idx = mesh.triangles[i + k];
                // A bad index leaves fewer than three corners, and the size check below then skips
                // the triangle.
                if (idx >= mesh.vertices.size()) break;
                tri.push_back(t.TransformPoint(mesh.vertices[idx]));
              }
              if (tri.size() != 3) continue;
              // Near-plane clipping changes the corner count: one corner cut off gives four
              // points, two give three, and all three give none.
              auto projected = ProjectPolygon(*cam, tri, true, w, h);
              if (projected.size() >= 3) shape.paths.push_back(std::move(projected));
            }
            if (!shape.paths.empty()) graphic->shapes.push_back(std::move(shape));
          }
        }
        if (line && line->enabled() && line->positionCount() >= 2) {
          std::vector<Vector3> world;
          world.reserve(line->positions().size());
          for (const Vector3& p : line->positions()) world.push_back(line->useWorldSpace ? p : t.TransformPoint(p));
          ShapeGraphic::Shape shape;
          shape.color = line->color;
          shape.closed = line->loop;
          shape.width = line->width * line->widthMultiplier;
          auto projected = ProjectPolygon(*cam, world, line->loop, w, h);
          // A line cut down to fewer than two points has nothing left to draw.
          if (projected.size() >= 2) {
            shape.paths.push_back(std::move(projected));
            lines.push_back(std::move(shape));
          }
        }
      },
      false);
  // Lines over every filled mesh.
  for (auto& l : lines) graphic->shapes.push_back(std::move(l));
}

}  // namespace varko
