#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace varko::bench {

// Console output plus, at the end, the ratio of each measured benchmark to its baseline from
// the same run: performance figures are ratios, never absolute times. With repetitions
// (--benchmark_repetitions) each side of a ratio is the median of its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Each pair is {measured, baseline}; the target is printed beside the ratio when given.
  struct Pair {
    std::string measured, baseline;
    double target = 0;
  };
  explicit RatioReporter(std::vector<Pair> pairs) : _pairs(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // In seconds, whatever time unit each benchmark reports in; keyed by the name without its
    // "repeats:N" part, so that every repetition of a benchmark lands in one list (the median
    // aggregate, when reported, joins its repetitions and leaves their median unchanged).
    // With --benchmark_report_aggregates_only only the "median" aggregate comes here.
    for (const auto& r : runs) {
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred) continue;
      auto name = r.run_name;
      name.repetitions.clear();
      _times[name.str()].push_back(r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit));
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& p : _pairs) {
      auto m = _times.find(p.measured), b = _times.find(p.baseline);
      if (m == _times.end() || b == _times.end()) continue;
      double base = Median(b->second);
      if (base <= 0) continue;
      double ratio = Median(m->second) / base;
      if (p.target > 0)
        std::printf("ratio %s / %s = %.3f (target at most %.2f)\n", p.measured.c_str(), p.baseline.c_str(), ratio, p.target);
      else
        std::printf("ratio %s / %s = %.3f\n", p.measured.c_str(), p.baseline.c_str(), ratio);
    }
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  std::vector<Pair> _pairs;
  std::map<std::string, std::vector<double>> _times;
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
