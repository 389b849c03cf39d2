#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/net/Database.h"
#include "core/ui/InterfaceManager.h"
#include "home/HomeView.h"
#include "home/lists/VehicleCell.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/RecyclingListView.h"
#include "tests/support/AppHarness.h"

using namespace varko;

// The real home screen against the simulator, its feed holding 200 vehicles (each with its own
// thumbnail on the image host), drawn headless. A frame that scrolls the feed one step (input,
// tasks, layout, the draw list, the cells refilled with their thumbnails, then drawing the part of
// the screen that changed) is set against a cairo recording of such a frame replayed by plain
// cairo.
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

// The baseline: one scroll frame's drawing recorded by cairo, then replayed by plain cairo onto
// a surface of the screen's size: the drawing operations alone, without anything of the app.
void BM_CairoReplay(benchmark::State& state) {
  Feed& f = Feed::Shared();
  if (!f.renderer) return state.SkipWithError("the home screen did not open");
  f.Step();
  f.harness->runtime().RunFrame();
  const int w = f.renderer->width() > 0 ? f.renderer->width() : 450, h = f.renderer->height() > 0 ? f.renderer->height() : 800;
  cairo_rectangle_t extents{0, 0, static_cast<double>(w), static_cast<double>(h)};
  CairoSurface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  {
    CairoContext cr(cairo_create(recording.get()));
    f.renderer->DrawFrameTo(cr.get());
  }
  CairoSurface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  for (auto _ : state) {
    CairoContext cr(cairo_create(target.get()));
    cairo_set_source_surface(cr.get(), recording.get(), 0, 0);
    cairo_paint(cr.get());
    cairo_surface_flush(target.get());
  }
}

}  // namespace

BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CairoReplay)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"BM_ScrollFrame", "BM_CairoReplay", 1.3}});
}
