#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/net/Database.h"
#include "core/ui/InterfaceManager.h"
#include "home/HomeView.h"
#include "home/lists/VehicleCell.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/RecyclingListView.h"
#include "tests/support/AppHarness.h"

using namespace varko;

// The real home screen against the simulator, its feed holding 200 vehicles (each with its own
// thumbnail on the image host), drawn headless. A frame that scrolls the feed one step (input,
// tasks, layout, the draw list, the cells refilled with their thumbnails, then drawing) is set
// against drawing the same frame's draw list with cairo alone.
namespace {

constexpr int VEHICLES = 200;

struct Feed {
  std::unique_ptr<test::AppHarness> harness;
  HomeView* home = nullptr;
  RecyclingListView* list = nullptr;
  UiRenderer* renderer = nullptr;
  float position = 0;

  Feed() {
    test::AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<test::AppHarness>(o);
    if (!harness->Start("Main")) return;
    Settle([&] { return harness->Screen() == "Home"; });
    home = harness->Find("Canvas/Home")->GetComponent<HomeView>();
    Settle([&] { return !harness->navigator()->IsLoading() && !home->loading(); });
    renderer = &UiRenderer::Install(harness->runtime(), RenderOptions{});
    // 200 vehicles: the sample records, each given its own id (and so its own picture).
    auto sample = home->offerVehicleList->results;
    home->offerVehicleList->results.clear();
    for (int i = 0; i < VEHICLES && !sample.empty(); ++i) {
      auto v = sample[static_cast<size_t>(i) % sample.size()];
      v.id = 3001 + i;
      v.galeria = {std::to_string(v.id) + "_01.jpg"};
      home->offerVehicleList->results.push_back(v);
    }
    list = home->offerVehiclesScroll();
    list->SetTotalCount(VEHICLES);
    list->RefillCells(0);
    // Every thumbnail downloaded once, so scrolling reads them from the cache.
    for (int i = 0; i <= 40; ++i) {
      list->SetNormalizedPosition(static_cast<float>(i) / 40);
      harness->Frame();
      Settle([&] { return AllLoaded(); });
    }
    list->SetNormalizedPosition(0);
  }
  template <class F>
  void Settle(F done) {
    harness->RunUntil([&] {
      if (done()) return true;
      harness->http().WaitForActivity(5);
      return false;
    }, 0.05);
  }
  bool AllLoaded() const {
    for (auto& [i, h] : list->liveCells())
      if (Object* o = h.Get(); o && o->GetComponent<VehicleCell>()->isLoading()) return false;
    return true;
  }
  // One scroll step of a fifth of a cell, back to the top after the last entry.
  void Step() {
    position += 1.0f / (VEHICLES * 5.0f);
    if (position > 1) position = 0;
    list->SetNormalizedPosition(position);
  }
  static Feed& Shared() {
    static Feed feed;
    return feed;
  }
};

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BM_ScrollFrame(benchmark::State& state) {
  Feed& f = Feed::Shared();
  if (!f.renderer) return state.SkipWithError("the home screen did not open");
  for (auto _ : state) {
    f.Step();
    f.harness->runtime().RunFrame();
    f.renderer->Render();
  }
  state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
}

void BM_DrawListWithCairo(benchmark::State& state) {
  Feed& f = Feed::Shared();
  if (!f.renderer) return state.SkipWithError("the home screen did not open");
  f.Step();
  f.harness->runtime().RunFrame();
  for (auto _ : state) f.renderer->Render();
}

}  // namespace

BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DrawListWithCairo)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"BM_ScrollFrame", "BM_DrawListWithCairo", 1.3}});
}
