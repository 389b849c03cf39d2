/*
 * Builds a complete app for a test, with its own folders, configuration, virtual clock and
 * optional in-process simulator, and then drives it frame by frame. The constructor prepares all
 * that the host needs and creates the host last; Start loads the scene, and only then are there
 * screens to find or tap. Time moves only when a method here advances it, and the waiting methods
 * mix virtual time for the app with a wall-clock limit for the test.
 */
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <random>

#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Runtime.h"

namespace varko::test {

AppHarness::AppHarness() : AppHarness(Options{}) {}

AppHarness::AppHarness(Options options) {
  std::random_device rd;
  _tempBase = std::filesystem::temp_directory_path() / ("varko-test-" + std::to_string(rd()) + std::to_string(rd()));
  _persistent = options.persistentRoot.empty() ? _tempBase / "persistent" : options.persistentRoot;
  _temporary = options.temporaryRoot.empty() ? _tempBase / "cache" : options.temporaryRoot;
  std::filesystem::create_directories(_persistent);
  std::filesystem::create_directories(_temporary);
  AppHostSettings s;
  s.scenesDir = options.scenesDir;
  s.persistentRoot = _persistent;
  s.temporaryRoot = _temporary;
  s.clock = _clock;
  // The file is read only when the caller gave no values; given values replace it whole and are
  // not merged with it.
  if (options.loadDevConfig && options.config.values().empty()) {
    if (auto c = Config::LoadFile(AppHost::SourceDir() / "config" / "dev.json")) s.config = *c;
  } else {
    s.config = options.config;
  }
  if (options.startSimulator) {
    operator_sim::SimConfig sc;
    sc.caPath = _tempBase / "sim" / "ca.pem";
    if (!options.simMediaDir.empty()) sc.mediaDir = options.simMediaDir;
    _sim = std::make_unique<operator_sim::OperatorSim>(sc);
    std::string error;
    // The port is known only after the start, so it goes into the configuration here, before the
    // host takes the settings. A failed start marks the test as failed but does not stop the
    // constructor.
    if (_sim->Start(&error)) {
      s.config.SetSimPort(_sim->Port());
      s.config.Set("tls.caFile", options.relativeCaFile
                                     ? std::filesystem::relative(sc.caPath, AppHost::SourceDir()).string()
                                     : sc.caPath.string());
    } else {
      ADD_FAILURE() << "simulator did not start: " << error;
    }
  }
  _host = std::make_unique<AppHost>(std::move(s), _device);
}

AppHarness::~AppHarness() {
  // The host goes first, so the app is no longer running when its simulator stops. Only _tempBase
  // is deleted, which leaves a caller's own persistent folder for a later run, and the error_code
  // overload reports a failed removal without throwing from the destructor.
  _host.reset();
  if (_sim) _sim->Stop();
  _sim.reset();
  std::error_code ec;
  std::filesystem::remove_all(_tempBase, ec);
}

bool AppHarness::Start(const std::string& scene) { return _host->Start(scene); }

std::unique_ptr<AppHarness> AppHarness::StartFixture(bool withSimulator, Options options) {
  options.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
  options.startSimulator = withSimulator;
  auto harness = std::make_unique<AppHarness>(std::move(options));
  // Must come before Start, since the scene's components are created from the types registered by
  // then.
  harness->registry().Register<ViewBase>("RecordingView");
  if (!harness->Start("NavMain")) return nullptr;
  return harness;
}

std::unique_ptr<AppHarness> AppHarness::StartFixture(bool withSimulator) { return StartFixture(withSimulator, Options{}); }

std::unique_ptr<AppHarness> AppHarness::StartAtHome() {
  Options options;
  options.startSimulator = true;
  auto harness = std::make_unique<AppHarness>(std::move(options));
  if (!harness->Start("Main")) return nullptr;
  AppHarness& h = *harness;
  if (!h.RunUntilNetworked([&] { return h.Screen() == "Home" && !h.navigator()->IsLoading(); })) return nullptr;
  return harness;
}

AppManager* AppHarness::app() const { return AppManager::GetInstance(_host->runtime()); }

void AppHarness::Frame(int count) {
  for (int i = 0; i < count; ++i) runtime().RunFrame();
}

void AppHarness::DelaySimulatorRepliesOnVirtualClock() {
  if (!_sim) return;
  _simNow = std::make_shared<std::atomic<double>>(_clock->Now());
  // The lambda holds its own share of the atomic, so the value stays alive as long as the
  // simulator can read it from its threads.
  _sim->SetDelayClock([now = _simNow] { return now->load(); });
}

void AppHarness::AdvanceClock(double seconds) {
  _clock->Advance(seconds);
  if (_simNow) _simNow->store(_clock->Now());
}

void AppHarness::Advance(double seconds, double step) {
  double done = 0;
  // The last frame is shortened to fit: 1 s in steps of 0.3 runs 0.3, 0.3, 0.3 and 0.1. The 1e-9
  // margin keeps rounding in the sum from adding a tiny extra frame. `step` must be above zero or
  // the loop does not end.
  while (done + 1e-9 < seconds) {
    double d = std::min(step, seconds - done);
    AdvanceClock(d);
    runtime().RunFrame();
    done += d;
  }
}

bool AppHarness::RunUntilNetworked(const std::function<bool()>& predicate) {
  return RunUntil([&] {
    if (predicate()) return true;
    http().WaitForActivity(2);
    return false;
  });
}

bool AppHarness::RunUntil(const std::function<bool()>& predicate, double step, std::chrono::milliseconds wallLimit) {
  auto until = std::chrono::steady_clock::now() + wallLimit;
  // The predicate is tested before the limit and before any frame, so a condition that already
  // holds returns true without moving the clock.
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > until) return false;
    AdvanceClock(step);
    runtime().RunFrame();
  }
  return true;
}

void AppHarness::PressBack() {
  runtime().input().PressBack();
  runtime().RunFrame();
}

void AppHarness::TapAt(Vec2 point) {
  runtime().input().Pointer({PointerPhase::Down, point, {}});
  runtime().input().Pointer({PointerPhase::Up, point, {}});
  runtime().RunFrame();
}

bool AppHarness::Tap(const std::string& path) {
  Object* o = Find(path);
  if (!o) return false;
  runtime().RunFrame();  // the layout pass places what changed since the last frame
  const Rect& r = o->rect().screenRect;
  TapAt({r.x + r.width / 2, r.y + r.height / 2});
  // True means that the object was found; whatever lies on top at that point may have received the
  // tap.
  return true;
}

std::string AppHarness::Screen() const {
  InterfaceManager* nav = navigator();
  return nav ? nav->GetActiveInterface() : std::string();
}

Object* AppHarness::Find(const std::string& path) const { return _host->runtime().FindObject(path); }

}  // namespace varko::test
