/*
 * Drives a Runtime by hand, one RunFrame at a time on a virtual clock, and checks what the frames
 * do to objects, components, coroutine tasks, events, scene loading and idle waiting. Recorder
 * components write their hooks into the string list behind gJournal, and tests compare that list
 * with the expected sequence, so order counts as much as content. The fixture points gJournal at
 * its own journal before a test and clears it afterwards. Log output is checked the same way, by
 * swapping the log sink for one that collects lines. Tasks get their outside state through
 * reference parameters, so that state has to outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>
#include <fstream>
#include <unistd.h>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

using namespace varko;

namespace {

// Shared by the recorders and by the task helper further down. It is null outside a test that
// collects entries, and writers check for that, so hooks that run late, during teardown, are
// dropped.
std::vector<std::string>* gJournal = nullptr;

// Writes every lifecycle hook it receives to the journal, prefixed by its object's name.
class Recorder : public Component {
 public:
  void Note(const std::string& what) {
    if (gJournal) gJournal->push_back(object().name() + ":" + what);
  }
  // The three handlers share one message name and differ only in what they take: nothing, a text
  // or an argument list. Each writes a different form, so the journal shows which of them was
  // picked.
  Recorder() {
    OnMessage("Ping", [this] { Note("Ping()"); });
    OnMessageText("Ping", [this](const std::string& t) { Note("Ping(" + t + ")"); });
    OnMessageArgs("Ping", [this](const MessageArgs& a) { Note("Ping[" + std::to_string(a.size()) + "]"); });
  }
  void Load(const SceneValues& v) override { label = v.value("label", std::string()); }
  std::string label;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Overrides no hook and so adds nothing to the journal. Tests use it where they just need a
// component to own tasks or callbacks.
class Plain : public Component {};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gJournal = &journal;
    runtime.registry().Register<Recorder>("Recorder");
    scene = &runtime.CreateEmptyScene("Test", 0);
  }
  // Must happen before the members are destroyed. The journal is declared after the runtime and
  // therefore goes first, while the runtime's own destruction still runs OnDisable and OnDestroy
  // on living components, which would otherwise write into a dead vector.
  void TearDown() override { gJournal = nullptr; }
  // The clock moves before the frame runs, so the frame sees the given seconds as its own step.
  // The first frame of a runtime is the exception: it has no delta, whatever the clock did.
  void Step(double seconds = 0.1) {
    clock->Advance(seconds);
    runtime.RunFrame();
  }
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  // Declared after the clock and the device because it is built from both, and so it is also
  // destroyed before them.
  Runtime runtime{clock, device, std::filesystem::path(VARKO_SOURCE_DIR) / "tests/data/scenes"};
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

// AddComponent on an active object wakes and enables it at once, while Start waits for the first
// frame and runs only once. Outside a frame, Destroy also takes effect at once, which is why the
// journal can be compared straight after it.
TEST_F(RuntimeTest, LifecycleHooksRunInEngineOrder) {
  Object* o = scene->CreateRoot("A");
  o->AddComponent<Recorder>();
  runtime.RunFrame();
  runtime.RunFrame();
  o->SetActive(false);
  runtime.Destroy(o);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate",
                                               "A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(RuntimeTest, InactiveObjectWakesOnlyWhenShown) {
  Object* o = scene->CreateRoot("A");
  // Hidden before the component is added; on an active object AddComponent would already have run
  // Awake.
  o->SetActive(false);
  o->AddComponent<Recorder>();
  runtime.RunFrame();
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
}

TEST_F(RuntimeTest, MessagesReachHandlersOfTheMatchingKindOnly) {
  Object* o = scene->CreateRoot("A");
  o->AddComponent<Recorder>();
  o->AddComponent<Plain>();
  // Adding the recorder has already journaled Awake and OnEnable; only the messages are of
  // interest here.
  journal.clear();
  EXPECT_TRUE(o->SendMessage("Ping"));
  EXPECT_TRUE(o->SendMessage("Ping", std::string("x")));
  EXPECT_TRUE(o->SendMessage("Ping", MessageArgs{1, 2}));
  EXPECT_FALSE(o->SendMessageValue("Ping", 5));  // nobody answers a value: dropped silently
  EXPECT_FALSE(o->SendMessage("Nobody"));
  EXPECT_EQ(journal, (std::vector<std::string>{"A:Ping()", "A:Ping(x)", "A:Ping[2]"}));
}

TEST_F(RuntimeTest, RequiredMessageWithoutReceiverIsLogged) {
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  Object* o = scene->CreateRoot("A");
  EXPECT_FALSE(o->SendMessageRequired("Nobody"));
  // SetSink hands back the sink it replaces. The old one is restored before the ASSERT, which may
  // leave the function early, because the temporary sink refers to the local `lines`.
  Log::SetSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Nobody"), std::string::npos);
}

// Both parameters are references held in the coroutine frame, so the log and the time must outlive
// the task. The frame count is read after the wait and thus names the frame that resumed the task,
// not the one that started it.
Task Steps(std::vector<std::string>& log, Time& time) {
  log.push_back("first");
  co_await NextFrame();
  log.push_back("frame " + std::to_string(time.frameCount()));
  co_await WaitForSeconds(1);
  log.push_back("after 1s");
  co_await WaitForEndOfFrame();
  log.push_back("end of frame");
}

TEST_F(RuntimeTest, TaskRunsFirstStepAtOnceThenWaits) {
  Object* o = scene->CreateRoot("A");
  auto* c = o->AddComponent<Plain>();
  std::vector<std::string> log;
  // Spends the frame without a delta first, so that the quarter-second steps below count in full.
  runtime.RunFrame();  // frame 1
  Coroutine co = c->StartCoroutine(Steps(log, runtime.time()));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  Step(0.25);  // frame 2, game time 0.25: the one-second wait ends at 1.25
  EXPECT_EQ(log.back(), "frame 2");
  // Game time goes 0.5, 0.75, 1.0, still short of 1.25, so the log keeps its two entries. The
  // fourth step reaches 1.25, and the same frame then also runs the end-of-frame part, which is
  // why two entries appear together.
  for (int i = 0; i < 3; ++i) Step(0.25);
  EXPECT_EQ(log.size(), 2u);
  Step(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "frame 2", "after 1s", "end of frame"}));
  EXPECT_FALSE(c->IsRunning(co));
}

TEST_F(RuntimeTest, ScaledWaitsStopWithTimeScaleButRealtimeWaitsDoNot) {
  auto* c = scene->CreateRoot("A")->AddComponent<Plain>();
  bool scaled = false, real = false;
  // The flag is passed as a parameter and not captured. Parameters are kept in the coroutine
  // frame, but captures live in the lambda object, a temporary that is gone when this statement
  // ends, long before the task resumes.
  c->StartCoroutine([](bool& done) -> Task { co_await WaitForSeconds(0.5); done = true; }(scaled));
  c->StartCoroutine([](bool& done) -> Task { co_await WaitForSecondsRealtime(0.5); done = true; }(real));
  runtime.time().SetTimeScale(0);
  // Ten steps of 0.1 move the clock by one second, well past the half second of the real wait,
  // while game time stands still at scale 0.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
}

Task Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame();
  log.push_back("inner end");
}
Task Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  // The inner task starts within this await, without a frame in between, and the outer one goes on
  // in the same frame in which the inner one ends. One step therefore adds both "inner end" and
  // "outer resumed".
  co_await Inner(log);
  log.push_back("outer resumed");
  // The log never grows past ten entries in the test, so the task stays parked here until
  // something else ends it.
  auto many = [&log] { return log.size() > 10; };
  co_await WaitUntil(many);
  log.push_back("never");
}

TEST_F(RuntimeTest, AwaitedTaskRunsInsideItsAwaiterAndHidingEndsBoth) {
  Object* o = scene->CreateRoot("A");
  auto* c = o->AddComponent<Plain>();
  std::vector<std::string> log;
  Coroutine co = c->StartCoroutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer resumed"}));
  EXPECT_TRUE(c->IsRunning(co));
  // Hiding the object ends its tasks for good: showing it again and running a frame brings nothing
  // back, and the scheduler's count stays at zero.
  o->SetActive(false);
  EXPECT_FALSE(c->IsRunning(co));
  o->SetActive(true);
  Step();
  EXPECT_EQ(runtime.scheduler().Count(), 0u);
}

TEST_F(RuntimeTest, StopByHandleAndByName) {
  auto* c = scene->CreateRoot("A")->AddComponent<Plain>();
  int ticks = 0;
  auto forever = [](int& t) -> Task {
    while (true) {
      ++t;
      co_await NextFrame();
    }
  };
  Coroutine a = c->StartCoroutine(forever(ticks));
  // Two tasks may share a name. Stopping by name ends both, taking the count from 3 to 1, and
  // leaves the unnamed one, which is then stopped through its handle.
  c->StartCoroutine("named", forever(ticks));
  c->StartCoroutine("named", forever(ticks));
  EXPECT_EQ(runtime.scheduler().Count(), 3u);
  c->StopCoroutine("named");
  EXPECT_EQ(runtime.scheduler().Count(), 1u);
  c->StopCoroutine(a);
  EXPECT_EQ(runtime.scheduler().Count(), 0u);
}

TEST_F(RuntimeTest, TaskThatHidesItsOwnObjectEndsSafely) {
  Object* o = scene->CreateRoot("A");
  auto* c = o->AddComponent<Plain>();
  bool after = false;
  c->StartCoroutine([](Object* self, bool& reached) -> Task {
    co_await NextFrame();
    // The task is executing while its own object is hidden, so its frame cannot be freed at this
    // point. It has to end without getting past the next wait, which `reached` would reveal.
    self->SetActive(false);
    co_await NextFrame();
    reached = true;
  }(o, after));
  Step();
  Step();
  EXPECT_FALSE(after);
  EXPECT_EQ(runtime.scheduler().Count(), 0u);
}

TEST_F(RuntimeTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesExpire) {
  Object* o = scene->CreateRoot("A");
  auto* c = o->AddComponent<Recorder>();
  Handle<Object> ho = o->handle();
  Handle<Component> hc = c->handle();
  auto* killer = scene->CreateRoot("Killer")->AddComponent<Plain>();
  bool seenDuringFrame = false;
  // The target travels as a handle, copied into the task, so it can be asked after Destroy whether
  // the object is still there. Within a frame it is, and the handle expires only once the frame is
  // over.
  killer->StartCoroutine([](Runtime& rt, Handle<Object> target, bool& seen) -> Task {
    co_await NextFrame();
    rt.Destroy(target.Get());
    seen = static_cast<bool>(target);
  }(runtime, ho, seenDuringFrame));
  Step();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
}

TEST_F(RuntimeTest, DelayedDestroyWaitsItsTime) {
  Object* o = scene->CreateRoot("A");
  Handle<Object> h = o->handle();
  runtime.Destroy(o, 1.0);
  // Quarter seconds add up exactly in binary, so the fifth step lands on 1.0 without a rounding
  // error that could move the destroy to another frame.
  for (int i = 0; i < 4; ++i) Step(0.25);  // the first frame has no delta: game time 0.75
  EXPECT_TRUE(h);
  Step(0.25);
  EXPECT_FALSE(h);
}

TEST_F(RuntimeTest, SceneFileBuildsTreeWithComponentsAndKeptObjectsSurviveALoad) {
  ASSERT_TRUE(runtime.LoadSceneNow("RuntimeFixture"));
  Object* root = runtime.FindObject("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(runtime.activeScene()->buildIndex(), 3);
  Object* hidden = root->Find("Panel/Hidden");
  ASSERT_NE(hidden, nullptr);  // path lookup includes inactive objects
  EXPECT_EQ(runtime.FindObject("Hidden"), nullptr);  // lookup by name only finds active ones
  EXPECT_EQ(runtime.FindObject("Root/Panel/Button")->GetComponent<Recorder>()->label, "ok");
  EXPECT_EQ(root->Find("Panel")->rect().anchorMax, (Vec2{1, 1}));
  runtime.DontDestroyOnLoad(root);
  // Only a handle can be checked after the next load, because the object itself goes away with its
  // scene and a plain pointer would dangle.
  Handle<Object> other = runtime.FindObject("Other")->handle();
  ASSERT_TRUE(runtime.LoadSceneNow("RuntimeFixture"));
  EXPECT_FALSE(other);
  // Checked through the pointer and not by name, since the second load reads the same file, which
  // has a "Root" of its own. Being kept has moved this one into the persistent scene.
  EXPECT_TRUE(root->handle());
  EXPECT_EQ(root->scene(), &runtime.persistentScene());
}

// A scene or template nested past the depth limit is refused as unreadable (building its tree by
// recursion would run out of stack); one within the limit loads.
TEST(RuntimeScenes, DeepSceneFilesAreRefused) {
  // The process id keeps test runs that happen at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("varko-deep-scenes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "UI");
  // Builds the text with loops, so the helper itself needs no deep stack. A depth of 2 gives an N
  // holding an N holding the Leaf, with two closing "]}" pairs at the end.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name":"N","children":[)";
    text += R"({"name":"Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
  };
  // Each stream is a temporary, closed and flushed at the end of its statement, so the files are
  // complete before the runtime reads them.
  std::ofstream(dir / "Deep.json") << R"({"buildIndex":1,"objects":[)" << nested(50000) << "]}";
  std::ofstream(dir / "UI/Deep.json") << nested(50000);
  std::ofstream(dir / "Fine.json") << R"({"buildIndex":2,"objects":[)" << nested(60) << "]}";
  auto clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  {
    // The inner block ends the runtime before its directory is removed.
    Runtime runtime{clock, device, dir};
    EXPECT_FALSE(runtime.LoadSceneNow("Deep"));
    EXPECT_EQ(runtime.LoadTemplate("UI/Deep"), nullptr);
    EXPECT_EQ(runtime.InstantiateTemplate("UI/Deep", nullptr), nullptr);
    ASSERT_TRUE(runtime.LoadSceneNow("Fine"));
    EXPECT_NE(runtime.FindObject("Leaf"), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(RuntimeTest, UnknownComponentTypeAndBrokenSceneDoNotCrash) {
  EXPECT_FALSE(runtime.LoadSceneNow("DoesNotExist"));
  EXPECT_FALSE(runtime.LoadSceneNow("Broken"));
  // An unknown component type costs only that component: the object is still built and simply has
  // none.
  Object* o = runtime.Instantiate(nlohmann::json::parse(R"({"name":"X","components":[{"type":"Nope"}]})"), nullptr);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->components().empty());
}

TEST_F(RuntimeTest, DispatcherRunsWorkerActionsOnTheMainThreadInOrder) {
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) runtime.dispatcher().Enqueue([&seen, i] { seen.push_back(i); });
  });
  // Joining before the frame means that the hundred actions are queued by then and that the worker
  // is gone. `seen` is touched only by the frame on this thread and needs no lock, and the order
  // checked is the order of queueing.
  worker.join();
  runtime.RunFrame();
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(RuntimeTest, FramePhasesRunInTheDesignedOrder) {
  // The hooks are registered in a different order from the one in which they run, so the result
  // shows the order of the phases and not that of registration.
  std::vector<std::string> order;
  runtime.AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
  runtime.AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); });
  runtime.AddFrameHook(FramePhase::Layout, [&] { order.push_back("layout"); });
  runtime.AddFrameHook(FramePhase::Poll, [&] { order.push_back("poll"); });
  runtime.dispatcher().Enqueue([&] { order.push_back("dispatcher"); });
  auto* c = scene->CreateRoot("A")->AddComponent<Plain>();
  c->StartCoroutine([](std::vector<std::string>& o) -> Task {
    co_await NextFrame();
    o.push_back("task");
    co_await WaitForEndOfFrame();
    o.push_back("end of frame");
  }(order));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "dispatcher", "poll", "task", "layout", "render", "end of frame"}));
}

TEST_F(RuntimeTest, CallbackResultResumesTheTaskWithTheValue) {
  auto* c = scene->CreateRoot("A")->AddComponent<Plain>();
  std::function<void(std::string)> deliver;
  std::string got;
  c->StartCoroutine([](std::function<void(std::string)>& d, std::string& out) -> Task {
    CallbackResult<std::string> r;
    // Runs during StartCoroutine, because a task's first part runs at once, so `deliver` is
    // already set when the test goes on. The result object lives in the task's frame, suspended at
    // the await below until the callback has brought a value.
    d = r.Callback();
    out = co_await r;
  }(deliver, got));
  Step();
  EXPECT_EQ(got, "");
  deliver("reply");
  Step();
  EXPECT_EQ(got, "reply");
}

}  // namespace

namespace {

// Destroys its own object in the hook named by its scene value "when".
class SelfDestroyer : public Component {
 public:
  void Load(const SceneValues& v) override { when = v.value("when", std::string()); }
  std::string when;

 protected:
  void Awake() override { Kill("Awake"); }
  void OnEnable() override { Kill("OnEnable"); }
  void Start() override { Kill("Start"); }
  // Compares the text of the hook name, so a value that matches none of the three hooks leaves the
  // object alone. Destroy is called from inside the running hook, the situation the tests below
  // are about.
  void Kill(const char* hook) {
    if (when == hook) runtime().Destroy(gameObject());
  }
};

class RuntimeLifetimeTest : public RuntimeTest {
 protected:
  // Registering the type lets scene data create it by name; the recorder is already registered by
  // the base set-up, which has to run as well.
  void SetUp() override {
    RuntimeTest::SetUp();
    runtime.registry().Register<SelfDestroyer>("SelfDestroyer");
  }
  // An object whose first component destroys it in `hook`, a recorder after it and a child.
  nlohmann::json Victim(const std::string& hook) {
    // The hook name is pasted unescaped between quotes in the JSON text, so it must be a plain
    // word.
    return nlohmann::json::parse(R"({"name":"A","components":[{"type":"SelfDestroyer","when":")" + hook +
                                 R"("},{"type":"Recorder"}],"children":[{"name":"B","components":[{"type":"Recorder"}]}]})");
  }
};

// A destroy requested while the runtime is still building, waking or enabling objects waits until
// that work is over: every component of the object is woken and enabled, then all are ended.
TEST_F(RuntimeLifetimeTest, DestroyDuringLoadOrActivationIsDeferredUntilItIsOver) {
  for (std::string hook : {"Awake", "OnEnable"}) {
    SCOPED_TRACE(hook);
    journal.clear();
    Object* o = runtime.Instantiate(Victim(hook), nullptr);
    // The pointer is only compared, never followed: the object has already ended when Instantiate
    // returns. The expected journal shows that children end before their parent.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "B:OnDisable",
                                                 "B:OnDestroy", "A:OnDisable", "A:OnDestroy"}));
    EXPECT_EQ(scene->FindRoot("A"), nullptr);
  }
  // The same when the object is shown later, and when it ends itself in Start inside a frame.
  for (std::string hook : {"OnEnable", "Start"}) {
    SCOPED_TRACE("shown, " + hook);
    auto d = Victim(hook);
    // Built hidden, so that no hook has run when Instantiate returns and the object can still be
    // used to take a handle. The handle is needed because the object is gone by the time of the
    // checks.
    d["active"] = false;
    Object* o = runtime.Instantiate(d, nullptr);
    Handle<Object> h = o->handle();
    journal.clear();
    o->SetActive(true);
    Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(journal.back(), "A:OnDestroy");
  }
}

}  // namespace

namespace {

// Throws from the hook or message named by `failIn`.
class Faulty : public Recorder {
 public:
  std::string failIn;
  Faulty() {
    OnMessage("Boom", [this] { Fail("Boom"); });
  }

 protected:
  void Awake() override {
    Fail("Awake");
    Recorder::Awake();
  }
  void Update() override {
    Fail("Update");
    Recorder::Update();
  }
  void LateUpdate() override {
    Fail("LateUpdate");
    Recorder::LateUpdate();
  }
  void OnDestroy() override {
    Fail("OnDestroy");
    Recorder::OnDestroy();
  }
  void Fail(const char* where) {
    if (failIn == where) throw std::runtime_error(std::string("broken ") + where);
  }
};

struct LogCapture {
  std::vector<std::string> lines;
  // Initialising this member installs the capturing sink. `lines` is declared first, so it exists
  // before a line can arrive, and the destructor puts the old sink back before `lines` goes. The
  // sink holds `this`, so the object has to stay where it was made.
  Log::Sink old = Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
  ~LogCapture() { Log::SetSink(old); }
  bool Has(const std::string& text) const {
    for (auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

// Waits a frame before it gives its result, so both the value and the exception reach the awaiter
// after a real suspension and not during the call. Half(8) returns 4; Half(3) throws "odd 3".
TaskOf<int> Half(int n) {
  co_await NextFrame();
  if (n % 2) throw std::invalid_argument("odd " + std::to_string(n));
  co_return n / 2;
}

TEST_F(RuntimeTest, AwaitedTaskHandsItsValueOrItsExceptionToTheAwaiter) {
  auto* c = scene->CreateRoot("A")->AddComponent<Plain>();
  std::vector<std::string> log;
  c->StartCoroutine([](std::vector<std::string>& out) -> Task {
    out.push_back("half of 8 is " + std::to_string(co_await Half(8)));
    try {
      co_await Half(3);
      out.push_back("not reached");
    } catch (const std::invalid_argument& e) {
      out.push_back(std::string("caught ") + e.what());
    }
    co_await Half(5);  // not caught: ends this task only
    out.push_back("not reached either");
  }(log));
  int ticks = 0;
  c->StartCoroutine([](int& t) -> Task {
    while (true) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  LogCapture capture;
  // The first frame delivers 4 and starts Half(3), the second brings its exception to the catch
  // and starts Half(5), and the third ends the task. The fourth shows that the other task goes on:
  // one tick at its start and one per frame make 5.
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(log, (std::vector<std::string>{"half of 8 is 4", "caught odd 3"}));
  EXPECT_TRUE(capture.Has("task ended by an exception: odd 5"));
  EXPECT_EQ(runtime.scheduler().Count(), 1u);
  EXPECT_EQ(ticks, 5);
}

TEST_F(RuntimeTest, FailingComponentCallbackIsLoggedAndTheFrameGoesOn) {
  for (std::string where : {"Awake", "Update", "LateUpdate", "Boom", "OnDestroy"}) {
    SCOPED_TRACE(where);
    journal.clear();
    Object* bad = scene->CreateRoot("Bad");
    bad->SetActive(false);
    // `failIn` can be set after AddComponent only because the object is hidden: Awake has not run
    // yet and will see the value.
    bad->AddComponent<Faulty>()->failIn = where;
    bad->AddComponent<Recorder>();  // a second component of the same object
    scene->CreateRoot("Good")->AddComponent<Recorder>();
    LogCapture capture;
    bad->SetActive(true);
    Step();
    // Sent in every round, but it throws only in the round for "Boom"; in that round no hook is
    // lost and the counts below stay at 2.
    bad->SendMessage("Boom");
    runtime.Destroy(bad);
    EXPECT_TRUE(capture.Has(" of a component on Bad failed: broken " + where));
    // Both components on Bad journal under the same name, so 2 means that both ran. Only the
    // failing hook loses an entry: after a fault in Awake, Bad:Awake is 1 while Bad:Update is
    // still 2.
    for (std::string hook : {"Awake", "Update", "LateUpdate", "OnDestroy"}) {
      // The faulty component stops at its fault; its neighbour and the other object do not.
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bad:" + hook), where == hook ? 1 : 2) << hook;
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good:" + hook), hook == "OnDestroy" ? 0 : 1) << hook;
    }
    // Good would otherwise live on and journal its hooks under the same name in the next round,
    // spoiling the counts.
    runtime.Destroy(scene->FindRoot("Good"));
  }
}

// A task that runs until destroyed and journals when its frame goes.
Task UntilDestroyed(std::string name) {
  struct Note {
    std::string name;
    ~Note() {
      if (gJournal) gJournal->push_back(name + " ended");
    }
  } note{std::move(name)};
  while (true) co_await NextFrame();
}

class TaskHolder : public Recorder {
 protected:
  void Start() override { StartCoroutine(UntilDestroyed("task of " + object().name())); }
};

TEST(RuntimeTearDown, EndsEveryObjectWhileTheSchedulerStillRunsThenTheRemainingTasks) {
  std::vector<std::string> log;
  gJournal = &log;
  {
    auto clock = std::make_shared<VirtualClock>();
    SimulatedDevice device;
    Runtime runtime(clock, device, ".");
    Scene& s = runtime.CreateEmptyScene("S", 0);
    Object* kept = s.CreateRoot("Kept");
    runtime.DontDestroyOnLoad(kept);
    kept->AddComponent<TaskHolder>();
    s.CreateRoot("Plain")->CreateChild("Child")->AddComponent<Recorder>();
    runtime.scheduler().Start(UntilDestroyed("free task"), nullptr, "");
    // Start, and with it the holder's task, runs only in a frame, so one is needed before the
    // teardown. The entries made so far are then dropped.
    runtime.RunFrame();
    log.clear();
  }
  gJournal = nullptr;
  // Expected order: the ordinary scene, then the kept object, whose task ends before its own
  // OnDisable, and last the task started without an owner. "Plain" has no recorder and leaves no
  // entry.
  EXPECT_EQ(log, (std::vector<std::string>{"Child:OnDisable", "Child:OnDestroy", "task of Kept ended",
                                           "Kept:OnDisable", "Kept:OnDestroy", "free task ended"}));
}

TEST_F(RuntimeTest, BoundCallbacksAndEventSubscribersDieWithTheirOwner) {
  Object* o = scene->CreateRoot("A");
  auto* owner = o->AddComponent<Plain>();
  int calls = 0;
  std::function<void(int)> late = BindWeak(owner->handle(), [&calls](int n) { calls += n; });
  Event<int> changed;
  changed.Add(owner->handle(), [&calls](int n) { calls += 10 * n; });
  int unowned = 0;
  changed.Add([&unowned](int) { ++unowned; });
  // Placed between two unowned subscribers, so the count proves that both the one before and the
  // one after it ran: 2 for each Invoke.
  changed.Add([](int) { throw std::runtime_error("subscriber fault"); });
  changed.Add([&unowned](int) { ++unowned; });
  LogCapture capture;
  late(1);
  // `late` has added 1 and the owned subscriber now adds 10, giving 11. The total must not move
  // once the owner is destroyed, though both callbacks are invoked again.
  changed.Invoke(1);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(unowned, 2);  // the throwing subscriber is logged and the next one still runs
  EXPECT_TRUE(capture.Has("event subscriber failed: subscriber fault"));
  // Taken while the owner lives; after the Destroy below its pointer may no longer be used.
  Handle<Component> h1 = owner->handle(), h2 = owner->handle();
  Handle<Object> other = scene->CreateRoot("B")->handle();
  runtime.Destroy(o);
  late(1);
  changed.Invoke(1);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(unowned, 4);
  // A dead handle still tells which owner it was made for (queues drop that owner's jobs).
  EXPECT_FALSE(h1);
  EXPECT_TRUE(h1.SameTarget(h2));
  EXPECT_FALSE(h1.SameTarget(other));
}

}  // namespace

namespace {

// Runs `action` in its first Update.
class OnFirstUpdate : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    // The action is moved out before it is called, so it runs once only, and the local copy keeps
    // its captures alive while it changes components. With no action set, Update does nothing.
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// Changes made during Update (enabling, disabling, adding, hiding, destroying): nothing enabled
// or added during the walk updates in that frame; anything disabled or hidden before its turn is
// skipped at once; a destroyed one updates until the end of the frame. Components update in the
// order they started or were last re-enabled.
TEST_F(RuntimeTest, ChangesMadeDuringUpdateApplyFromTheRightFrame) {
  Object* a = scene->CreateRoot("A");
  // Added first, so that it updates ahead of the others and its changes meet components whose turn
  // is still to come.
  auto* trigger = a->AddComponent<OnFirstUpdate>();
  Object* b = scene->CreateRoot("B");
  auto* rb = b->AddComponent<Recorder>();
  // Disabled before any frame, so it has been woken but not started. That is why "B:Start" appears
  // only in the last expected journal.
  rb->SetEnabled(false);
  Object* c = scene->CreateRoot("C");
  auto* rc = c->AddComponent<Recorder>();
  Object* d = scene->CreateRoot("D");
  Object* e = scene->CreateRoot("E");
  e->CreateChild("F")->AddComponent<Recorder>();
  Object* g = scene->CreateRoot("G");
  g->AddComponent<Recorder>();
  Step();
  trigger->action = [&] {
    rb->SetEnabled(true);
    rc->SetEnabled(false);
    d->AddComponent<Recorder>();
    e->SetActive(false);
    runtime.Destroy(g);
  };
  journal.clear();
  Step();
  // B and D are enabled at once but neither starts nor updates yet. C and F were ahead in the walk
  // and lose their turn. G still gets its Update and LateUpdate before it ends with the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"B:OnEnable", "C:OnDisable", "D:Awake", "D:OnEnable", "F:OnDisable",
                                               "G:Update", "G:LateUpdate", "G:OnDisable", "G:OnDestroy"}));
  journal.clear();
  rc->SetEnabled(true);
  e->SetActive(true);
  Step();
  // C and F were started earlier and are re-enabled before the frame, so they come ahead of B and
  // D, which take their place when they start. Both Starts run before the first Update of the
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"C:OnEnable", "F:OnEnable", "B:Start", "D:Start", "C:Update",
                                               "F:Update", "B:Update", "D:Update", "C:LateUpdate", "F:LateUpdate",
                                               "B:LateUpdate", "D:LateUpdate"}));
}

}  // namespace

namespace {

TEST(SceneRead, WrongTypesAreLoggedAndKeepTheDefault) {
  auto v = nlohmann::json::parse(R"({"n": 2.5, "b": true, "s": "x", "p": [1, 2], "l": ["a", 3, "b"],
                                     "bad": {"x": 1}, "nil": null})");
  LogCapture capture;
  EXPECT_EQ(ReadFloat(v, "n", 0), 2.5f);
  // A fraction is a valid number here: 2.5 is cut to 2 and nothing is logged.
  EXPECT_EQ(ReadInt(v, "n", 0), 2);
  EXPECT_TRUE(ReadBool(v, "b", false));
  EXPECT_EQ(ReadString(v, "s"), "x");
  EXPECT_EQ(ReadVec2(v, "p", {}), (Vec2{1, 2}));
  EXPECT_EQ(ReadFloat(v, "missing", 7), 7.f);
  EXPECT_EQ(ReadString(v, "nil", "d"), "d");
  EXPECT_TRUE(capture.lines.empty());  // missing and null values are not faults
  // Each lambda reads a value as the wrong type and tells whether the default came back.
  struct Case {
    std::function<bool()> keptDefault;
  };
  for (auto& c : std::vector<Case>{{[&] { return ReadFloat(v, "s", 7) == 7; }},
                                   {[&] { return ReadInt(v, "bad", 7) == 7; }},
                                   {[&] { return ReadBool(v, "n", true); }},
                                   {[&] { return ReadString(v, "p", "d") == "d"; }},
                                   {[&] { return ReadVec2(v, "l", {3, 4}) == Vec2{3, 4}; }}})
    EXPECT_TRUE(c.keptDefault());
  EXPECT_EQ(ReadStringList(v, "l"), (std::vector<std::string>{"a", "b"}));
  // Five wrong reads above and the number 3 inside the list "l", which is skipped while "a" and
  // "b" are kept.
  EXPECT_EQ(capture.lines.size(), 6u);
  EXPECT_TRUE(capture.Has("scene value \"bad\" is not a number; the default is kept"));
}

TEST_F(RuntimeTest, SceneObjectWithMistypedValuesIsBuiltWithDefaults) {
  LogCapture capture;
  // Eight values have the wrong type: name, active, tag, three in the rect, the recorder's enabled
  // and the second component's type. A component whose type is not a string is left out, so just
  // the recorder remains.
  Object* o = runtime.Instantiate(nlohmann::json::parse(R"({"name": 5, "active": "yes", "tag": [],
      "rect": {"anchorMin": "wide", "rotation": "a lot", "stretch": 1},
      "components": [{"type": "Recorder", "enabled": "no"}, {"type": 3}]})"),
                                  nullptr);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Object");
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(o->tag(), "Untagged");
  EXPECT_EQ(o->rect().anchorMin, RectTransform{}.anchorMin);
  ASSERT_EQ(o->components().size(), 1u);
  EXPECT_TRUE(o->components()[0]->enabled());
  EXPECT_GE(capture.lines.size(), 7u);
}

}  // namespace

namespace {

// What the idle loop would wait, with one task started on an otherwise idle runtime.
struct WaitCase {
  const char* name;
  std::function<Task()> task;
  double timeScale;
  double expected;  // seconds; infinity: only an outside event makes a frame due
};

}  // namespace

// Each case gets a runtime of its own, so a task left waiting in one cannot shorten the wait in
// the next. The time scale counts in the answer: 3 scaled seconds at half speed are 6 real ones,
// and at scale 0 they never pass.
TEST_F(RuntimeTest, AnIdleLoopWaitsUntilTheNextTaskIsDue) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<WaitCase> cases = {
      {"no task", nullptr, 1, inf},
      {"next frame", [] () -> Task { for (;;) co_await NextFrame(); }, 1, 0},
      {"end of frame", [] () -> Task { for (;;) co_await WaitForEndOfFrame(); }, 1, 0},
      {"a predicate, checked every frame", [] () -> Task { co_await WaitUntil([] { return false; }); }, 1, 0},
      {"real seconds", [] () -> Task { co_await WaitForSecondsRealtime(2); }, 1, 2},
      {"scaled seconds at half speed", [] () -> Task { co_await WaitForSeconds(3); }, 0.5, 6},
      {"scaled seconds with time stopped", [] () -> Task { co_await WaitForSeconds(3); }, 0, inf},
  };
  for (const WaitCase& c : cases) {
    SimulatedDevice d;
    auto vc = std::make_shared<VirtualClock>();
    Runtime rt(vc, d, ".");
    Scene& s = rt.CreateEmptyScene("Idle", 0);
    auto* owner = s.CreateRoot("Owner")->AddComponent<Plain>();
    rt.RunFrame();
    rt.time().SetTimeScale(c.timeScale);
    if (c.task) owner->StartCoroutine(c.task());
    rt.RunFrame();  // the first frame is always due; afterwards only what waits counts
    // Zero and infinity are compared exactly; the difference of two infinities is not a number, so
    // a tolerance makes no sense there.
    if (c.expected == 0 || c.expected == inf) EXPECT_EQ(rt.SecondsUntilFrame(), c.expected) << c.name;
    else EXPECT_NEAR(rt.SecondsUntilFrame(), c.expected, 1e-9) << c.name;
  }
}

TEST_F(RuntimeTest, FramesAskedForPostedOrDueMakeTheLoopRunAndAsksLastOneFrame) {
  runtime.RunFrame();
  EXPECT_EQ(runtime.SecondsUntilFrame(), std::numeric_limits<double>::infinity());
  runtime.RequestFrame(0.5);
  EXPECT_DOUBLE_EQ(runtime.SecondsUntilFrame(), 0.5);
  clock->Advance(0.2);
  EXPECT_NEAR(runtime.SecondsUntilFrame(), 0.3, 1e-9);
  // The request still had 0.3 seconds to go, yet any frame that runs uses it up, so the loop is
  // idle again.
  runtime.RunFrame();  // the ask is answered by this frame
  EXPECT_EQ(runtime.SecondsUntilFrame(), std::numeric_limits<double>::infinity());
  int wakes = 0;
  runtime.dispatcher().SetWakeHandler([&] { ++wakes; });
  // Joining before `wakes` is read makes a plain int enough, even though the action is posted from
  // another thread.
  std::thread([this] { runtime.dispatcher().Enqueue([] {}); }).join();
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(runtime.SecondsUntilFrame(), 0);
  runtime.RunFrame();
  EXPECT_EQ(runtime.SecondsUntilFrame(), std::numeric_limits<double>::infinity());
  // The handler refers to the local `wakes`, which goes before the fixture's runtime does, so it
  // is removed here.
  runtime.dispatcher().SetWakeHandler({});
  int wakeSource = runtime.AddWakeSource([] { return 1.5; });
  EXPECT_DOUBLE_EQ(runtime.SecondsUntilFrame(), 1.5);
  runtime.RemoveWakeSource(wakeSource);
  EXPECT_EQ(runtime.SecondsUntilFrame(), std::numeric_limits<double>::infinity());
}

TEST_F(RuntimeTest, TimeAfterAnIdleWaitTakesInTheWholeWaitAndTimedTasksEndOnTime) {
  auto* c = scene->CreateRoot("A")->AddComponent<Plain>();
  bool done = false;
  // The first frame has no delta; running it beforehand keeps it from swallowing the wait measured
  // below.
  runtime.RunFrame();
  c->StartCoroutine([](bool& d) -> Task { co_await WaitForSeconds(10); d = true; }(done));
  const double before = runtime.time().time();
  // The loop sleeps through the ten seconds and runs one frame when they are over.
  clock->Advance(runtime.SecondsUntilFrame());
  // Has to come between the sleep and the frame. It lets game time take in the full ten seconds,
  // so the task is due in this very frame, while deltaTime still stays at a third of a second or
  // less.
  runtime.time().NoteIdleGap();
  runtime.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_NEAR(runtime.time().time() - before, 10, 1e-9);
  EXPECT_LE(runtime.time().deltaTime(), 1.0 / 3.0 + 1e-9);  // a frame's step stays bounded
  // Without the note, a long stall moves time by one bounded step only, as before.
  const double t = runtime.time().time();
  clock->Advance(10);
  runtime.RunFrame();
  EXPECT_NEAR(runtime.time().time() - t, 1.0 / 3.0, 1e-9);
}
