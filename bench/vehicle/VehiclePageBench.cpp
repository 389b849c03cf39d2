#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/HttpClient.h"
#include "platform/render/UiRenderer.h"
#include "tests/support/AppHarness.h"
#include "vehicle/page/BuyerVehicleView.h"
#include "vehicle/viewers/Vehicle360Control.h"

// The vehicle page opened as a list cell opens it, until its first complete frame with every
// piece of data (record, item lists, inspection, main picture) drawn, against the simulator in
// this process. Its CPU time on the program's thread (the waits for the network sleep and are
// not counted) is compared with one redraw of the finished page in the same run; warm opens
// (vehicles seen before) against the target, cold ones (first visits) reported apart.
namespace {

struct Setup {
  Setup() {
    varko::test::AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<varko::test::AppHarness>(o);
    harness->device().SetSystemLanguage("pt_BR.UTF-8");
    if (!harness->sim() || !harness->Start("Main")) return;
    renderer = &varko::UiRenderer::OfOrInstall(
        harness->runtime(), varko::RenderOptions{std::string(VARKO_SOURCE_DIR) + "/assets/sprites", false, varko::Color::Black()});
    started = Pump([&] { return harness->Screen() == "Home" && !harness->navigator()->IsLoading(); });
  }
  bool Pump(const std::function<bool()>& done) {
    return harness->RunUntil([&] {
      if (done()) return true;
      // A frame when something arrived (or a frame's time passed), as the program's loop does
      // while it only waits.
      harness->http().WaitForActivity(16);
      return false;
    }, 1.0 / 60);
  }
  varko::BuyerVehicleView* page() const {
    return harness->navigator()->GetInterface<varko::BuyerVehicleView>("BuyerVehicle");
  }
  bool Complete() const {
    varko::BuyerVehicleView* p = page();
    if (!p || !p->ready() || harness->navigator()->IsLoading() || harness->http().InFlight() != 0) return false;
    auto* gallery = harness->Find("Canvas/BuyerVehicle/ScrollView/Viewport/Content/Container/TopGallery");
    auto* control = gallery ? gallery->GetComponent<varko::Vehicle360Control>() : nullptr;
    return control && control->hasPicture();
  }
  // Opens one vehicle from the home screen and runs until it is complete, then draws it.
  bool Open(int vehicleId) {
    const auto firstFrame = harness->runtime().time().frameCount();
    auto* contract = harness->app()->Get<varko::VehiclePageContract>();
    if (!contract) return false;
    contract->SetVehicle({vehicleId, "Home", -1, false});
    harness->navigator()->SetInterface("BuyerVehicle", false, true);
    if (!Pump([&] { return Complete(); })) return false;
    renderer->Render();
    frames = harness->runtime().time().frameCount() - firstFrame;
    return true;
  }
  void Close() {
    harness->navigator()->SetInterface("Home");
    harness->Frame();
  }

  std::unique_ptr<varko::test::AppHarness> harness;
  varko::UiRenderer* renderer = nullptr;
  bool started = false;
  long long frames = 0;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

// Opens vehicles in turn from `first` on, `count` of them (1006 is not listed).
void Open(benchmark::State& state, int first, int count) {
  Setup& setup = Shared();
  if (!setup.started) {
    state.SkipWithError("the application or the simulator did not start");
    return;
  }
  int next = 0;
  for (auto _ : state) {
    int id = first + (next++ % count);
    if (id == 1006) id = first + (next++ % count);
    if (!setup.Open(id)) {
      state.SkipWithError("the page did not complete");
      return;
    }
    state.PauseTiming();
    state.counters["frames"] = static_cast<double>(setup.frames);
    setup.Close();
    state.ResumeTiming();
  }
}

// A warm open: four vehicles in turn, each opened before the timing starts, so that their
// record and pictures are already on the device, as on a second visit.
void OpenVehiclePage(benchmark::State& state) {
  static bool visited = false;
  if (!visited && Shared().started) {
    for (int id = 1002; id <= 1005; ++id) {
      if (!Shared().Open(id)) break;
      Shared().Close();
    }
    visited = true;
  }
  Open(state, 1002, 4);
}

// A cold open, reported apart: every opening a vehicle not opened before in this run.
void OpenVehiclePageCold(benchmark::State& state) {
  static int next = 1010;
  const int first = next;
  next += 10;
  Open(state, first, 10);
}

void RedrawFinishedPage(benchmark::State& state) {
  Setup& setup = Shared();
  if (!setup.started || !setup.Open(1005)) {
    state.SkipWithError("the page did not complete");
    return;
  }
  for (auto _ : state) {
    // A redraw of the whole page, not the nothing that an unchanged screen costs.
    setup.renderer->Invalidate();
    setup.renderer->Render();
  }
  setup.Close();
}

}  // namespace

BENCHMARK(RedrawFinishedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenVehiclePage)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenVehiclePageCold)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"OpenVehiclePage", "RedrawFinishedPage", 3.0, 0, true},
                                                  {"OpenVehiclePageCold/iterations:10", "RedrawFinishedPage", 0, 0, true}});
}
