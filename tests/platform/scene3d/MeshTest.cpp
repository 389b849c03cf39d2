/*
 * Runs the 3D scene layer end to end: plane meshes are generated from flat outlines, hung on scene
 * objects, hit by rays from a camera's viewport, and projected back into a rect as drawable
 * shapes. The mesh and material tests need no scene. The others share a fixture that owns a
 * runtime with the 3D components registered and one empty scene, which its helpers fill with
 * planes and cameras. Rays and projection are checked against each other, so a change to the
 * camera maths in only one of them shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/Device.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshComponents.h"
#include "platform/scene3d/Physics.h"
#include "platform/scene3d/SceneProjection.h"
#include "platform/scene3d/SkyboxImage.h"

namespace varko {
namespace {

// Sums half the cross product's length per triangle. The length has no sign, so winding does not
// matter, and overlapping triangles add up instead of cancelling: a bad triangulation gives too
// large an area. Writing the bound as i + 2 < size keeps it from wrapping around on an empty list.
double Area(const Mesh& m) {
  double a = 0;
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    Vector3 p = m.vertices[m.triangles[i]], q = m.vertices[m.triangles[i + 1]], r = m.vertices[m.triangles[i + 2]];
    a += Vector3::Cross(q - p, r - p).Magnitude() / 2;
  }
  return a;
}

TEST(PlaneMeshTest, BoundariesGiveTheirAreaOrAnErrorThatLeavesTheMesh) {
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    std::vector<Vector2f> boundary;
    PlaneMeshError error;
    double area;
  };
  // The bow tie's signed area is 0, because its two halves cancel, yet it must be reported as
  // SelfCrossing and not TooSmall. The tiny triangle covers only 5e-9. The L is a 2 by 1 bar plus
  // a 1 by 1 block, hence 3, and the two squares differ only in winding.
  const Case cases[] = {
      {"none", {}, PlaneMeshError::TooFewPoints, 0},
      {"one", {{0, 0}}, PlaneMeshError::TooFewPoints, 0},
      {"two", {{0, 0}, {1, 0}}, PlaneMeshError::TooFewPoints, 0},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, PlaneMeshError::TooSmall, 0},
      {"tiny", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, PlaneMeshError::TooSmall, 0},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, PlaneMeshError::SelfCrossing, 0},
      {"NaN", {{0, 0}, {nan, 0}, {0, 1}}, PlaneMeshError::NotFinite, 0},
      {"infinite", {{0, 0}, {INFINITY, 0}, {0, 1}}, PlaneMeshError::NotFinite, 0},
      {"huge", {{0, 0}, {1e9f, 0}, {0, 1}}, PlaneMeshError::TooLarge, 0},
      {"square clockwise", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, PlaneMeshError::None, 4},
      {"square counter-clockwise", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, PlaneMeshError::None, 4},
      {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, PlaneMeshError::None, 3},
      {"with a repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, PlaneMeshError::None, 4},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    // One vertex and a degenerate triangle stand for earlier content. A refused boundary must
    // leave them, an accepted one must replace them.
    mesh.vertices = {{7, 7, 7}};
    mesh.triangles = {0, 0, 0};
    PlaneMeshError e = GeneratePlaneMesh(mesh, c.boundary, {}, Quaternion::Identity());
    EXPECT_EQ(e, c.error) << c.name;
    if (c.error != PlaneMeshError::None) {
      EXPECT_EQ(mesh.vertices.size(), 1u) << c.name << ": the previous mesh stays";
      continue;
    }
    // A repeated point still gets its own vertex: that case expects five vertices, though its
    // square has four corners.
    EXPECT_EQ(mesh.vertices.size(), c.boundary.size()) << c.name;
    EXPECT_NEAR(Area(mesh), c.area, 1e-5) << c.name;
    for (auto& v : mesh.vertices) EXPECT_EQ(v.y, 0) << c.name;
  }
  Mesh m;
  // The outline is valid here, so the error can only come from the centre, which has to be finite
  // too.
  EXPECT_EQ(GeneratePlaneMesh(m, {{0, 0}, {1, 0}, {0, 1}}, {nan, 0, 0}, Quaternion::Identity()), PlaneMeshError::NotFinite);
}

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : rt(std::make_shared<VirtualClock>(), device, ".") {
    RegisterScene3dComponents(rt.registry());
    scene = &rt.CreateEmptyScene("T", 0);
  }
  // A 2 m square plane with a collider, centred at `at`.
  Object* Plane(Vector3 at, int layer = 0) {
    Object* o = scene->CreateRoot("Plane");
    Transform3D& t = Transform3D::Of(*o);
    t.localPosition = at;
    t.layer = layer;
    auto mesh = std::make_shared<Mesh>();
    // The centre goes into both the transform and the generator, yet the vertices stay relative to
    // it. Were it added to them as well, a plane at z 1.5 would span z 2 to 4, and the centre ray
    // of the raycast test, which reaches y 0 at z 1.5, would miss it.
    EXPECT_EQ(GeneratePlaneMesh(*mesh, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, at, {}), PlaneMeshError::None);
    o->AddComponent<MeshCollider>()->sharedMesh = mesh;
    o->AddComponent<MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<MeshRenderer>()->material = std::make_shared<Material>();
    return o;
  }
  Camera* MakeCamera(Vector3 at, Vector3 euler) {
    Object* o = scene->CreateRoot("Camera");
    auto* c = o->AddComponent<Camera>();
    c->transform().localPosition = at;
    c->transform().SetLocalEulerAngles(euler);
    c->aspect = 1;
    return c;
  }
  // The runtime is constructed with the device, so the device has to be declared first. Members
  // are built in this order and destroyed in reverse.
  SimulatedDevice device;
  Runtime rt;
  Scene* scene = nullptr;
};

TEST_F(SceneTest, AViewportRayHitsTheNearestPlaneOnTheMaskedLayers) {
  Plane({0, 0, 1.5f});
  Object* raised = Plane({0, 0.5f, 1}, 5);
  Camera* cam = MakeCamera({0, 1.5f, 0}, {45, 0, 0});  // looking down at 45 degrees, forward +Z
  // At 45 degrees the ray drops one metre for each metre forward. From y 1.5 it meets the raised
  // plane at z 1 after about 1.41 m, and the lower one at z 1.5 after about 2.12 m.
  Ray centre = cam->ViewportPointToRay(0.5f, 0.5f);
  EXPECT_NEAR(centre.direction.y, -std::sqrt(0.5f), 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(rt, centre, hit));
  EXPECT_EQ(&hit.collider->object(), raised) << "the raised plane is nearer";
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 1.0f, 1e-4f);
  // The mask has one bit per layer. Clearing bit 5 takes the raised plane out, so the ray goes on
  // to the lower one.
  ASSERT_TRUE(Physics::Raycast(rt, centre, hit, INFINITY, ~(1u << 5)));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(rt, centre, hit, 1.0f, ~(1u << 5))) << "beyond the distance";
  // The top of the viewport looks over the planes.
  EXPECT_FALSE(Physics::Raycast(rt, cam->ViewportPointToRay(0.5f, 1.0f), hit, INFINITY, ~(1u << 5)));
  raised->GetComponent<MeshCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(rt, centre, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f) << "a disabled collider is not hit";
}

TEST_F(SceneTest, ProjectionPutsWorldPointsWhereTheViewportRaysComeFrom) {
  Camera* cam = MakeCamera({0.3f, 1.2f, -0.5f}, {20, 30, 0});
  for (auto [vx, vy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.9f}, {0.8f, 0.25f}}) {
    Ray r = cam->ViewportPointToRay(vx, vy);
    auto p = ProjectToRect(*cam, r.GetPoint(4), 200, 100);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, vx * 200, 1e-2f);
    // Viewport y grows upwards and rect y downwards, hence 1 - vy: viewport (0.1, 0.9) lands at
    // (20, 10) in the 200 by 100 rect.
    EXPECT_NEAR(p->y, (1 - vy) * 100, 1e-2f);
  }
  EXPECT_FALSE(ProjectToRect(*cam, cam->transform().position() - cam->transform().forward(), 200, 100)) << "behind";
  // A segment crossing the near plane is cut there.
  const Vector3 ahead = cam->transform().position() + cam->transform().forward() * 3;
  const Vector3 behind = cam->transform().position() - cam->transform().forward() * 3;
  // The end ahead is kept and the end behind is replaced by the crossing point, so two points
  // remain. With both ends behind, nothing is left to draw.
  EXPECT_EQ(ProjectPolygon(*cam, {ahead, behind}, false, 200, 100).size(), 2u);
  EXPECT_TRUE(ProjectPolygon(*cam, {behind, behind + Vector3{1, 0, 0}}, false, 200, 100).empty());
}

TEST_F(SceneTest, TheProjectionDrawsWhatTheCullingMaskShows) {
  Object* seen = Plane({0, 0, 4}, 8);
  Object* hidden = Plane({0, 0, 4}, 3);
  auto* line = seen->AddComponent<LineRenderer>();
  line->SetPositionCount(4);
  // In x and z the points run (-1,-1), (1,-1), (-1,1), (1,1), a Z shape.
  for (int i = 0; i < 4; ++i) line->SetPosition(i, {i % 2 ? 1.0f : -1.0f, 0, i / 2 ? 1.0f : -1.0f});
  Camera* cam = MakeCamera({0, 1.5f, 0}, {30, 0, 0});
  cam->cullingMask = 1u << 8;
  Object* ui = scene->CreateRoot("Overlay");
  // No frame is run in this test, so the rect is set by hand before Refresh reads it. The camera
  // starts with aspect 1 and must end with 450 / 800 = 0.5625.
  ui->rect().screenRect = {0, 0, 450, 800};
  ui->AddComponent<ShapeGraphic>();
  auto* projection = ui->AddComponent<SceneProjection>();
  projection->SetCamera(cam);
  projection->Refresh();
  // Held by reference, so the size checked after the second Refresh is that of the rebuilt list.
  auto& shapes = ui->GetComponent<ShapeGraphic>()->shapes;
  ASSERT_EQ(shapes.size(), 2u) << "the seen plane's mesh and its line";
  EXPECT_TRUE(shapes[0].filled);
  EXPECT_FALSE(shapes[1].filled);
  EXPECT_NEAR(cam->aspect, 450.0f / 800.0f, 1e-6f) << "the camera takes the rect's aspect";
  seen->GetComponent<MeshRenderer>()->SetEnabled(false);
  line->SetEnabled(false);
  // With both renderers of the first plane off and layer 3 added to the mask, the one remaining
  // shape is the second plane's mesh. Shapes left over from the first Refresh would raise the
  // count.
  cam->cullingMask |= 1u << 3;
  projection->Refresh();
  ASSERT_EQ(shapes.size(), 1u);
  (void)hidden;
}

TEST(MaterialTest, NamedColourFloatAndVectorProperties) {
  Material m("grid");
  // The second argument is what an unset property gives back.
  EXPECT_EQ(m.GetColor("_GridColor", Color::Black()), Color::Black());
  m.SetColor("_GridColor", {1, 0, 0, 0.5f});
  m.SetFloat("_UvRotation", 42);
  m.SetVector("_PlaneNormal", {0, 1, 0, 0});
  EXPECT_EQ(m.GetColor("_GridColor"), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(m.GetFloat("_UvRotation"), 42);
  EXPECT_EQ(m.GetVector("_PlaneNormal"), (Vector4{0, 1, 0, 0}));
  EXPECT_TRUE(m.HasProperty("_PlaneNormal"));
  EXPECT_FALSE(m.HasProperty("_Other"));
}

}  // namespace
}  // namespace varko
