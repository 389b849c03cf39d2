/*
 * Drives whole shell runs, headless and windowed, and checks why each one ended, how many frames
 * it took and what it left behind. Input is tested at two levels: taps and keys sent through a
 * headless shell to real widgets, and raw SDL events translated straight into an Input. Most runs
 * use the fixture's virtual clock, but the idle test needs a wall clock and a second thread,
 * because it is about real waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "platform/render/UiRenderer.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/shell/SdlInput.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

class Shells : public UiFixture {
 protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  Shells() { dir = fs::temp_directory_path() / ("varko-shell-" + std::to_string(::getpid())); fs::create_directories(dir); }
  ~Shells() override {
    // The error_code overload reports failure instead of throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  ShellOptions Options() {
    ShellOptions o;
    o.virtualClock = clock;
    return o;
  }
  fs::path dir;
};

TEST_F(Shells, HeadlessRunEndsWhenThePredicateHolds) {
  ShellOptions o = Options();
  // Summed steps of 1/60 can end a hair under 1.0. Without the tolerance the run would then take
  // one more frame and break the limit of 61.
  o.until = [this] { return rt.time().time() >= 1.0 - 1e-9; };
  ShellResult r = RunHeadless(rt, o);
  EXPECT_EQ(r.reason, ShellExit::Until);
  EXPECT_GE(rt.time().time(), 1.0 - 1e-9);
  EXPECT_LE(r.frames, 61);  // one second of 60 frames, the first of which has no delta
  // Nothing was drawn, so no renderer (nor the font configuration under it) was set up.
  EXPECT_EQ(UiRenderer::Of(rt), nullptr);
}

TEST_F(Shells, HeadlessRunStopsAtFrameLimitOrTimeoutAndWritesTheScreenshot) {
  ShellOptions o = Options();
  o.maxFrames = 5;
  o.windowScale = 2;
  o.screenshot = dir / "shot.png";
  ShellResult r = RunHeadless(rt, o);
  EXPECT_EQ(r.reason, ShellExit::FrameLimit);
  EXPECT_EQ(r.frames, 5);
  EXPECT_TRUE(r.screenshotWritten);
  EXPECT_TRUE(fs::exists(o.screenshot));
  // 900 is the 450 wide canvas times the window scale of 2.
  EXPECT_EQ(UiRenderer::Of(rt)->width(), 900);
  ShellOptions t = Options();
  // These fresh options set neither a frame limit nor a predicate, so the timeout is what ends the
  // run.
  t.timeoutSeconds = 0.5;
  EXPECT_EQ(RunHeadless(rt, t).reason, ShellExit::Timeout);
}

TEST_F(Shells, DrivesTheUiLikeAFinger) {
  HeadlessShell shell(rt, Options());
  Build(R"({"name":"Screen","rect":{"stretch":true},"children":[
    {"name":"Send","rect":{"anchoredPosition":[0,-200],"sizeDelta":[200,60]},"components":[{"type":"Image"},{"type":"Button"}]},
    {"name":"Name","rect":{"anchoredPosition":[0,100],"sizeDelta":[300,48]},"components":[{"type":"Image"},{"type":"InputField"}]}]})");
  int clicks = 0;
  canvas->Find("Screen/Send")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // An object is found by its full path or by its bare name, and a miss returns false. The click
  // has been handled by the time the call returns, with no Step in between.
  EXPECT_TRUE(shell.TapObject("Canvas/Screen/Send"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(shell.TapObject("Canvas/Screen/Missing"));
  // The tap gives the field the focus. Type and Backspace name no target and act on whatever holds
  // it.
  EXPECT_TRUE(shell.TapObject("Name"));
  shell.Type("Ana");
  shell.Backspace();
  EXPECT_EQ(canvas->Find("Screen/Name")->GetComponent<InputField>()->text(), "An");
}

TEST_F(Shells, BackKeyReachesTheFrame) {
  struct BackWatcher : Component {
    int seen = 0;
    void Update() override {
      if (runtime().input().backKeyDown()) ++seen;
    }
  };
  HeadlessShell shell(rt, Options());
  auto* w = canvas->AddComponent<BackWatcher>();
  shell.Step();
  shell.Back();
  shell.Step();
  // Exactly one: the key press is neither lost between frames nor seen again in a second one.
  EXPECT_EQ(w->seen, 1);
}

// SDL_Event is a union, so the type decides whether the position belongs in motion or in button.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

TEST(SdlInput, MouseActsAsATouchInDrawnPixels) {
  SdlInputMapper m;
  Input in;
  EXPECT_TRUE(m.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), in, 2));
  m.Translate(Mouse(SDL_MOUSEMOTION, 15, 25), in, 2);
  m.Translate(Mouse(SDL_MOUSEBUTTONUP, 15, 25), in, 2);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  // With a flipped wheel SDL reports the amount with its sign reversed, so y = 1 has to arrive as
  // one negative step.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  m.Translate(wheel, in, 2);
  ASSERT_EQ(in.pointerEvents().size(), 4u);
  EXPECT_EQ(in.pointerEvents()[0].phase, PointerPhase::Down);
  EXPECT_EQ(in.pointerEvents()[0].position, (Vec2{20, 40}));
  EXPECT_EQ(in.pointerEvents()[1].phase, PointerPhase::Move);
  EXPECT_EQ(in.pointerEvents()[2].phase, PointerPhase::Up);
  EXPECT_EQ(in.pointerEvents()[3].phase, PointerPhase::Scroll);
  EXPECT_EQ(in.pointerEvents()[3].scroll.y, -SdlInputMapper::WHEEL_STEP);
  // The wheel event is given no position of its own. The mapper uses the last mouse position, (15,
  // 25), scaled by 2.
  EXPECT_EQ(in.pointerEvents()[3].position, (Vec2{30, 50}));
}

TEST(SdlInput, KeysAndText) {
  SdlInputMapper m;
  Input in;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ç");
  m.Translate(text, in, 1);
  m.Translate(Key(SDLK_BACKSPACE), in, 1);
  m.Translate(Key(SDLK_RETURN), in, 1);
  m.Translate(Key(SDLK_ESCAPE), in, 1);
  EXPECT_EQ(in.text(), "ç");
  EXPECT_EQ(in.backspaces(), 1);
  EXPECT_TRUE(in.enter());
  EXPECT_TRUE(in.backKeyDown());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // False tells the caller to stop; an ordinary event such as the mouse press above gives true.
  EXPECT_FALSE(m.Translate(quit, in, 1));
}

TEST_F(Shells, WindowedRunOnTheDummyDisplay) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ShellOptions o;
  o.maxFrames = 3;
  o.fps = 1000;
  o.screenshot = dir / "window.png";
  Build(R"({"name":"Bg","rect":{"stretch":true},"components":[{"type":"Image","color":"#336699"}]})");
  ShellResult r = RunWindowed(rt, o);
  // A machine that can't open even the dummy display skips the test and shows the reason.
  if (r.reason == ShellExit::Failed) GTEST_SKIP() << r.error;
  EXPECT_EQ(r.reason, ShellExit::FrameLimit);
  EXPECT_EQ(r.frames, 3);
  EXPECT_TRUE(r.screenshotWritten);
}


namespace {

// An empty component, there only so that the coroutine has something to run on.
class Owner : public Component {};

}  // namespace

// On the wall clock with idling on, a screen where nothing changes runs a handful of frames in
// a time that holds dozens, yet an action posted from another thread and a timed task still run
// in it, each in time.
TEST(IdleShell, WaitsWhileNothingChangesAndWakesForPostedActionsAndDueTasks) {
  SimulatedDevice device;
  Runtime rt(std::make_shared<WallClock>(), device, ".");
  RegisterUiComponents(rt.registry());
  Scene& s = rt.CreateEmptyScene("Idle", 0);
  s.CreateRoot("Canvas")->AddComponent<Canvas>();
  auto* owner = s.CreateRoot("Owner")->AddComponent<Owner>();
  double taskAt = -1, postedAt = -1;
  // The lambda captures nothing and takes its references as parameters on purpose. The closure is
  // gone once this statement ends, while parameters live on in the coroutine's frame, so a
  // captured variable would dangle after the co_await.
  owner->StartCoroutine([](Runtime& r, double& at) -> Task {
    co_await WaitForSecondsRealtime(0.3);
    at = r.time().realtimeSinceStartup();
  }(rt, taskAt));
  ShellOptions o;
  o.idle = true;
  o.timeoutSeconds = 0.6;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Only the queueing happens on the worker. The action itself runs in the runtime's loop, so
    // the clock is read and postedAt written on the main thread.
    rt.dispatcher().Enqueue([&] { postedAt = rt.time().realtimeSinceStartup(); });
  });
  ShellResult r = RunHeadless(rt, o);
  worker.join();
  EXPECT_EQ(r.reason, ShellExit::Timeout);
  // The start value of -1 fails the lower bounds if a task never ran. The upper bounds lie below
  // the 0.6 second timeout, so work done only as the run ends fails too.
  EXPECT_GE(taskAt, 0.3);
  EXPECT_LT(taskAt, 0.5);
  EXPECT_GE(postedAt, 0.15);
  EXPECT_LT(postedAt, 0.5);
  EXPECT_LT(r.frames, 12);  // 36 at 60 frames a second
  // Without idling the same run keeps the frame rate.
  ShellOptions busy;
  busy.timeoutSeconds = 0.3;
  // 0.3 seconds at 60 frames a second is about 18 frames, more than the idle run may take in twice
  // the time.
  EXPECT_GT(RunHeadless(rt, busy).frames, 12);
}

}  // namespace
}  // namespace varko::testing
