#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/RatioReporter.h"
#include "core/ui/InterfaceManager.h"
#include "main/AppHost.h"
#include "platform/device/Device.h"
#include "platform/runtime/Runtime.h"
#include "tools/operator-sim/OperatorSim.h"

using namespace varko;

namespace {

// One simulator and one set of folders for the whole run; every measured start uses them.
struct Environment {
  std::filesystem::path root;
  std::unique_ptr<operator_sim::OperatorSim> sim;
  Config config;
  // Per name, the mean of each repetition in milliseconds.
  std::map<std::string, std::vector<double>> meanMs;

  Environment() {
    std::random_device seed;
    root = std::filesystem::temp_directory_path() / ("varko-bench-startup-" + std::to_string(seed()));
    operator_sim::SimConfig sc;
    sc.caPath = root / "sim" / "ca.pem";
    sim = std::make_unique<operator_sim::OperatorSim>(sc);
    std::string error;
    if (!sim->Start(&error)) std::fprintf(stderr, "simulator did not start: %s\n", error.c_str());
    if (auto c = Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json")) config = *c;
    config.SetSimPort(sim->Port());
    config.Set("tls.caFile", sc.caPath.string());
    config.Set("splashScreenSeconds", 0);
  }
  ~Environment() {
    sim->Stop();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  AppHostSettings Settings() const {
    AppHostSettings s;
    s.persistentRoot = root / "persistent";
    s.temporaryRoot = root / "cache";
    s.config = config;
    return s;
  }
};

Environment& Env() {
  static Environment environment;
  return environment;
}

using Clock = std::chrono::steady_clock;

void Record(benchmark::State& state, const std::string& name, double totalSeconds) {
  if (state.iterations() > 0) Env().meanMs[name].push_back(totalSeconds * 1000.0 / static_cast<double>(state.iterations()));
}

// Every scene file read and parsed by the general JSON reader, as the scene loader reads them:
// the part of start-up that only reads what the scenes describe.
void BM_ParseSceneFiles(benchmark::State& state) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(VARKO_SOURCE_DIR) / "scenes"))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  for (auto _ : state)
    for (const auto& f : files) {
      std::ifstream in(f);
      auto j = nlohmann::json::parse(in, nullptr, false, true);
      benchmark::DoNotOptimize(j);
    }
}

// From creating the app to the end of its first frame.
void BM_CreateToFirstFrame(benchmark::State& state) {
  Environment& env = Env();
  double total = 0;
  for (auto _ : state) {
    SimulatedDevice device;
    const auto begin = Clock::now();
    auto host = std::make_unique<AppHost>(env.Settings(), device);
    if (!host->Start("Main")) {
      state.SkipWithError("the scene \"Main\" did not load");
      break;
    }
    host->runtime().RunFrame();
    const std::chrono::duration<double> took = Clock::now() - begin;
    total += took.count();
    state.SetIterationTime(took.count());
    host.reset();
    env.sim->Reset();
  }
  Record(state, "first frame", total);
}

// From creating the app to the opening of "Home", the start-up requests answered by the simulator.
void BM_CreateToHome(benchmark::State& state) {
  Environment& env = Env();
  double total = 0;
  for (auto _ : state) {
    SimulatedDevice device;
    const auto begin = Clock::now();
    auto host = std::make_unique<AppHost>(env.Settings(), device);
    if (!host->Start("Main")) {
      state.SkipWithError("the scene \"Main\" did not load");
      break;
    }
    const auto limit = begin + std::chrono::seconds(10);
    bool home = false;
    while (!(home = host->navigator() && host->navigator()->GetActiveInterface() == "Home") && Clock::now() < limit) {
      host->runtime().RunFrame();
      host->http().WaitForActivity(1);
    }
    if (!home) {
      state.SkipWithError("\"Home\" did not open");
      break;
    }
    const std::chrono::duration<double> took = Clock::now() - begin;
    total += took.count();
    state.SetIterationTime(took.count());
    host.reset();
    env.sim->Reset();
  }
  Record(state, "Home", total);
}

}  // namespace

// One time unit for all three: the reporter divides the times as printed.
BENCHMARK(BM_ParseSceneFiles)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateToFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateToHome)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  const int status = varko::bench::RunWithRatios(argc, argv,
                                                 // The first frame against reading every scene file (how much start-up does beyond
                                                  // reading what it builds), and "Home" against the first frame.
                                                  {{"BM_CreateToFirstFrame/manual_time", "BM_ParseSceneFiles/real_time"},
                                                  {"BM_CreateToHome/manual_time", "BM_CreateToFirstFrame/manual_time"}});
  const auto& mean = Env().meanMs;
  if (auto f = mean.find("first frame"); f != mean.end())
    std::printf("creation to first frame: %.1f ms, median of %zu runs (target under 100 ms)\n",
                varko::bench::Median(f->second), f->second.size());
  if (auto h = mean.find("Home"); h != mean.end())
    std::printf("creation to \"Home\": %.1f ms, median of %zu runs (target under 300 ms)\n",
                varko::bench::Median(h->second), h->second.size());
  return status;
}
