#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace varko::bench {

// The median of some values (the mean of the middle two for an even count); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Console output plus, at the end, the ratio of each measured benchmark to its baseline from
// the same run: performance figures are ratios, never absolute times. Each side of a ratio is
// the median of that benchmark's repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Each pair is {measured, baseline}; the target (at most `target`, at least `atLeast`) is
  // printed beside the ratio when given. `cpu` compares the CPU time of the benchmark's thread
  // instead of the wall time.
  struct Pair {
    std::string measured, baseline;
    double target = 0;
    double atLeast = 0;
    bool cpu = false;
  };
  explicit RatioReporter(std::vector<Pair> pairs) : _pairs(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // In seconds, whatever time unit each benchmark reports in; one entry per repetition, keyed
    // by the name without its "repeats:N" part so that every repetition lands in one list. With
    // --benchmark_report_aggregates_only only the "median" aggregate comes here.
    for (const auto& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred) continue;
      auto name = r.run_name;
      name.repetitions.clear();
      const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
      // The "median" aggregate stands in only when the repetitions themselves are not reported.
      auto& times = median ? _medianTimes : _times;
      auto& cpuTimes = median ? _medianCpuTimes : _cpuTimes;
      times[name.str()].push_back(r.GetAdjustedRealTime() / unit);
      cpuTimes[name.str()].push_back(r.GetAdjustedCPUTime() / unit);
      // The median aggregate stands for all the repetitions it was made of.
      if (median) _aggregated[name.str()] = static_cast<std::size_t>(r.repetitions);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (auto* sets : {&_times, &_cpuTimes}) {
      const auto& medians = sets == &_times ? _medianTimes : _medianCpuTimes;
      for (const auto& [name, values] : medians) sets->try_emplace(name, values);
    }
    for (const auto& p : _pairs) {
      const auto& times = p.cpu ? _cpuTimes : _times;
      auto m = times.find(p.measured), b = times.find(p.baseline);
      if (m == times.end() || b == times.end()) {
        std::printf("ratio %s / %s: not measured\n", p.measured.c_str(), p.baseline.c_str());
        continue;
      }
      const double baseline = Median(b->second);
      if (baseline <= 0) continue;
      const double ratio = Median(m->second) / baseline;
      const auto count = [&](const auto& entry) {
        auto a = _aggregated.find(entry->first);
        return a != _aggregated.end() && entry->second.size() == 1 ? a->second : entry->second.size();
      };
      std::string target;
      if (p.atLeast > 0 && p.target > 0) target = "target " + Format(p.atLeast) + " to " + Format(p.target);
      else if (p.target > 0) target = "target at most " + Format(p.target);
      else if (p.atLeast > 0) target = "target at least " + Format(p.atLeast);
      const bool met = (p.target <= 0 || ratio <= p.target) && (p.atLeast <= 0 || ratio >= p.atLeast);
      std::printf("%s %s / %s = %.3f (median of %zu and %zu repetitions%s%s%s)\n", p.cpu ? "cpu ratio" : "ratio", p.measured.c_str(),
                  p.baseline.c_str(), ratio, count(m), count(b), target.empty() ? "" : "; ",
                  target.c_str(), target.empty() ? "" : (met ? ": met" : ": MISSED"));
    }
  }

 private:
  static std::string Format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  std::vector<Pair> _pairs;
  std::map<std::string, std::vector<double>> _times, _cpuTimes, _medianTimes, _medianCpuTimes;
  // The repetitions behind each benchmark known only by its median aggregate.
  std::map<std::string, std::size_t> _aggregated;
};

// A main() body: runs the registered benchmarks and prints the ratios. Unless the command line
// says otherwise, every benchmark runs `repetitions` times, the repetitions of all benchmarks
// interleaved in random order so that a slow spell of the machine does not fall on one side.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs, int repetitions = 5) {
  std::vector<char*> args(argv, argv + argc);
  std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  const auto given = [&](const char* flag) {
    return std::any_of(args.begin(), args.end(), [&](const char* a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
  };
  if (!given("--benchmark_repetitions")) args.push_back(repeat.data());
  if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace varko::bench
