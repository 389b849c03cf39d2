#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gestures/GestureSystem.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/SkyboxImage.h"
#include "platform/scene3d/Transform3D.h"
#include "tests/platform/ui/UiTestFixture.h"
#include "vehicle/gestures/Fingers360.h"
#include "vehicle/gestures/FingersPanZoom.h"

namespace varko {
namespace {

class GestureComponents : public testing::UiFixture {
 protected:
  GestureComponents() {
    RegisterScene3dComponents(rt.registry());
    rt.registry().Register<FingersSwipe>("FingersSwipe");
    rt.registry().Register<FingersUI>("FingersUI");
    rt.registry().Register<Fingers360>("Fingers360");
  }
  GestureSystem& gestures() { return GestureSystem::Of(rt); }
  // One finger from `from` through each of `steps` offsets, one frame each, then lifted.
  void Drag(Vec2 from, const std::vector<Vec2>& steps, bool lift = true) {
    gestures().TouchDown(1, from);
    Frame();
    Vec2 p = from;
    for (Vec2 s : steps) {
      p = {p.x + s.x, p.y + s.y};
      gestures().TouchMove(1, p);
      Frame();
    }
    if (lift) {
      gestures().TouchUp(1, p);
      Frame();
    }
  }
  void DoubleTap(Vec2 at) {
    for (int i = 0; i < 2; ++i) {
      gestures().TouchDown(1, at);
      Frame();
      gestures().TouchUp(1, at);
      Frame();
    }
  }
  static constexpr Vec2 CENTRE{225, 400};
};

TEST_F(GestureComponents, SwipePagesWithWrapAroundAndHandsPinchesToTheScaleAction) {
  Object* strip = Build(R"({"name":"Strip","rect":{"sizeDelta":[300,200]},
    "components":[{"type":"FingersSwipe","ScrollContent":"Content","AllowScale":false,"MinimumScale":1}],
    "children":[{"name":"Content","rect":{"stretch":true}}]})");
  Object* o = strip->Find("Content");
  Frame();
  auto* swipe = strip->GetComponent<FingersSwipe>();
  std::vector<int> reported;
  swipe->StartSwipe(35, [&](int i) { reported.push_back(i); });
  int scaleCalls = 0;
  swipe->SetScaleAction([&] { ++scaleCalls; });
  // A drag to the right from 0 goes back to the last index; each step waits 0.05 s of updates.
  Drag(CENTRE, std::vector<Vec2>(4, Vec2{10, 0}));
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), 35);
  // To the left from the last index comes 0.
  swipe->CurrentIndex = 35;
  reported.clear();
  Drag(CENTRE, std::vector<Vec2>(4, Vec2{-10, 0}));
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), 0);
  // Zoomed in, a drag moves the content instead of paging.
  reported.clear();
  o->rect().localScale = {2, 2};
  gestures().TouchDown(1, CENTRE);
  Frame();
  gestures().TouchMove(1, {CENTRE.x - 3, CENTRE.y});
  Frame();
  gestures().TouchMove(1, {CENTRE.x - 43, CENTRE.y});
  Frame();
  EXPECT_TRUE(reported.empty());
  EXPECT_LT(swipe->contentPosition().x, -30);
  gestures().TouchUp(1, {CENTRE.x - 43, CENTRE.y});
  o->rect().localScale = {1, 1};
  // With scaling off a double tap calls the scale action and the content keeps its scale.
  Frames(30);
  DoubleTap(CENTRE);
  EXPECT_EQ(scaleCalls, 1);
  EXPECT_FLOAT_EQ(swipe->contentScale(), 1);
}

TEST_F(GestureComponents, PanZoomDoubleTapTargetsAndFlingClamp) {
  Object* o = Build(R"({"name":"Photo","rect":{"sizeDelta":[300,200]},
    "components":[{"type":"FingersUI","MinimumScale":1}]})");
  Frame();
  auto* ui = o->GetComponent<FingersUI>();
  struct Case {
    float start, end;
  };
  // Below the threshold a double tap zooms in to 4; at 2.5 or more it goes to max(0.5, ...) and
  // the zoom step holds it at the minimum of 1.
  for (Case c : {Case{1, 4}, Case{2.5f, 1}, Case{3, 1}}) {
    o->rect().localScale = {c.start, c.start};
    o->rect().anchoredPosition = {0, 0};
    DoubleTap(CENTRE);
    Frames(120);
    EXPECT_NEAR(ui->contentScale(), c.end, 0.02) << "from " << c.start;
  }
  // A fling faster than 1024 units a second is cut to 1024 on each axis.
  o->rect().localScale = {2, 2};
  gestures().TouchDown(1, CENTRE);
  Frame();
  gestures().TouchMove(1, {CENTRE.x + 3, CENTRE.y});
  Frame();
  gestures().TouchMove(1, {CENTRE.x + 120, CENTRE.y - 120});
  Frame(1.0 / 60);
  gestures().TouchUp(1, {CENTRE.x + 120, CENTRE.y - 120});
  rt.RunFrame();
  EXPECT_LE(std::fabs(ui->panVelocity().x), 1024 * 0.951);
  EXPECT_GT(std::fabs(ui->panVelocity().x), 900);
}

TEST_F(GestureComponents, PinchOvershootsItsBoundsOnlyWhileHeldAndSpringsBack) {
  Object* o = Build(R"({"name":"Photo","rect":{"sizeDelta":[300,200]},
    "components":[{"type":"FingersUI","MinimumScale":1,"MaximumScale":2}]})");
  Frame();
  auto* ui = o->GetComponent<FingersUI>();
  // Two fingers spreading far: the scale stops at 1.333 x the maximum while they are down.
  gestures().TouchDown(1, {CENTRE.x - 20, CENTRE.y});
  gestures().TouchDown(2, {CENTRE.x + 20, CENTRE.y});
  Frame();
  for (int i = 1; i <= 30; ++i) {
    gestures().TouchMoves({{1, {CENTRE.x - 20 - 6.0f * i, CENTRE.y}}, {2, {CENTRE.x + 20 + 6.0f * i, CENTRE.y}}});
    Frame();
  }
  EXPECT_NEAR(ui->contentScale(), 2 * 1.333f, 0.001);
  // A pinch update that stays within 0.1 % changes nothing.
  float held = ui->contentScale();
  gestures().TouchMoves({{1, {CENTRE.x - 200.05f, CENTRE.y}}, {2, {CENTRE.x + 200.05f, CENTRE.y}}});
  EXPECT_NEAR(ui->contentScale(), held, 0.001);
  gestures().TouchUp(1, {CENTRE.x - 200, CENTRE.y});
  gestures().TouchUp(2, {CENTRE.x + 200, CENTRE.y});
  // Released: each frame takes back a fifth of the overshoot (the zoom speed settling meanwhile).
  Frames(60);
  EXPECT_NEAR(ui->contentScale(), 2, 0.01);
}

TEST_F(GestureComponents, PanoramaDragTurnsTheCameraAndHoldsTheTilt) {
  Build(R"({"name":"Cam","tag":"InteriorCamera","components":[{"type":"Camera"}]})", nullptr);
  Object* view = Build(R"({"name":"View","rect":{"sizeDelta":[450,300]},
    "components":[{"type":"Fingers360","cameraTag":"InteriorCamera"}]})");
  Frame();
  auto* cam = Camera::FindWithTag(rt, "InteriorCamera");
  ASSERT_TRUE(cam);
  auto* f = view->GetComponent<Fingers360>();
  auto tilt = [&] { return cam->transform().localEulerAngles().x; };
  auto yaw = [&] { return cam->transform().localEulerAngles().y; };
  struct Case {
    float scale;
    float up;  // pixels the finger moves up in one update
    float tilt;
  };
  for (Case c : {Case{1, 100, 25}, Case{2, 100, 12.5f}, Case{1, -100, 335}}) {
    cam->transform().SetLocalEulerAngles({0, 0, 0});
    view->rect().localScale = {c.scale, c.scale};
    Drag(CENTRE, {Vec2{0, -3}, Vec2{0, -c.up}});
    EXPECT_NEAR(tilt(), c.tilt, 0.05) << "scale " << c.scale << " up " << c.up;
  }
  view->rect().localScale = {1, 1};
  // Small steps up stop at 90; coming down stop at 270.
  cam->transform().SetLocalEulerAngles({0, 0, 0});
  Drag(CENTRE, {Vec2{0, -3}, Vec2{0, -100}, Vec2{0, -100}, Vec2{0, -100}, Vec2{0, -100}});
  EXPECT_NEAR(tilt(), 90, 0.05);
  cam->transform().SetLocalEulerAngles({0, 0, 0});
  Drag(CENTRE, {Vec2{0, 3}, Vec2{0, 100}, Vec2{0, 100}, Vec2{0, 100}, Vec2{0, 100}});
  EXPECT_NEAR(tilt(), 270, 0.05);
  // A drag to the right turns the yaw left by 0.25 degrees a pixel.
  cam->transform().SetLocalEulerAngles({0, 0, 0});
  Drag(CENTRE, {Vec2{3, 0}, Vec2{40, 0}});
  EXPECT_NEAR(yaw(), 350, 0.05);
  // Double tap at scale 1 zooms the picture to 4 in 0.5 s, and back to 1 from there.
  Frames(30);
  DoubleTap(CENTRE);
  Frames(40);
  EXPECT_NEAR(f->contentScale(), 4, 0.02);
  DoubleTap(CENTRE);
  Frames(40);
  EXPECT_NEAR(f->contentScale(), 1, 0.02);
}

TEST(ClampAngleTable, HoldsTheTiltInTheZeroTo360Form) {
  struct Case {
    float in, out;
  } cases[] = {{45, 45}, {95, 90}, {179, 90}, {181, 270}, {269, 270}, {300, 300}, {-30, 330}, {-100, 270}};
  for (auto c : cases) EXPECT_FLOAT_EQ(ClampAngle(c.in, -90, 90), c.out) << c.in;
}

}  // namespace
}  // namespace varko
