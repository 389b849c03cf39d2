#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace varko::bench {

// Console output plus, at the end, the ratio of each measured benchmark to its baseline from
// the same run: performance figures are ratios, never absolute times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Each pair is {measured, baseline}; the target is printed beside the ratio when given.
  struct Pair {
    std::string measured, baseline;
    double target = 0;
  };
  explicit RatioReporter(std::vector<Pair> pairs) : _pairs(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // In seconds, whatever time unit each benchmark reports in.
    for (const auto& r : runs)
      _times[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& p : _pairs) {
      auto m = _times.find(p.measured), b = _times.find(p.baseline);
      if (m == _times.end() || b == _times.end() || b->second <= 0) continue;
      double ratio = m->second / b->second;
      if (p.target > 0)
        std::printf("ratio %s / %s = %.3f (target at most %.2f)\n", p.measured.c_str(), p.baseline.c_str(), ratio, p.target);
      else
        std::printf("ratio %s / %s = %.3f\n", p.measured.c_str(), p.baseline.c_str(), ratio);
    }
  }

 private:
  std::vector<Pair> _pairs;
  std::map<std::string, double> _times;
};

// A main() body: runs the registered benchmarks and prints the ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace varko::bench
