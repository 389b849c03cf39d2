#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/BenchSimulator.h"
#include "bench/support/RatioReporter.h"

// The real program, started as a user starts it, against the simulator in this process:
// - idle: CPU time over IDLE_SECONDS at "Home" (after the screen has settled), headless and in a
//   window, against a program that only waits on the same event loop (bench/idle_floor);
// - frames: the program's own frame trace during a feed scroll and a spin of the vehicle page's
//   gallery in a 450x800 window, as p50/p95/max of the frames that took in a drag.
// Window runs need a display (DISPLAY; an X server without a GPU measures only the program).
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double IDLE_SECONDS = 10;
constexpr double SETTLE_SECONDS = 3;

// A started child process with its standard output readable line by line; killed on the way out.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    _out = out[0];
  }
  ~Child() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      int status = 0;
      waitpid(_pid, &status, 0);
    }
    if (_out >= 0) close(_out);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return _pid; }

  // Reads output until a line equals `line`; false at the time-out or the end of the output.
  bool WaitForLine(const std::string& line, double seconds) {
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      for (size_t nl; (nl = _buffer.find('\n')) != std::string::npos;) {
        std::string got = _buffer.substr(0, nl);
        _buffer.erase(0, nl + 1);
        if (got == line) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{_out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(_out, chunk, sizeof chunk);
      if (n <= 0) return false;
      _buffer.append(chunk, static_cast<size_t>(n));
    }
  }
  // Waits for the process to end by itself; false at the time-out.
  bool WaitForExit(double seconds, int& status) {
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < limit) {
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        return true;
      }
      char chunk[4096];
      pollfd p{_out, POLLIN, 0};
      if (poll(&p, 1, 50) > 0 && read(_out, chunk, sizeof chunk) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  pid_t _pid = -1;
  int _out = -1;
  std::string _buffer;
};

// CPU time of every thread of a process so far, in seconds (the scheduler's nanosecond count).
double CpuSeconds(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) total += static_cast<double>(ns) / 1e9;
  }
  return total;
}

// The simulator and a configuration that points the program at it, for the whole run.
struct Setup {
  varko::bench::BenchSimulator& sim = varko::bench::BenchSimulator::Shared();
  fs::path config;
  Setup() {
    if (!sim.started) return;
    std::ifstream in(fs::path(VARKO_SOURCE_DIR) / "config" / "dev.json");
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return;
    j["splashScreenSeconds"] = 0;
    j["tls"]["caFile"] = (sim.dir / "ca.pem").string();
    j["storage"] = {{"persistentRoot", (sim.dir / "persistent").string()}, {"temporaryRoot", (sim.dir / "cache").string()}};
    config = sim.dir / "config.json";
    std::ofstream(config) << j.dump();
  }
  std::vector<std::string> App(bool headless, std::vector<std::string> more) const {
    std::vector<std::string> argv = {VARKO_APP, "--config", config.string(), "--sim-port", std::to_string(sim.sim->Port()),
                                     "--print-screens"};
    if (headless) argv.push_back("--headless");
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
  }
  static Setup& Shared() {
    static Setup setup;
    return setup;
  }
};

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// CPU seconds used over IDLE_SECONDS once the program shows "Home" and has settled.
void Idle(benchmark::State& state, bool floor, bool headless) {
  Setup& s = Setup::Shared();
  if (s.config.empty()) return state.SkipWithError("the simulator did not start");
  if (!headless && !HasDisplay()) return state.SkipWithError("no display (set DISPLAY)");
  for (auto _ : state) {
    std::vector<std::string> argv =
        floor ? std::vector<std::string>{VARKO_IDLE_FLOOR} : s.App(headless, {"--timeout", "60"});
    if (floor && headless) argv.push_back("--headless");
    Child child(argv);
    if (!child.WaitForLine("screen: Home", 30)) return state.SkipWithError("\"Home\" did not open");
    std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_SECONDS));
    const double before = CpuSeconds(child.pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SECONDS));
    const double used = CpuSeconds(child.pid()) - before;
    state.SetIterationTime(used);
    state.counters["core_percent"] = used / IDLE_SECONDS * 100;
  }
}

struct FrameStats {
  double p50 = 0, p95 = 0, max = 0;
  size_t frames = 0;
};

// The frames of a trace that took in pointer moves (the drags).
FrameStats DragFrames(const fs::path& trace) {
  std::ifstream in(trace);
  std::vector<double> ms;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    long long frame = 0;
    double start = 0, took = 0;
    size_t moves = 0;
    if (fields >> frame >> start >> took >> moves && moves > 0) ms.push_back(took);
  }
  FrameStats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
  s.p50 = at(0.5);
  s.p95 = at(0.95);
  s.max = ms.back();
  s.frames = ms.size();
  return s;
}

constexpr const char* FEED_SCROLL =
    "wait-screen Home 20\nwait-text KM 20\nwait 2\n"
    "drag 225 650 225 150 0.5\nwait 0.5\ndrag 225 650 225 150 0.5\nwait 0.5\n"
    "drag 225 650 225 150 0.5\nwait 0.5\ndrag 225 150 225 650 0.5\nwait 0.5\n";
constexpr const char* SPIN =
    "wait-screen Home 20\nwait-text KM 20\nwait 2\ntap-text KM\nwait-screen BuyerVehicle 10\nwait-text km 10\nwait 3\n"
    "drag 300 200 100 200 0.5\nwait 0.3\ndrag 100 200 300 200 0.5\nwait 0.3\n"
    "drag 300 200 100 200 0.5\nwait 0.3\ndrag 100 200 300 200 0.5\nwait 0.3\n";

// A drive script played in the window with the frame trace on; the median frame is the time.
void Frames(benchmark::State& state, const char* script) {
  Setup& s = Setup::Shared();
  if (s.config.empty()) return state.SkipWithError("the simulator did not start");
  if (!HasDisplay()) return state.SkipWithError("no display (set DISPLAY)");
  const fs::path drive = s.sim.dir / "drive.txt", trace = s.sim.dir / "frames.txt";
  std::ofstream(drive) << script;
  FrameStats stats;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove(trace, ec);
    int status = -1;
    {
      Child child(s.App(false, {"--drive", drive.string(), "--frame-trace", trace.string()}));
      if (!child.WaitForExit(90, status)) return state.SkipWithError("the drive did not end");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the drive failed");
    stats = DragFrames(trace);
    if (stats.frames == 0) return state.SkipWithError("no frame took in a drag");
    state.SetIterationTime(stats.p50 / 1000);
  }
  state.counters["p50_ms"] = stats.p50;
  state.counters["p95_ms"] = stats.p95;
  state.counters["max_ms"] = stats.max;
  state.counters["frames"] = static_cast<double>(stats.frames);
}

void IdleHomeHeadless(benchmark::State& state) { Idle(state, false, true); }
void IdleFloorHeadless(benchmark::State& state) { Idle(state, true, true); }
void IdleHomeWindow(benchmark::State& state) { Idle(state, false, false); }
void IdleFloorWindow(benchmark::State& state) { Idle(state, true, false); }
void FeedScrollFrames(benchmark::State& state) { Frames(state, FEED_SCROLL); }
void SpinFrames(benchmark::State& state) { Frames(state, SPIN); }

}  // namespace

BENCHMARK(IdleHomeHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleFloorHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleHomeWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleFloorWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FeedScrollFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SpinFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU over the idle time against the floor's: at most 1.5 (and, from the counters, under 2 % of
// a core). Frame times have no target on a shared machine: they are printed as counters.
int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(
      argc, argv,
      {{"IdleHomeHeadless/iterations:1/manual_time", "IdleFloorHeadless/iterations:1/manual_time", 1.5},
       {"IdleHomeWindow/iterations:1/manual_time", "IdleFloorWindow/iterations:1/manual_time", 1.5}},
      3);
}
