#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "core/app/AppManager.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/ui/ViewBase.h"
#include "platform/net/HttpClient.h"
#include "tests/support/AppHarness.h"

// 18 files of 1 MB from the simulator's media host, fetched through the application's download
// queue (at most 9 at a time, one started per frame) and by libcurl's multi interface in this
// process with 9 parallel transfers, each file saved the same way (flushed to disk, renamed into
// place); the ratio of the two is the cost of the queue.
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
    for (CURL* easy : idleEasy) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
    harness.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Url(int i) const { return harness->sim()->Url("media.localhost", "/bench/" + FileName(i)); }

  fs::path dir;
  std::unique_ptr<varko::test::AppHarness> harness;
  bool started = false;
  // The baseline's multi handle and idle easy handles, kept from one repetition to the next as
  // the application keeps its client: both sides run on warm connections.
  CURLM* multi = nullptr;
  std::vector<CURL*> idleEasy;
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

// One file as libcurl receives it: written to a temporary file beside the target as the bytes
// come, flushed to disk and renamed into place when the transfer ends, as the queue saves.
struct FileTransfer {
  fs::path target, temp;
  int fd = -1;
  CURL* easy = nullptr;
  bool failed = false;
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<FileTransfer*>(self);
    size_t left = size * count;
    while (left > 0) {
      const ssize_t n = ::write(t->fd, data, left);
      if (n <= 0) return 0;
      data += n;
      left -= static_cast<size_t>(n);
    }
    return size * count;
  }
  bool Finish(bool ok) {
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, target, ec);
    else fs::remove(temp, ec);
    return ok && !ec;
  }
};

// The same 18 files through libcurl's multi interface in this process, at most 9 at a time on
// one connection cache, each saved as above; the multi handle (with its connections) and the easy
// handles are kept and reused, as the application's client keeps its own, with libcurl's default
// connection ages on both sides.
void LibcurlParallel(benchmark::State& state) {
  Setup& setup = Shared();
  if (!setup.started) {
    state.SkipWithError("the application or the simulator did not start");
    return;
  }
  const fs::path out = setup.dir / "curl";
  fs::create_directories(out);
  const std::string ca = setup.harness->sim()->CaPath().string();
  const std::string resolve = "media.localhost:" + std::to_string(setup.harness->sim()->Port()) + ":127.0.0.1";
  curl_slist* resolves = curl_slist_append(nullptr, resolve.c_str());
  if (setup.multi == nullptr) {
    setup.multi = curl_multi_init();
    curl_multi_setopt(setup.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 9L);
  }
  CURLM* multi = setup.multi;
  std::vector<CURL*>& idle = setup.idleEasy;
  for (auto _ : state) {
    std::vector<FileTransfer> files(FILES);
    int next = 0, running = 0, done = 0, failed = 0;
    const auto start = [&](FileTransfer& t, int i) {
      t.target = out / FileName(i);
      t.temp = out / ("." + FileName(i) + ".part");
      t.fd = ::open(t.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (idle.empty()) {
        t.easy = curl_easy_init();
      } else {
        t.easy = idle.back();
        idle.pop_back();
        curl_easy_reset(t.easy);
      }
      curl_easy_setopt(t.easy, CURLOPT_URL, setup.Url(i).c_str());
      curl_easy_setopt(t.easy, CURLOPT_CAINFO, ca.c_str());
      curl_easy_setopt(t.easy, CURLOPT_RESOLVE, resolves);
      curl_easy_setopt(t.easy, CURLOPT_FAILONERROR, 1L);
      curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &FileTransfer::Write);
      curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
      curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
      curl_multi_add_handle(multi, t.easy);
    };
    for (; next < FILES && next < 9; ++next) start(files[static_cast<size_t>(next)], next);
    while (done < FILES) {
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        FileTransfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t->Finish(message->data.result == CURLE_OK)) ++failed;
        curl_multi_remove_handle(multi, t->easy);
        idle.push_back(t->easy);
        ++done;
        if (next < FILES) {
          start(files[static_cast<size_t>(next)], next);
          ++next;
        }
      }
      if (done < FILES) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    if (failed != 0) {
      state.SkipWithError("a libcurl download failed");
      break;
    }
  }
  curl_slist_free_all(resolves);
  state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_BYTES));
}

}  // namespace

// The same count on both sides: four rounds of the 18 files in every repetition.
BENCHMARK(LibcurlParallel)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(DownloadQueue)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"DownloadQueue/iterations:4/real_time", "LibcurlParallel/iterations:4/real_time", 1.05, 1.0}});
}
