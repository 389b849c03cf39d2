#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "bench/support/RatioReporter.h"
#include "core/app/AppManager.h"
#include "core/net/AwsUploadManager.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "tools/operator-sim/OperatorSim.h"

// The same 4 MB file uploaded 20 times to the simulator's object store, through AwsUploadManager
// and through libcurl's own SigV4 signing in this process; the time ratio is the cost of the
// app's path.
using namespace varko;

namespace {

constexpr int UPLOADS = 20;
constexpr size_t FILE_SIZE = 4 * 1024 * 1024;

struct Setup {
  Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varko-upload-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    operator_sim::SimConfig simConfig;
    simConfig.caPath = dir / "ca.pem";
    sim = std::make_unique<operator_sim::OperatorSim>(simConfig);
    std::string error;
    if (!sim->Start(&error)) return;
    auto loaded = Config::LoadFile(std::filesystem::path(VARKO_SOURCE_DIR) / "config" / "dev.json");
    if (!loaded) return;
    config = *loaded;
    config.SetSimPort(sim->Port());
    config.Set("tls.caFile", simConfig.caPath.string());

    std::string body(FILE_SIZE, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 2654435761u) >> 13);
    file = dir / "picture.jpg";
    std::ofstream(file, std::ios::binary) << body;

    runtime = std::make_unique<Runtime>(clock, device, ".");
    AppContext::Of(*runtime).config = config;
    Scene& scene = runtime->CreateEmptyScene("Bench", 0);
    manager = scene.CreateRoot("AwsUploadManager")->AddComponent<AwsUploadManager>();
    runtime->RunFrame();
    started = true;
  }
  ~Setup() {
    runtime.reset();
    sim.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir, file;
  Config config;
  std::unique_ptr<operator_sim::OperatorSim> sim;
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  std::unique_ptr<Runtime> runtime;
  AwsUploadManager* manager = nullptr;
  bool started = false;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void AwsUploadManagerPut(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const std::string bucket = s.manager->buckets().EXTERNAS;
  for (auto _ : state) {
    for (int i = 0; i < UPLOADS; ++i) {
      bool done = false, ok = false;
      s.manager->UploadFile(s.file.string(), bucket, "bench/", "app.jpg", [&] { done = ok = true; },
                            [&](std::string) { done = true; });
      while (!done) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        s.runtime->RunFrame();
      }
      if (!ok) state.SkipWithError("upload failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * UPLOADS * FILE_SIZE);
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// The file read whole into memory, as the manager reads it.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size)) || size == 0;
}

// The same work through libcurl in this process, on one reused handle: read the file as the
// manager does, hash it (the store requires the payload's hash, which libcurl does not compute),
// let libcurl's own SigV4 signing sign the request, and put the body from memory in place, as the
// manager's client sends it (no copy through a read callback).
void LibcurlSigV4Put(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const std::string url = "https://" + s.manager->buckets().EXTERNAS + "/bench/curl.jpg";
  const std::string ca = (s.dir / "ca.pem").string();
  const std::string user = s.config.GetString("aws.accessKeyId") + ":" + s.config.GetString("aws.secretAccessKey");
  CURL* easy = curl_easy_init();
  for (auto _ : state) {
    for (int i = 0; i < UPLOADS; ++i) {
      std::string body;
      if (!ReadWholeFile(s.file, body)) {
        state.SkipWithError("cannot read the file");
        break;
      }
      const std::string hash =
          "x-amz-content-sha256: " + platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(body));
      curl_slist* headers = curl_slist_append(nullptr, hash.c_str());
      headers = curl_slist_append(headers, "Content-Type: text/plain");
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
      // The body goes at once, as the manager sends it; the header cannot be left out instead,
      // as libcurl would sign the removed header.
      curl_easy_setopt(easy, CURLOPT_EXPECT_100_TIMEOUT_MS, 0L);
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(easy, CURLOPT_AWS_SIGV4, "aws:amz:us-east-1:s3");
      curl_easy_setopt(easy, CURLOPT_USERPWD, user.c_str());
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
      curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
      const CURLcode result = curl_easy_perform(easy);
      curl_slist_free_all(headers);
      if (result != CURLE_OK) state.SkipWithError(curl_easy_strerror(result));
    }
  }
  curl_easy_cleanup(easy);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * UPLOADS * FILE_SIZE);
}

BENCHMARK(AwsUploadManagerPut)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(LibcurlSigV4Put)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// The upload manager's time over libcurl's: at least 1 (the baseline does no more than the
// manager) and at most 1.05.
int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"AwsUploadManagerPut/iterations:3/real_time",
                                                   "LibcurlSigV4Put/iterations:3/real_time", 1.05, 1.0}});
}
