/*
 * Times a whole overlay frame (picture rendering, projection and drawing) against a baseline that
 * only copies a picture of the same size and draws outlines. Each benchmark builds its own
 * OverlayScene, and both paint through DrawShapes. The camera pose has to be set before Refresh,
 * since the shapes drawn afterwards depend on it.
 */
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "platform/ar/SyntheticScene.h"
#include "platform/device/Device.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshComponents.h"
#include "platform/scene3d/SceneProjection.h"
#include "platform/scene3d/SkyboxImage.h"

using namespace varko;

namespace {

constexpr int W = 450, H = 800;

const std::vector<Vector2f>& FloorBoundary() {
  static const std::vector<Vector2f> b = {{-1.5f, -1.8f}, {1.2f, -1.6f}, {1.7f, 0.4f}, {0.8f, 1.9f}, {-1.1f, 1.5f}, {-1.8f, 0}};
  return b;
}

// The capture's scene: a camera and two detected planes with their meshes and lines, and the
// overlay object that projects them.
struct OverlayScene {
  SimulatedDevice device;
  // Built from device, which therefore stays declared above it: members are initialised in
  // declaration order and destroyed in reverse.
  Runtime rt{std::make_shared<VirtualClock>(), device, "."};
  Camera* camera = nullptr;
  SceneProjection* projection = nullptr;
  ShapeGraphic* shapes = nullptr;
  ar::SyntheticScene synthetic;

  OverlayScene() {
    RegisterScene3dComponents(rt.registry());
    Scene& scene = rt.CreateEmptyScene("Bench", 0);
    Object* cam = scene.CreateRoot("ARCamera");
    camera = cam->AddComponent<Camera>();
    for (Vector3 at : {Vector3{0, 0, 2.5f}, Vector3{1.8f, 0, 4.5f}}) {
      Object* p = scene.CreateRoot("Plane");
      Transform3D::Of(*p).localPosition = at;
      auto mesh = std::make_shared<Mesh>();
      GeneratePlaneMesh(*mesh, FloorBoundary(), at, {});
      p->AddComponent<MeshFilter>()->sharedMesh = mesh;
      auto* r = p->AddComponent<MeshRenderer>();
      r->material = std::make_shared<Material>();
      r->material->SetColor("_GridColor", {1, 1, 1, 0.3f});
      auto* line = p->AddComponent<LineRenderer>();
      line->SetPositionCount(static_cast<int>(FloorBoundary().size()));
      // The boundary is flat, so its y becomes the line's z: (-1.5, -1.8) becomes (-1.5, 0, -1.8).
      for (size_t i = 0; i < FloorBoundary().size(); ++i)
        line->SetPosition(static_cast<int>(i), {FloorBoundary()[i].x, 0, FloorBoundary()[i].y});
    }
    Object* ui = scene.CreateRoot("Planes");
    ui->rect().screenRect = {0, 0, W, H};
    shapes = ui->AddComponent<ShapeGraphic>();
    projection = ui->AddComponent<SceneProjection>();
    projection->SetCamera(camera);
    ar::SyntheticVehicle v;
    v.position = {0.5f, 0, 5};
    v.yaw = 80;
    synthetic.vehicle = v;
  }
};

// Draws the projected shapes over a picture, as the canvas does.
void DrawShapes(cairo_t* cr, const ShapeGraphic& g) {
  for (const auto& s : g.shapes) {
    cairo_new_path(cr);
    // All contours of a shape are gathered into one cairo path and painted once, so a translucent
    // colour does not blend twice where they overlap. The new sub-path keeps a contour from being
    // joined to the one before it.
    for (const auto& path : s.paths) {
      cairo_new_sub_path(cr);
      for (const auto& p : path) cairo_line_to(cr, p.x, p.y);
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, s.color.r, s.color.g, s.color.b, s.color.a);
    if (s.filled) {
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, s.width);
      cairo_stroke(cr);
    }
  }
}

// One overlay frame: the camera picture rendered at the pose, the planes projected into the
// canvas and drawn over it. The phone turns a little every frame.
void BM_OverlayFrame(benchmark::State& state) {
  OverlayScene o;
  std::vector<uint8_t> picture;
  float yaw = 0;
  for (auto _ : state) {
    // Yaw runs 0.2, 0.4, 0.6 and so on, so the picture and the projection have to be worked out
    // afresh for each pose.
    yaw += 0.2f;
    Transform3D& t = o.camera->transform();
    t.localPosition = {0, 1.4f, 0};
    t.localRotation = Quaternion::Euler(28, yaw, 0);
    ar::RenderSyntheticScene(o.synthetic, {t.localPosition, t.localRotation, o.camera->fieldOfView(), W, H}, picture);
    o.projection->Refresh();
    // The surface draws straight into picture's memory without a copy, with rows of 450 * 4 = 1800
    // bytes. It is created after the render call and destroyed before the next one, so the buffer
    // is not rewritten or resized underneath it.
    cairo_surface_t* s = cairo_image_surface_create_for_data(picture.data(), CAIRO_FORMAT_ARGB32, W, H, W * 4);
    cairo_t* cr = cairo_create(s);
    DrawShapes(cr, *o.shapes);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    benchmark::DoNotOptimize(picture.data());
  }
}

// The baseline: a plain copy of a 450x800 picture, then the same planes' lines drawn with cairo.
void BM_CopyAndLines(benchmark::State& state) {
  OverlayScene o;
  Transform3D& t = o.camera->transform();
  t.localPosition = {0, 1.4f, 0};
  t.localRotation = Quaternion::Euler(28, 0, 0);
  // Projected once, outside the timed loop, so the baseline carries no projection cost.
  o.projection->Refresh();
  ShapeGraphic lines;
  // Filled shapes are left out, which leaves only the stroked ones for the baseline to draw.
  for (const auto& s : o.shapes->shapes)
    if (!s.filled) lines.shapes.push_back(s);
  // 450 * 800 * 4 = 1,440,000 bytes each. The second vector takes its size from the first, so
  // their order in this declaration matters.
  std::vector<uint8_t> source(static_cast<size_t>(W) * H * 4, 128), picture(source.size());
  for (auto _ : state) {
    // Besides being the measured copy, this wipes the lines of the previous iteration, which would
    // otherwise pile up in picture.
    std::memcpy(picture.data(), source.data(), source.size());
    cairo_surface_t* s = cairo_image_surface_create_for_data(picture.data(), CAIRO_FORMAT_ARGB32, W, H, W * 4);
    cairo_t* cr = cairo_create(s);
    DrawShapes(cr, lines);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    benchmark::DoNotOptimize(picture.data());
  }
}

}  // namespace

BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyAndLines)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  // These names must match the functions registered above, so renaming a benchmark means changing
  // it here too.
  return varko::bench::RunWithRatios(argc, argv, {{"BM_OverlayFrame", "BM_CopyAndLines", 3.0}});
}
