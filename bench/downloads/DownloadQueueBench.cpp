#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/support/RatioReporter.h"
#include "core/app/AppManager.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/ui/ViewBase.h"
#include "platform/net/HttpClient.h"
#include "tests/support/AppHarness.h"

// 18 files of 1 MB from the simulator's media host, fetched through the application's download
// queue (at most 9 at a time, one started per frame) and by the curl program with 9 parallel
// transfers; the ratio of the two is the cost of the queue.
namespace {

namespace fs = std::filesystem;

constexpr int FILES = 18;
constexpr int FILE_BYTES = 1024 * 1024;

std::string FileName(int i) { return "file_" + std::to_string(i) + ".bin"; }

struct Setup {
  Setup() {
    std::string pattern = (fs::temp_directory_path() / "varko-bench-downloads-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir = pattern;
    fs::create_directories(dir / "media" / "bench");
    std::mt19937 random(7);
    for (int i = 0; i < FILES; ++i) {
      std::string bytes(FILE_BYTES, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      std::ofstream(dir / "media" / "bench" / FileName(i), std::ios::binary) << bytes;
    }
    varko::test::AppHarness::Options o;
    o.scenesDir = fs::path(VARKO_TEST_DATA) / "scenes";
    o.startSimulator = true;
    o.simMediaDir = dir / "media";
    harness = std::make_unique<varko::test::AppHarness>(o);
    harness->registry().Register<varko::ViewBase>("RecordingView");
    started = harness->sim() != nullptr && harness->Start("NavMain");
  }
  ~Setup() {
    harness.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Url(int i) const { return harness->sim()->Url("media.localhost", "/bench/" + FileName(i)); }

  fs::path dir;
  std::unique_ptr<varko::test::AppHarness> harness;
  bool started = false;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void DownloadQueue(benchmark::State& state) {
  Setup& setup = Shared();
  if (!setup.started) {
    state.SkipWithError("the application or the simulator did not start");
    return;
  }
  varko::DownloadManager* queue = varko::AppManager::GetInstance(setup.harness->runtime())->GetDownloadManager();
  const std::string folder = (setup.harness->persistentRoot() / "bench").string() + "/";
  for (auto _ : state) {
    int ended = 0, failed = 0;
    for (int i = 0; i < FILES; ++i) {
      varko::DownloadAndSave file(setup.Url(i), folder, FILE_BYTES, FileName(i));
      queue->Add(queue->Tasks().DownloadFile(file), "", [&](varko::DownloadOutcome o) {
        ++ended;
        failed += o == varko::DownloadOutcome::Done ? 0 : 1;
      });
    }
    setup.harness->RunUntil([&] {
      if (ended == FILES) return true;
      setup.harness->http().WaitForActivity(2);
      return false;
    });
    if (ended != FILES || failed != 0) {
      state.SkipWithError("a download did not complete");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_BYTES));
}

void CurlParallel(benchmark::State& state) {
  Setup& setup = Shared();
  if (!setup.started) {
    state.SkipWithError("the application or the simulator did not start");
    return;
  }
  const fs::path out = setup.dir / "curl";
  fs::create_directories(out);
  const std::string port = std::to_string(setup.harness->sim()->Port());
  std::string command = "curl --silent --no-progress-meter --fail --parallel --parallel-max 9 --cacert '" +
                        setup.harness->sim()->CaPath().string() + "' --resolve media.localhost:" + port +
                        ":127.0.0.1";
  for (int i = 0; i < FILES; ++i) command += " -o '" + (out / FileName(i)).string() + "' '" + setup.Url(i) + "'";
  command += " 2>/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_BYTES));
}

}  // namespace

BENCHMARK(CurlParallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DownloadQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"DownloadQueue/real_time", "CurlParallel/real_time", 1.2}});
}
