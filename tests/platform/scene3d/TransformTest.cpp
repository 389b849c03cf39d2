/*
 * Checks how 3D transforms combine along the object tree, and how cameras and materials come out
 * of scene data. World poses are derived through the parents, so the tests write on one side,
 * local or world, and read the other. The scene data test then follows one named material from two
 * cameras to a shared texture and its destruction.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/SkyboxImage.h"

namespace varko {
namespace {

// Compares component by component, angles included, so 359.9999 and 0 count as different here.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class Transforms : public ::testing::Test {
 protected:
  Transforms() : rt(std::make_shared<VirtualClock>(), device, ".") {
    RegisterScene3dComponents(rt.registry());
    scene = &rt.CreateEmptyScene("T", 0);
  }
  SimulatedDevice device;
  Runtime rt;
  Scene* scene = nullptr;
};

TEST_F(Transforms, ChildPoseFollowsItsParent) {
  Object* root = scene->CreateRoot("Rig");
  Object* mid = root->CreateChild("NoTransform");  // objects without a transform count as identity
  Object* child = mid->CreateChild("Camera");
  auto& p = Transform3D::Of(*root);
  auto& c = Transform3D::Of(*child);
  p.localPosition = {1, 2, 3};
  p.SetLocalEulerAngles({0, 90, 0});
  p.localScale = {2, 2, 2};
  c.localPosition = {0, 0, 1};
  c.SetLocalEulerAngles({30, 0, 0});
  // Step by step: (0,0,1) scaled by 2 is (0,0,2), the yaw of 90 turns that to (2,0,0), and adding
  // (1,2,3) gives (3,2,3).
  ExpectNear(c.position(), {3, 2, 3});  // one unit forward of the parent, scaled by 2, turned right
  ExpectNear(c.eulerAngles(), {30, 90, 0}, 1e-3f);
  ExpectNear(c.forward(), Quaternion::Euler(30, 90, 0) * Vector3::Forward());

  c.SetPosition({1, 2, 5});
  ExpectNear(c.position(), {1, 2, 5});
  // The same steps undone: (1,2,5) minus (1,2,3) is (0,0,2), turned back by 90 it is (-2,0,0), and
  // halved it is (-1,0,0).
  ExpectNear(c.localPosition, {-1, 0, 0});
  c.SetEulerAngles({0, 0, 0});
  // Facing straight ahead under a parent turned by 90 takes a local yaw of -90, which reads back
  // as 270.
  ExpectNear(c.localEulerAngles(), {0, 270, 0}, 1e-3f);
  ExpectNear(p.InverseTransformPoint(p.TransformPoint({0.5f, -1, 4})), {0.5f, -1, 4});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Object* a = scene->CreateRoot("A");
  Object* b = scene->CreateRoot("B");
  Object* x = a->CreateChild("X");
  Transform3D::Of(*a).localPosition = {10, 0, 0};
  Transform3D::Of(*b).SetLocalEulerAngles({0, 180, 0});
  auto& t = Transform3D::Of(*x);
  t.localPosition = {1, 0, 0};
  // With true the world position stays at x 11, so under B, which is turned by 180, the local
  // position becomes (-11,0,0). With false that local value is kept instead, and under A at x 10
  // it puts the object at x -1.
  t.SetParent(b, true);
  EXPECT_EQ(x->parent(), b);
  ExpectNear(t.position(), {11, 0, 0});
  ExpectNear(t.eulerAngles(), {0, 0, 0}, 1e-3f);
  t.SetParent(a, false);
  ExpectNear(t.position(), {10 + t.localPosition.x, 0, t.localPosition.z});
  t.SetParent(nullptr, true);
  EXPECT_EQ(x->parent(), nullptr);
  t.LookAt({t.position().x, 0, -50});
  ExpectNear(t.forward(), {0, 0, -1});
}

TEST_F(Transforms, SceneValuesAndTaggedCameras) {
  Object* root = rt.Instantiate(nlohmann::json::parse(R"({"name":"Rig","children":[
    {"name":"Cam","tag":"InteriorCamera","components":[
      {"type":"Transform3D","localEulerAngles":[10,20,0],"localPosition":"bad"},
      {"type":"Camera","fieldOfView":75},{"type":"Skybox","material":"Interior"}]},
    {"name":"Full","tag":"FullscreenInteriorCamera","components":[
      {"type":"Camera","fieldOfView":"wide"},{"type":"Skybox","material":"Interior"}]}]})"),
                                 nullptr);
  Camera* cam = Camera::FindWithTag(rt, "InteriorCamera");
  Camera* full = Camera::FindWithTag(rt, "FullscreenInteriorCamera");
  ASSERT_TRUE(cam && full);
  EXPECT_EQ(cam->gameObject(), root->Find("Cam"));
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 75);
  EXPECT_FLOAT_EQ(full->fieldOfView(), Camera::DEFAULT_FOV);  // a mistyped value keeps the default
  ExpectNear(cam->transform().localEulerAngles(), {10, 20, 0}, 1e-3f);
  ExpectNear(cam->transform().localPosition, {0, 0, 0});
  // Values out of range are ignored, not clamped: the field of view stays at 75.
  cam->SetFieldOfView(0);
  cam->SetFieldOfView(500);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 75);
  // Both cameras share the named material, so one texture change shows in both.
  auto m = cam->GetComponent<Skybox>()->material;
  ASSERT_TRUE(m);
  EXPECT_EQ(m, full->GetComponent<Skybox>()->material);
  auto tex = platform::media::TextureHandle::Create(platform::media::Texture(4, 2));
  m->SetMainTexture(tex);
  EXPECT_TRUE(full->GetComponent<Skybox>()->material->mainTexture());
  // Destroying the texture through this handle also empties the material's, so the material must
  // be asked again and not assumed to hold a picture.
  tex.Destroy();
  EXPECT_FALSE(m->mainTexture());
  EXPECT_FALSE(m->GetTexture("_MainTex"));
  // The tag search passes over cameras on inactive objects.
  root->Find("Cam")->SetActive(false);
  EXPECT_EQ(Camera::FindWithTag(rt, "InteriorCamera"), nullptr);
}

}  // namespace
}  // namespace varko
