/*
 * Compares two operations on one running app, a full search refresh and a bare count request. The
 * first call of Env, made before a timing loop begins, starts the simulator and the app and brings
 * it to an idle search screen, so this set-up stays out of the measured time. Each benchmark then
 * starts its work and lets RunUntil drive frames until a flag shows the end. Both use the same
 * view and controller, so filter state carries over from one run to the next.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/ui/InterfaceManager.h"
#include "home/search/SearchController.h"
#include "home/search/SearchView.h"
#include "main/AppHost.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
#include "tools/operator-sim/OperatorSim.h"

// A filter change on the search screen until its refreshed count is in (the count and the value
// counts asked together, merged, the rows and the slider updated), against one count request
// through the same REST client: the real program on an idle search screen, the simulator
// in-process on loopback.
using namespace varko;

namespace {

using Clock = std::chrono::steady_clock;

// Any early return in the constructor leaves ready false, and both benchmarks test it before they
// touch view.
struct Environment {
  std::filesystem::path root;
  std::unique_ptr<operator_sim::OperatorSim> sim;
  SimulatedDevice device;
  std::unique_ptr<AppHost> host;
  SearchView* view = nullptr;
  bool ready = false;

  Environment() {
    std::random_device seed;
    root = std::filesystem::temp_directory_path() / ("varko-bench-search-" + std::to_string(seed()));
    operator_sim::SimConfig sc;
    sc.caPath = root / "sim" / "ca.pem";
    sim = std::make_unique<operator_sim::OperatorSim>(sc);
    std::string error;
    if (!sim->Start(&error)) {
      std::fprintf(stderr, "simulator did not start: %s\n", error.c_str());
      return;
    }
    Config config;
    // Loading replaces the whole config, so it has to come before the port, certificate and splash
    // values are set.
    if (auto c = Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json")) config = *c;
    config.SetSimPort(sim->Port());
    config.Set("tls.caFile", sc.caPath.string());
    config.Set("splashScreenSeconds", 0);
    AppHostSettings s;
    s.persistentRoot = root / "persistent";
    s.temporaryRoot = root / "cache";
    s.config = config;
    host = std::make_unique<AppHost>(s, device);
    if (!host->Start("Main")) return;
    if (!RunUntil([&] { return host->navigator() && host->navigator()->GetActiveInterface() == "Home"; })) return;
    host->navigator()->SetInterface("Search", false, true);
    view = host->navigator()->GetInterface<SearchView>("Search");
    // Waits out the refresh and loading that follow the opening, so the first measured iteration
    // does not include them.
    ready = view && RunUntil([&] { return !view->refreshing && !host->navigator()->IsLoading(); });
  }
  ~Environment() {
    // The app goes first, while the simulator it talks to still runs; the folder both were given
    // is removed last.
    host.reset();
    if (sim) sim->Stop();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  template <class F>
  bool RunUntil(F done) {
    // The condition is tested before the first frame, so one that already holds returns true
    // without running any. The 20 second limit is checked only between frames.
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (Clock::now() > limit) return false;
      host->runtime().RunFrame();
      host->http().WaitForActivity(1);
    }
    return true;
  }
};

Environment& Env() {
  static Environment environment;
  return environment;
}

// Switches the first brand on and off in turn, then refreshes as the screen does on its return.
void BM_FilterChangeToCount(benchmark::State& state) {
  Environment& env = Env();
  if (!env.ready) {
    state.SkipWithError("the search screen did not open");
    return;
  }
  SearchController* c = env.view->searchController;
  bool on = false;
  for (auto _ : state) {
    auto& brand = c->fullSearchCategory.brand_category.at(0);
    // Starting from false, iterations 1, 3 and 5 add the brand and 2, 4 and 6 remove it, so the
    // mean covers both directions.
    on = !on;
    brand.active = on;
    if (on)
      c->AddActiveValue(DatabaseModel::SearchCategoryType::Brand, brand);
    else
      c->RemoveActiveValue(DatabaseModel::SearchCategoryType::Brand, brand);
    env.view->RefreshSearch(true, true);
    if (!env.RunUntil([&] { return !env.view->refreshing; })) {
      state.SkipWithError("the count did not come");
      break;
    }
  }
}

// One count request through the REST client, nothing else.
void BM_CountRequestAlone(benchmark::State& state) {
  Environment& env = Env();
  if (!env.ready) {
    state.SkipWithError("the search screen did not open");
    return;
  }
  SearchController* c = env.view->searchController;
  for (auto _ : state) {
    bool done = false;
    // Either callback sets done, so the wait ends whichever one is called.
    c->getSearchInfo([&](bool, const DatabaseModel::ObjectList*) { done = true; },
                     [&](const std::string&) { done = true; });
    if (!env.RunUntil([&] { return done; })) {
      state.SkipWithError("the count did not come");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_CountRequestAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterChangeToCount)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // The names must match the registered ones, including the "/real_time" suffix that UseRealTime
  // adds.
  return varko::bench::RunWithRatios(argc, argv,
                                     {{"BM_FilterChangeToCount/real_time", "BM_CountRequestAlone/real_time"}});
}
