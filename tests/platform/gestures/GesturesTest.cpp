#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/gestures/GestureSystem.h"
#include "platform/ui/RectUtility.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// A 200 x 200 view in the middle of the screen (x 125..325, y 300..500), and a log of every
// state report as "name:state".
class Gestures : public UiFixture {
 protected:
  void SetUp() override {
    view = Build(R"({"name":"View","rect":{"sizeDelta":[200,200]}})");
    ui.UpdateLayout();
  }
  template <class G>
  std::shared_ptr<G> Add(const std::string& name, bool restricted = true) {
    auto g = std::make_shared<G>();
    if (restricted) g->SetView(view);
    g->onStateUpdated.AddListener([this, name](GestureRecognizer& r) { log.push_back(name + ":" + Name(r.state())); });
    gestures.Add(g);
    return g;
  }
  static std::string Name(GestureState s) {
    switch (s) {
      case GestureState::Began: return "began";
      case GestureState::Executing: return "executing";
      case GestureState::Ended: return "ended";
      default: return "other";
    }
  }
  // One finger from `from` by `step` per frame, `steps` times.
  void Stroke(int id, Vec2 from, Vec2 step, int steps, bool lift = true) {
    gestures.TouchDown(id, from);
    Vec2 p = from;
    for (int i = 0; i < steps; ++i) {
      Frame();
      p = {p.x + step.x, p.y + step.y};
      gestures.TouchMove(id, p);
    }
    if (lift) gestures.TouchUp(id, p);
  }
  // Two fingers about `centre`, `span` apart at `angle` degrees, changed stepwise.
  void TwoFingers(Vec2 centre, float span0, float span1, float angle0, float angle1, int steps) {
    auto at = [centre](float span, float deg, int sign) {
      float a = deg / 57.29578f;
      return Vec2{centre.x + sign * span / 2 * std::cos(a), centre.y - sign * span / 2 * std::sin(a)};
    };
    gestures.TouchDown(1, at(span0, angle0, -1));
    gestures.TouchDown(2, at(span0, angle0, 1));
    for (int i = 1; i <= steps; ++i) {
      Frame();
      float t = static_cast<float>(i) / static_cast<float>(steps);
      float span = span0 + (span1 - span0) * t, angle = angle0 + (angle1 - angle0) * t;
      gestures.TouchMoves({{1, at(span, angle, -1)}, {2, at(span, angle, 1)}});
    }
    gestures.TouchUp(1, at(span1, angle1, -1));
    gestures.TouchUp(2, at(span1, angle1, 1));
  }
  // Multiplies up the pinch's steps and keeps its last focus.
  void Follow(ScaleGesture& scale) {
    scale.onStateUpdated.AddListener([this, &scale](GestureRecognizer& g) {
      if (g.state() != GestureState::Ended) product *= scale.scaleMultiplier();
      focus = g.focus();
    });
  }
  size_t Count(const std::string& entry) const { return static_cast<size_t>(std::count(log.begin(), log.end(), entry)); }

  GestureSystem& gestures = GestureSystem::Of(rt);
  Object* view = nullptr;
  std::vector<std::string> log;
  float product = 1;
  Vec2 focus{};
};

TEST_F(Gestures, APanFollowsTheFingerAndThrowsWithItsVelocity) {
  auto pan = Add<PanGesture>("pan");
  Vec2 total{};
  pan->onStateUpdated.AddListener([&](GestureRecognizer& g) {
    if (g.state() == GestureState::Executing) total = g.distance();
  });
  Stroke(0, {150, 400}, {10, 0}, 10);
  EXPECT_EQ(log.front(), "pan:began");
  EXPECT_EQ(Count("pan:executing"), 9u);
  EXPECT_EQ(log.back(), "pan:ended");
  EXPECT_FLOAT_EQ(total.x, 90);  // since it began, one step in
  EXPECT_NEAR(pan->velocity().x, 600, 60);  // 10 pixels a frame at 60 frames a second
  EXPECT_EQ(pan->state(), GestureState::Possible);

  log.clear();
  Stroke(0, {150, 400}, {10, 0}, 5, false);
  Frames(20);  // rests before lifting
  gestures.TouchUp(0, {200, 400});
  EXPECT_EQ(log.back(), "pan:ended");
  EXPECT_EQ(pan->velocity().x, 0);
}

TEST_F(Gestures, OnlyTouchesStartingOverTheViewCount) {
  Add<PanGesture>("pan");
  Add<PanGesture>("anywhere", false);
  Stroke(0, {50, 400}, {20, 0}, 8);  // starts left of the view, ends inside it
  EXPECT_EQ(Count("pan:began"), 0u);
  EXPECT_EQ(Count("anywhere:began"), 1u);
  view->SetActive(false);
  Stroke(0, {200, 400}, {5, 0}, 3);
  EXPECT_EQ(Count("pan:began"), 0u);
}

TEST_F(Gestures, APinchReportsItsScaleStepsAroundItsFocus) {
  auto scale = Add<ScaleGesture>("scale");
  Follow(*scale);
  TwoFingers({220, 410}, 60, 120, 0, 0, 6);
  EXPECT_EQ(log.front(), "scale:began");
  EXPECT_EQ(log.back(), "scale:ended");
  EXPECT_NEAR(product, 2, 1e-3);
  EXPECT_NEAR(focus.x, 220, 1e-3);
  EXPECT_NEAR(focus.y, 410, 1e-3);
}

TEST_F(Gestures, ATwistReportsItsTurnCounterClockwisePositive) {
  auto rotate = Add<RotateGesture>("rotate");
  float sum = 0;
  rotate->onStateUpdated.AddListener([&](GestureRecognizer&) { sum += rotate->rotationDegrees(); });
  TwoFingers({220, 400}, 100, 100, 0, 90, 9);
  EXPECT_EQ(log.front(), "rotate:began");
  EXPECT_NEAR(sum, 90, 1e-3);
  EXPECT_NEAR(rotate->totalRotationDegrees(), 90, 1e-3);
}

TEST_F(Gestures, GesturesSharingTouchesRunTogetherOnlyWhenAllowed) {
  auto pan = Add<PanGesture>("pan");
  pan->maximumTouches = 1;  // follows the first finger, which moves
  auto scale = Add<ScaleGesture>("scale");
  TwoFingers({220, 400}, 60, 120, 0, 0, 4);
  EXPECT_EQ(Count("pan:began"), 1u);
  EXPECT_EQ(Count("scale:began"), 0u);  // the pan holds the touches

  log.clear();
  pan->AllowSimultaneous(*scale);
  TwoFingers({220, 400}, 60, 120, 0, 0, 4);
  EXPECT_EQ(Count("pan:began"), 1u);
  EXPECT_EQ(Count("scale:began"), 1u);
  EXPECT_EQ(Count("scale:ended"), 1u);
}

TEST_F(Gestures, DoubleTapsAreQuickAndClose) {
  auto tap = Add<TapGesture>("double");
  tap->numberOfTaps = 2;
  tap->onStateUpdated.AddListener([&](GestureRecognizer& g) { focus = g.focus(); });
  struct Case {
    const char* what;
    double pause;   // between the taps
    Vec2 second;    // where the second tap lands
    bool recognised;
  };
  for (const Case& c : {Case{"quick", 0.1, {205, 402}, true}, Case{"slow", 0.6, {205, 402}, false},
                        Case{"apart", 0.1, {260, 402}, false}}) {
    log.clear();
    Frames(60);  // forget earlier taps
    gestures.TouchDown(0, {200, 400});
    Frame(0.05);
    gestures.TouchUp(0, {200, 400});
    Frames(static_cast<int>(c.pause * 60));
    gestures.TouchDown(0, c.second);
    Frame(0.05);
    gestures.TouchUp(0, c.second);
    EXPECT_EQ(Count("double:ended"), c.recognised ? 1u : 0u) << c.what;
    if (c.recognised) {
      EXPECT_EQ(focus, c.second) << c.what;
    }
  }
  log.clear();
  Frames(60);
  Stroke(0, {200, 400}, {15, 0}, 3);  // a drag is no tap
  gestures.TouchDown(0, {245, 400});
  gestures.TouchUp(0, {245, 400});
  EXPECT_EQ(Count("double:ended"), 0u);
}

TEST_F(Gestures, SwipesNeedDistanceSpeedAndDirection) {
  auto swipe = Add<SwipeGesture>("swipe");
  Stroke(0, {300, 400}, {-30, 0}, 4);  // 120 pixels in 4 frames
  ASSERT_EQ(Count("swipe:ended"), 1u);
  EXPECT_EQ(swipe->endDirection(), SwipeDirection::Left);
  Stroke(0, {300, 400}, {-2, 0}, 60);  // far enough, too slow
  EXPECT_EQ(Count("swipe:ended"), 1u);
  swipe->direction = SwipeDirection::Up;
  Stroke(0, {150, 400}, {30, 0}, 4);  // the wrong way
  EXPECT_EQ(Count("swipe:ended"), 1u);
  Stroke(0, {200, 490}, {0, -30}, 4);
  EXPECT_EQ(Count("swipe:ended"), 2u);
  EXPECT_EQ(swipe->endDirection(), SwipeDirection::Up);
}

TEST_F(Gestures, SwitchingOffEndsAGestureAndIgnoresTouches) {
  auto pan = Add<PanGesture>("pan");
  Stroke(0, {150, 400}, {10, 0}, 3, false);
  pan->SetEnabled(false);
  EXPECT_EQ(log.back(), "pan:ended");
  log.clear();
  gestures.TouchMove(0, {250, 400});
  gestures.TouchUp(0, {250, 400});
  Stroke(0, {150, 400}, {10, 0}, 3);
  EXPECT_TRUE(log.empty());
  pan->SetEnabled(true);
  gestures.Remove(pan);
  Stroke(0, {150, 400}, {10, 0}, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Gestures, TheMouseIsOneFingerAndTheWheelOrCtrlDragPinches) {
  Add<PanGesture>("pan");  // two fingers about a still centre do not pan
  auto scale = Add<ScaleGesture>("scale");
  Follow(*scale);
  Drag({150, 400}, {250, 400});
  EXPECT_EQ(Count("pan:began"), 1u);
  EXPECT_EQ(Count("pan:ended"), 1u);
  EXPECT_EQ(Count("scale:began"), 0u);

  log.clear();
  rt.input().Pointer({PointerPhase::Scroll, {220, 420}, {0, 2 * GestureSystem::WHEEL_NOTCH}});
  Frame();
  EXPECT_EQ(Count("scale:began"), 1u);
  EXPECT_EQ(Count("scale:ended"), 1u);
  EXPECT_NEAR(product, GestureSystem::WHEEL_ZOOM * GestureSystem::WHEEL_ZOOM, 1e-3);
  EXPECT_NEAR(focus.x, 220, 1e-3);
  EXPECT_TRUE(gestures.touches().empty());

  log.clear();
  product = 1;
  gestures.SetPinchModifier(true);
  Drag({220, 400}, {270, 400}, 5);  // away from the press point: the fingers spread
  EXPECT_EQ(Count("scale:began"), 1u);
  EXPECT_EQ(Count("scale:ended"), 1u);
  EXPECT_NEAR(product, 2, 1e-3);  // 100 apart, then 200
  EXPECT_NEAR(focus.x, 220, 1e-3);
  EXPECT_TRUE(gestures.touches().empty());
}

// Focus points reach a content element's own space through its scale and turn and its parents'.
TEST_F(Gestures, ScreenPointsMapIntoAScaledAndTurnedElement) {
  Object* content = Build(R"({"name":"Content","rect":{"sizeDelta":[100,100]}})", view);
  ui.UpdateLayout();
  struct Case {
    Vec2 scale;
    float rotation, parentScale;
    Vec2 screen, local;
  };
  for (const Case& c : {Case{{1, 1}, 0, 1, {235, 390}, {10, 10}}, Case{{2, 2}, 0, 1, {245, 400}, {10, 0}},
                        Case{{1, 1}, 90, 1, {225, 390}, {10, 0}}, Case{{2, 2}, 0, 2, {265, 400}, {10, 0}}}) {
    content->rect().localScale = c.scale;
    content->rect().rotation = c.rotation;
    view->rect().localScale = {c.parentScale, c.parentScale};
    Vec2 local = ScreenToLocalPoint(ui, *content, c.screen);
    EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.rotation << " " << c.scale.x << " " << c.parentScale;
    EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.rotation << " " << c.scale.x << " " << c.parentScale;
  }
}

}  // namespace
}  // namespace varko::testing
