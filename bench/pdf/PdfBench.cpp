#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "platform/device/Device.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/render/UiRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/PdfSample.h"

using namespace varko;

namespace {

// A phone-sized screen whose whole canvas is a PDF viewer.
struct Screen {
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime runtime{clock, device, "."};
  UiRenderer& renderer = UiRenderer::Install(runtime, RenderOptions{"", false, Color::Black()});
  PdfViewer* viewer = nullptr;
  Screen() {
    RegisterUiComponents(runtime.registry());
    RegisterPdfComponents(runtime.registry());
    Scene& s = runtime.CreateEmptyScene("Bench", 0);
    s.CreateRoot("Canvas")->AddComponent<Canvas>();
    Object* o = runtime.Instantiate(
        nlohmann::json::parse(R"({"name":"Terms","rect":{"stretch":true},"components":[{"type":"PdfViewer"}]})"),
        s.FindRoot("Canvas"));
    viewer = o->GetComponent<PdfViewer>();
    runtime.RunFrame();
  }
  void DrawnFrame() {
    clock->Advance(1.0 / 60);
    runtime.RunFrame();
    renderer.Render();
  }
};

const std::vector<uint8_t>& TwentyPages() {
  static const std::vector<uint8_t> pdf = test::MakePdf(20);
  return pdf;
}

// From the document's bytes to a drawn frame showing its first page.
void BM_PdfFirstPageFromBytes(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.viewer->LoadFromBytes(TwentyPages());
    screen.DrawnFrame();
    if (!screen.viewer->PageImage(0)) state.SkipWithError("first page not drawn");
  }
}

// The baseline: a full redraw of the same screen with the document already shown (not the
// nothing that an unchanged screen costs).
void BM_PdfFrameAlreadyShown(benchmark::State& state) {
  Screen screen;
  screen.viewer->LoadFromBytes(TwentyPages());
  screen.DrawnFrame();
  for (auto _ : state) {
    screen.renderer.Invalidate();
    screen.DrawnFrame();
  }
}

}  // namespace

BENCHMARK(BM_PdfFirstPageFromBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfFrameAlreadyShown)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"BM_PdfFirstPageFromBytes", "BM_PdfFrameAlreadyShown"}});
}
