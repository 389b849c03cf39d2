#include <benchmark/benchmark.h>

#include <chrono>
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
// and through the curl program's own SigV4 signing; the time ratio is the cost of the app's path.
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

void CurlSigV4Put(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const std::string url = "https://" + s.manager->buckets().EXTERNAS + "/bench/curl.jpg";
  const std::string prefix = "curl -sS -f -o /dev/null --cacert '" + (s.dir / "ca.pem").string() +
                             "' --aws-sigv4 aws:amz:us-east-1:s3 --user '" + s.config.GetString("aws.accessKeyId") +
                             ":" + s.config.GetString("aws.secretAccessKey") + "' -H 'x-amz-content-sha256: ";
  const std::string suffix = "' -H 'Content-Type: text/plain' -T '" + s.file.string() + "' '" + url + "'";
  for (auto _ : state) {
    for (int i = 0; i < UPLOADS; ++i) {
      // curl signs but does not hash the payload; the store requires the hash, so the baseline
      // reads and hashes the file as any caller of curl must.
      std::ifstream in(s.file, std::ios::binary);
      std::string body(FILE_SIZE, '\0');
      in.read(body.data(), static_cast<std::streamsize>(body.size()));
      std::string hash = platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(body));
      std::string command = prefix + hash + suffix;
      if (std::system(command.c_str()) != 0) state.SkipWithError("curl upload failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * UPLOADS * FILE_SIZE);
}

BENCHMARK(AwsUploadManagerPut)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(CurlSigV4Put)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// Throughput at least 0.9 of curl's is a time ratio of at most 1/0.9.
int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv, {{"AwsUploadManagerPut/iterations:3/real_time",
                                                   "CurlSigV4Put/iterations:3/real_time", 1.0 / 0.9}});
}
