#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app/AppManager.h"
#include "main/AppHost.h"
#include "platform/device/Device.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"
#include "tools/operator-sim/OperatorSim.h"

namespace varko::test {

// Boots the real app headless: a scene (the real "Main" or a test fixture), a virtual clock,
// temporary persistent and cache folders. Runs frames, advances time, presses back, reads screens.
class AppHarness {
 public:
  struct Options {
    std::filesystem::path scenesDir;  // empty: the repository's scenes/
    Config config;                    // empty: config/dev.json
    bool loadDevConfig = true;
    // Starts the local simulator in-process on a free port and points every host at it.
    bool startSimulator = false;
    // A persistent folder that outlives this harness (so a later run finds its files); empty: a
    // temporary one removed with the harness.
    std::filesystem::path persistentRoot;
    // The same for the temporary cache folder.
    std::filesystem::path temporaryRoot;
    // The files the simulator's media host serves; empty: tools/operator-sim/media.
    std::filesystem::path simMediaDir;
    // Names the simulator's CA file relative to the repository, as the shipped configuration does.
    bool relativeCaFile = false;
  };
  AppHarness();
  explicit AppHarness(Options options);
  ~AppHarness();

  // Lets a test register its own component types before the scene loads.
  ComponentRegistry& registry() { return _host->runtime().registry(); }
  bool Start(const std::string& scene = "Main");
  // The small first scene of the test data ("NavMain", screens as plain views), started; with
  // the simulator in-process when asked. Nothing when the scene does not load.
  static std::unique_ptr<AppHarness> StartFixture(bool withSimulator, Options options);
  static std::unique_ptr<AppHarness> StartFixture(bool withSimulator);
  // The real first scene against the in-process simulator, run until the home screen shows with
  // its feed in (its loading overlay blocks taps and the back key). Nothing when it never gets there.
  static std::unique_ptr<AppHarness> StartAtHome();

  Runtime& runtime() { return _host->runtime(); }
  SimulatedDevice& device() { return _device; }
  VirtualClock& clock() { return *_clock; }
  InterfaceManager* navigator() const { return _host->navigator(); }
  // The application object of this run (nothing before the scene started) and its context.
  AppManager* app() const;
  AppContext& context() { return _host->context(); }
  platform::net::HttpClient& http() { return _host->http(); }
  const std::filesystem::path& persistentRoot() const { return _persistent; }
  const std::filesystem::path& temporaryRoot() const { return _temporary; }
  // The in-process simulator (started with Options::startSimulator), or nothing.
  operator_sim::OperatorSim* sim() const { return _sim.get(); }

  // Makes the in-process simulator's reply delays pass on the virtual clock: a reply delayed
  // 15 s comes once the frames have advanced 15 s, however little wall time that takes.
  void DelaySimulatorRepliesOnVirtualClock();

  void Frame(int count = 1);
  // Advances the virtual clock by `seconds` in frames of `step` seconds.
  void Advance(double seconds, double step = 1.0 / 30.0);
  // Runs frames (advancing `step` each) until `predicate` holds or `wallLimit` passes.
  bool RunUntil(const std::function<bool()>& predicate, double step = 1.0 / 30.0,
                std::chrono::milliseconds wallLimit = std::chrono::milliseconds(20000));
  // RunUntil that lets loopback transfers move between frames, so the virtual clock does not run
  // ahead of the network.
  bool RunUntilNetworked(const std::function<bool()>& predicate);
  void PressBack();
  // A finger tap at the centre of the object's rect on screen, routed by hit testing.
  bool Tap(const std::string& path);
  // A finger tap at a screen point.
  void TapAt(Vec2 point);
  std::string Screen() const;
  Object* Find(const std::string& path) const;

 private:
  std::filesystem::path _persistent;
  std::filesystem::path _temporary;
  std::filesystem::path _tempBase;
  void AdvanceClock(double seconds);

  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  // The virtual time as the simulator's threads read it, once its delays follow it.
  std::shared_ptr<std::atomic<double>> _simNow;
  SimulatedDevice _device;
  std::unique_ptr<operator_sim::OperatorSim> _sim;
  std::unique_ptr<AppHost> _host;
};

}  // namespace varko::test
