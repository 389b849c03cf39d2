#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/RatioReporter.h"
#include "core/app/AppManager.h"
#include "core/net/AwsUploadManager.h"
#include "main/AppHost.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/runtime/Dispatcher.h"
#include "platform/runtime/Runtime.h"
#include "registration/VehicleRegisterManager.h"
#include "tools/operator-sim/OperatorSim.h"

// 30 pictures of 3 MB through the registration's upload queue of the real app to the simulator's
// object store, against libcurl's own CURLOPT_AWS_SIGV4 uploads of the same files one at a time in
// this process. The queue also reports how far the app's resident memory rose over its idle
// level while the queue ran.
using namespace varko;

namespace {

constexpr int PICTURES = 30;
constexpr size_t PICTURE_BYTES = 3 * 1024 * 1024;
using Clock = std::chrono::steady_clock;

// The resident set of this process, in bytes.
long ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * 4096;
}

// The simulator runs in a child process forked before anything else starts, so the resident
// memory measured here is the app's alone (the store keeps every object it receives).
struct SimProcess {
  pid_t pid = -1;
  int port = 0;
  int stop = -1;  // closing it ends the child
  std::filesystem::path caPath;

  bool Start(const std::filesystem::path& root) {
    caPath = root / "sim" / "ca.pem";
    int ready[2], hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) return false;
    pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      operator_sim::SimConfig sc;
      sc.caPath = caPath;
      operator_sim::OperatorSim sim(sc);
      std::string error;
      int served = sim.Start(&error) ? sim.Port() : 0;
      if (served == 0) std::fprintf(stderr, "simulator did not start: %s\n", error.c_str());
      if (::write(ready[1], &served, sizeof served) != sizeof served) served = 0;
      char byte = 0;
      while (served != 0 && ::read(hold[0], &byte, 1) > 0) {
      }
      sim.Stop();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    stop = hold[1];
    const bool got = ::read(ready[0], &port, sizeof port) == sizeof port && port != 0;
    ::close(ready[0]);
    return got;
  }
  ~SimProcess() {
    if (stop >= 0) ::close(stop);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
  }
};

std::filesystem::path BenchRoot() {
  static const std::filesystem::path root = [] {
    std::random_device seed;
    return std::filesystem::temp_directory_path() / ("varko-bench-queue-" + std::to_string(seed()));
  }();
  return root;
}

SimProcess& Sim() {
  static SimProcess sim;
  return sim;
}

// Wakes the frame loop when the dispatcher receives work from a worker thread.
struct WakeSignal {
  std::mutex mutex;
  std::condition_variable cv;
  bool woken = false;
  void Wake() {
    std::lock_guard lock(mutex);
    woken = true;
    cv.notify_one();
  }
  void Wait(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, most, [this] { return woken; });
    woken = false;
  }
};

struct Environment {
  std::filesystem::path root;
  WakeSignal wake;
  SimulatedDevice device;
  std::unique_ptr<AppHost> host;
  VehicleRegisterManager* manager = nullptr;
  Config config;
  std::vector<std::string> pictures;
  bool ready = false;
  long peakGrowth = 0;

  Environment() {
    root = BenchRoot();
    if (Sim().port == 0) return;
    if (auto c = Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json")) config = *c;
    config.SetSimPort(Sim().port);
    config.Set("tls.caFile", Sim().caPath.string());
    AppHostSettings s;
    s.scenesDir = std::filesystem::path(VARKO_SOURCE_DIR) / "tests" / "data" / "scenes";
    s.persistentRoot = root / "persistent";
    s.temporaryRoot = root / "cache";
    s.config = config;
    host = std::make_unique<AppHost>(s, device);
    if (!host->Start("NavMain")) return;
    host->runtime().dispatcher().SetWakeHandler([this] { wake.Wake(); });
    for (int i = 0; i < 30; ++i) host->runtime().RunFrame();
    AppManager* app = AppManager::GetInstance(host->runtime());
    manager = app ? app->Manager<VehicleRegisterManager>() : nullptr;
    if (!manager) return;
    manager->Init();
    std::string body(PICTURE_BYTES, '\0');
    std::mt19937 random(7);
    for (char& c : body) c = static_cast<char>(random());
    std::filesystem::create_directories(root / "originals");
    for (int i = 0; i < PICTURES; ++i) {
      body[0] = static_cast<char>(i);
      const auto path = root / "originals" / ("picture-" + std::to_string(i) + ".jpg");
      std::ofstream(path, std::ios::binary) << body;
      pictures.push_back(path.string());
    }
    ready = true;
  }
  ~Environment() {
    if (host) host->runtime().dispatcher().SetWakeHandler({});
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

Environment& Env() {
  static Environment environment;
  return environment;
}

// The queue deletes each file once it landed: every run queues fresh copies.
std::vector<std::string> FreshCopies(Environment& env) {
  std::vector<std::string> copies;
  const auto folder = env.root / "persistent" / "queue";
  std::filesystem::create_directories(folder);
  for (size_t i = 0; i < env.pictures.size(); ++i) {
    const auto copy = folder / ("picture-" + std::to_string(i) + ".jpg");
    std::filesystem::copy_file(env.pictures[i], copy, std::filesystem::copy_options::overwrite_existing);
    copies.push_back(copy.string());
  }
  return copies;
}

void UploadQueue(benchmark::State& state) {
  Environment& env = Env();
  if (!env.ready) {
    state.SkipWithError("the app did not start");
    return;
  }
  const std::string exterior = AppManager::GetInstance(env.host->runtime())->GetAwsUploadManager()->buckets().EXTERNAS;
  for (auto _ : state) {
    state.PauseTiming();
    auto copies = FreshCopies(env);
    const long idle = ResidentBytes();
    state.ResumeTiming();
    for (size_t i = 0; i < copies.size(); ++i)
      env.manager->UploadFile(copies[i], "queue-" + std::to_string(i) + ".jpg", exterior, "bench/",
                              "Exterior-" + std::to_string(i + 1), nullptr, true);
    // As the shell's idle loop does: a frame, then sleep until a worker posts its result.
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (env.manager->UploadsLeft() > 0 && Clock::now() < limit) {
      env.host->runtime().RunFrame();
      env.wake.Wait(std::chrono::milliseconds(50));
      env.peakGrowth = std::max(env.peakGrowth, ResidentBytes() - idle);
    }
    if (env.manager->UploadsLeft() > 0 || env.manager->currentFailedUploads > 0) state.SkipWithError("the queue did not empty");
  }
  state.counters["peak_growth_pictures"] = static_cast<double>(env.peakGrowth) / PICTURE_BYTES;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PICTURES * PICTURE_BYTES);
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

struct Body {
  std::string bytes;
  size_t sent = 0;
  static size_t Read(char* buffer, size_t size, size_t count, void* self) {
    auto* body = static_cast<Body*>(self);
    const size_t n = std::min(size * count, body->bytes.size() - body->sent);
    std::memcpy(buffer, body->bytes.data() + body->sent, n);
    body->sent += n;
    return n;
  }
};

// The same files through libcurl on one reused handle: read, hash (the store checks the payload
// hash, which libcurl does not compute), signed by libcurl's SigV4 and put, one at a time.
void LibcurlSigV4(benchmark::State& state) {
  Environment& env = Env();
  if (!env.ready) {
    state.SkipWithError("the app did not start");
    return;
  }
  const std::string host = AppManager::GetInstance(env.host->runtime())->GetAwsUploadManager()->buckets().EXTERNAS;
  const std::string ca = Sim().caPath.string();
  const std::string user = env.config.GetString("aws.accessKeyId") + ":" + env.config.GetString("aws.secretAccessKey");
  CURL* easy = curl_easy_init();
  for (auto _ : state) {
    state.PauseTiming();
    auto copies = FreshCopies(env);
    state.ResumeTiming();
    for (size_t i = 0; i < copies.size(); ++i) {
      std::ifstream in(copies[i], std::ios::binary);
      Body body{std::string(PICTURE_BYTES, '\0')};
      in.read(body.bytes.data(), static_cast<std::streamsize>(body.bytes.size()));
      const std::string hash =
          "x-amz-content-sha256: " + platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(body.bytes));
      const std::string url = "https://" + host + "/bench/curl-" + std::to_string(i) + ".jpg";
      curl_slist* headers = curl_slist_append(nullptr, hash.c_str());
      headers = curl_slist_append(headers, "Content-Type: text/plain");
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
      curl_easy_setopt(easy, CURLOPT_EXPECT_100_TIMEOUT_MS, 0L);
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Body::Read);
      curl_easy_setopt(easy, CURLOPT_READDATA, &body);
      curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.bytes.size()));
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(easy, CURLOPT_AWS_SIGV4, "aws:amz:us-east-1:s3");
      curl_easy_setopt(easy, CURLOPT_USERPWD, user.c_str());
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
      curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
      const CURLcode result = curl_easy_perform(easy);
      curl_slist_free_all(headers);
      if (result != CURLE_OK) state.SkipWithError(curl_easy_strerror(result));
      // As the queue does, the local file goes once it landed.
      std::filesystem::remove(copies[i]);
    }
  }
  curl_easy_cleanup(easy);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PICTURES * PICTURE_BYTES);
}

BENCHMARK(UploadQueue)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(LibcurlSigV4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

// The queue's time over libcurl's: at most 1 / 0.95 (at least 0.95 of its throughput). The
// queue's peak memory growth is printed as "peak_growth_pictures" (target: at most 2).
int main(int argc, char** argv) {
  std::filesystem::create_directories(BenchRoot());
  if (!Sim().Start(BenchRoot())) std::fprintf(stderr, "the simulator process did not start\n");
  return varko::bench::RunWithRatios(argc, argv, {{"UploadQueue/iterations:1/real_time",
                                                   "LibcurlSigV4/iterations:1/real_time", 1.0 / 0.95, 0.0}});
}
