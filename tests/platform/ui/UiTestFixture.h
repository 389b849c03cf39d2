/*
 * Gives UI tests a whole runtime that moves only when a test asks for a frame. Build adds objects
 * under the canvas, the pointer and key helpers feed the runtime's input and then run a frame, and
 * Frame moves the virtual clock. Tests therefore control both the order of events and the time
 * between them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace varko::testing {

// A runtime on a virtual clock with one empty scene holding a canvas at the default screen size.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : rt(clock, device, VARKO_SOURCE_DIR "/scenes") {
    // Registered before Build is used, because descriptions name their components by type string.
    RegisterUiComponents(rt.registry());
    scene = &rt.CreateEmptyScene("Test", 0);
    canvas = scene->CreateRoot("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // Builds objects from a scene description (a JSON object or its text) under `parent`.
  Object* Build(const nlohmann::json& d, Object* parent = nullptr) { return rt.Instantiate(d, parent ? parent : canvas); }
  Object* Build(const std::string& text, Object* parent = nullptr) {
    return Build(nlohmann::json::parse(text), parent);
  }
  Object* Build(const char* text, Object* parent = nullptr) { return Build(std::string(text), parent); }

  void Frame(double seconds = 1.0 / 60) {
    // The clock moves first, so the frame that follows sees the elapsed time.
    clock->Advance(seconds);
    rt.RunFrame();
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(seconds);
  }
  Vec2 Center(const Object* o) const {
    const Rect& r = o->rect().screenRect;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Press(Vec2 p) {
    rt.input().Pointer({PointerPhase::Down, p, {}});
    Frame();
  }
  void Release(Vec2 p) {
    rt.input().Pointer({PointerPhase::Up, p, {}});
    Frame();
  }
  void MoveTo(Vec2 p) {
    rt.input().Pointer({PointerPhase::Move, p, {}});
    Frame();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  void Tap(const Object* o) {
    // Center reads screenRect, which layout fills in, so an object built a moment ago needs this
    // pass before it can be aimed at.
    ui.UpdateLayout();
    Tap(Center(o));
  }
  // A drag in `steps` moves of one frame each, released at the end.
  void Drag(Vec2 from, Vec2 to, int steps = 10) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      // t runs from 1/steps to 1, so the last move lands on `to` before the release. With 10 steps
      // the drag takes 12 frames.
      float t = static_cast<float>(i) / static_cast<float>(steps);
      MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Release(to);
  }
  void Type(const std::string& text) {
    rt.input().Text(text);
    Frame();
  }
  void Backspace(int n = 1) {
    // All n key presses are queued before a single frame handles them.
    for (int i = 0; i < n; ++i) rt.input().KeyBackspace();
    Frame();
  }

  // Members are built in this order: rt takes the clock and the device, and ui is looked up from
  // rt, so these must stay above their users.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime rt;
  UiSystem& ui = UiSystem::Of(rt);
  Scene* scene = nullptr;
  Object* canvas = nullptr;
};

}  // namespace varko::testing
