#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "platform/scene3d/PanoramaProjection.h"

using namespace varko;

namespace {

// A 2048x1024 panorama of coloured cells, as the interior pictures are laid out.
const std::vector<uint8_t>& Panorama() {
  static const std::vector<uint8_t> pixels = [] {
    std::vector<uint8_t> p(2048 * 1024 * 4);
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 2048; ++x) {
        uint8_t* q = p.data() + (static_cast<size_t>(y) * 2048 + x) * 4;
        q[0] = static_cast<uint8_t>(x / 64 * 8);
        q[1] = static_cast<uint8_t>(y / 64 * 16);
        q[2] = static_cast<uint8_t>((x ^ y) & 255);
        q[3] = 255;
      }
    return p;
  }();
  return pixels;
}

PanoramaSource Source() { return {Panorama().data(), 2048, 1024}; }

// One reprojected frame; the view turns a little every frame, as it does while the user drags.
void BM_Reproject(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1)), threads = static_cast<int>(state.range(2));
  std::vector<uint8_t> out;
  float yaw = 0;
  for (auto _ : state) {
    yaw += 0.1f;
    ReprojectPanorama(Source(), {Quaternion::Euler(-10, yaw, 0), 60, w, h}, out, threads);
    benchmark::DoNotOptimize(out.data());
  }
}

// The baseline: a plain bilinear copy of the same number of pixels from the same panorama.
void BM_BilinearCopy(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<uint8_t> out;
  for (auto _ : state) {
    BilinearResize(Source(), w, h, out);
    benchmark::DoNotOptimize(out.data());
  }
}

void Sizes(benchmark::internal::Benchmark* b, bool withThreads) {
  for (auto [w, h] : {std::pair{450, 253}, std::pair{800, 450}})
    for (int t : withThreads ? std::vector<int>{1, 4} : std::vector<int>{1}) b->Args({w, h, t});
  b->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_Reproject)->Apply([](auto* b) { Sizes(b, true); });
BENCHMARK(BM_BilinearCopy)->Apply([](auto* b) { Sizes(b, false); });

int main(int argc, char** argv) {
  std::vector<varko::bench::RatioReporter::Pair> pairs;
  for (const char* size : {"450/253", "800/450"})
    for (const char* t : {"1", "4"})
      pairs.push_back({std::string("BM_Reproject/") + size + "/" + t,
                       std::string("BM_BilinearCopy/") + size + "/1", 3.0});
  return varko::bench::RunWithRatios(argc, argv, pairs);
}
