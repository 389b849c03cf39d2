#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/screens/TermsConditionsView.h"
#include "bench/support/RatioReporter.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/HttpClient.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/render/UiRenderer.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PdfSample.h"

// The terms screen of the real program (scene "Main", the simulator in this process): the first
// page of a 20-page document, from its bytes to a drawn frame of the whole screen, compared with
// a full redraw of the same screen with the document already shown, in the same run.
namespace {

struct Setup {
  Setup() {
    varko::test::AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<varko::test::AppHarness>(o);
    if (!harness->sim() || !harness->Start("Main")) return;
    renderer = &varko::UiRenderer::OfOrInstall(
        harness->runtime(), varko::RenderOptions{std::string(VARKO_SOURCE_DIR) + "/assets/sprites",
                                                 false, varko::Color::Black()});
    auto* nav = harness->navigator();
    if (!Pump([&] { return harness->Screen() == "Home" && !nav->IsLoading(); })) return;
    // The screen as the sign-up form opens it, with the server's terms shown.
    nav->SetInterface("TermsConditions", false, true);
    auto* view = nav->GetInterface<varko::TermsConditionsView>("TermsConditions");
    viewer = view ? view->viewer() : nullptr;
    started = viewer && Pump([&] { return viewer->isLoaded() && !nav->IsLoading(); });
  }
  bool Pump(const std::function<bool()>& done) {
    return harness->RunUntil(
        [&] {
          if (done()) return true;
          harness->http().WaitForActivity(16);
          return false;
        },
        1.0 / 60);
  }
  void DrawnFrame() {
    harness->Frame();
    renderer->Render();
  }

  std::unique_ptr<varko::test::AppHarness> harness;
  varko::UiRenderer* renderer = nullptr;
  varko::PdfViewer* viewer = nullptr;
  bool started = false;
};

// The shared set-up, or nothing (the benchmark skipped) when it did not start.
Setup* Shared(benchmark::State& state) {
  static Setup setup;
  if (setup.started) return &setup;
  state.SkipWithError("the application, the simulator or the terms did not start");
  return nullptr;
}

const std::vector<uint8_t>& TwentyPages() {
  static const std::vector<uint8_t> pdf = varko::test::MakePdf(20);
  return pdf;
}

void TermsFirstPageFromBytes(benchmark::State& state) {
  Setup* setup = Shared(state);
  if (!setup) return;
  for (auto _ : state) {
    setup->viewer->LoadFromBytes(TwentyPages());
    setup->DrawnFrame();
    if (!setup->viewer->PageImage(0) || setup->viewer->pageCount() != 20) {
      state.SkipWithError("the first page was not drawn");
      return;
    }
  }
}

void TermsRedrawShown(benchmark::State& state) {
  Setup* setup = Shared(state);
  if (!setup) return;
  setup->viewer->LoadFromBytes(TwentyPages());
  setup->DrawnFrame();
  // A full redraw of the screen, not the nothing that an unchanged screen costs.
  for (auto _ : state) {
    setup->renderer->Invalidate();
    setup->DrawnFrame();
  }
}

}  // namespace

BENCHMARK(TermsRedrawShown)->Unit(benchmark::kMillisecond);
BENCHMARK(TermsFirstPageFromBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"TermsFirstPageFromBytes", "TermsRedrawShown"}});
}
