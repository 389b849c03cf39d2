#define ZX_USE_UTF8 1
#include <benchmark/benchmark.h>

#include <ZXing/ReadBarcode.h>

#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "platform/camera/SimulatedCamera.h"
#include "platform/qr/QrCodec.h"

using namespace varko;

namespace {

// A 1280x720 preview frame of a phone screen holding a client's pairing QR.
const PixelImage& Frame() {
  static const PixelImage frame = [] {
    PixelImage code = qr::QrCodec::Encode("varko_register-Zx81Qp0Lm2Nb3Vc4Tr5Y", 360);
    return camera::SimulatedCamera::Letterbox(camera::SimulatedCamera::Letterbox(code, 1600, 1200), 1280, 720);
  }();
  return frame;
}

// The reader's decode of one frame.
void BM_ReaderDecode(benchmark::State& state) {
  for (auto _ : state) {
    auto codes = qr::QrCodec::Decode(Frame());
    if (codes.size() != 1) state.SkipWithError("no code");
    benchmark::DoNotOptimize(codes.data());
  }
}

// The baseline: zxing-cpp's own ReadBarcode on the same frame with the same hints.
void BM_ZxingReadBarcode(benchmark::State& state) {
  const PixelImage& f = Frame();
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  for (auto _ : state) {
    auto results = ZXing::ReadBarcodes(ZXing::ImageView(f.rgba.data(), f.width, f.height, ZXing::ImageFormat::RGBX), hints);
    if (results.size() != 1) state.SkipWithError("no code");
    benchmark::DoNotOptimize(results.data());
  }
}

}  // namespace

BENCHMARK(BM_ReaderDecode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ZxingReadBarcode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"BM_ReaderDecode", "BM_ZxingReadBarcode", 1.2}});
}
