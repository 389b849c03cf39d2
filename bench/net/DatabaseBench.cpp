/*
 * Compares a Database component, set up by hand in a bare runtime, with blocking libcurl calls to
 * the same endpoint of one shared simulator. The component's side pumps the polled HTTP client
 * until each reply's callback has run, so one request is in flight at a time on both sides.
 */
#include "bench/support/RatioReporter.h"
#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/net/HttpClient.h"
#include "bench/support/BenchSimulator.h"
#include "tools/operator-sim/OperatorSim.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

// 500 sequential form posts to the simulator on loopback, through the REST client (encode,
// decode, polled HTTP layer, classified reply) and through plain libcurl easy calls with the same form.
namespace {

constexpr int REQUESTS = 500;
constexpr const char* ENDPOINT = "Vehicle/checkConnection";

using Simulator = varko::bench::BenchSimulator;
Simulator& Shared() { return Simulator::Shared(); }

void DatabasePost(benchmark::State& state) {
  Simulator& simulator = Shared();
  if (!simulator.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  platform::net::HttpClient http({simulator.sim->CaPath().string()});
  auto clock = std::make_shared<varko::VirtualClock>();
  varko::SimulatedDevice device;
  varko::Runtime runtime(clock, device, ".");
  varko::AppContext& context = varko::AppContext::Of(runtime);
  // The context holds a plain pointer to the local client, which is declared before the runtime
  // and so outlives it.
  context.services.http = &http;
  context.wrapperURL = simulator.sim->Url("api.localhost", "/app_api/");
  size_t replied = 0;
  {
    varko::Database& database =
        *runtime.CreateEmptyScene("Bench", 0).CreateRoot("Database")->AddComponent<varko::Database>();
    database.Init();
    for (auto _ : state) {
      for (int i = 0; i < REQUESTS; ++i) {
        bool done = false;
        // The callback captures locals by reference; that holds because the loop below does not
        // leave this iteration until it has run. Each request must therefore call back, or the
        // wait would not end.
        varko::Database::Post(database, ENDPOINT, {{"user_id", "7"}, {"country", "BR"}}, [&](const varko::Reply& reply) {
          replied += reply.text.size();
          done = true;
        });
        while (!done) {
          http.WaitForActivity(5);
          http.Poll();
        }
      }
    }
  }
  benchmark::DoNotOptimize(replied);
  // Drops the pointer to the client while the client still exists.
  context.services = {};
  state.SetItemsProcessed(state.iterations() * REQUESTS);
}

// libcurl may deliver a body in several pieces, hence the append. Returning anything but the full
// byte count would make it abort the transfer.
size_t Keep(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void PlainCurlEasy(benchmark::State& state) {
  Simulator& simulator = Shared();
  if (!simulator.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const std::string ca = simulator.sim->CaPath().string();
  const std::string url = simulator.sim->Url("api.localhost", std::string("/app_api/") + ENDPOINT);
  // One handle serves all requests, letting libcurl reuse its connection instead of connecting
  // anew each time.
  CURL* easy = curl_easy_init();
  size_t replied = 0;
  for (auto _ : state) {
    for (int i = 0; i < REQUESTS; ++i) {
      std::string body;
      curl_mime* mime = curl_mime_init(easy);
      curl_mimepart* part = curl_mime_addpart(mime);
      curl_mime_name(part, "user_id");
      curl_mime_data(part, "7", CURL_ZERO_TERMINATED);
      part = curl_mime_addpart(mime);
      curl_mime_name(part, "country");
      curl_mime_data(part, "BR", CURL_ZERO_TERMINATED);
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, 15L);
      curl_easy_perform(easy);
      // The handle refers to the form during the transfer, so it is freed only after the call
      // returns.
      curl_mime_free(mime);
      replied += body.size();
    }
  }
  curl_easy_cleanup(easy);
  benchmark::DoNotOptimize(replied);
  state.SetItemsProcessed(state.iterations() * REQUESTS);
}

}  // namespace

// Wall time counts the waiting for replies, and UseRealTime adds the "/real_time" suffix that
// main's names need.
BENCHMARK(PlainCurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DatabasePost)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // With plain libcurl at 200 ms, the limit of 1.05 allows 210 ms.
  return varko::bench::RunWithRatios(argc, argv, {{"DatabasePost/real_time", "PlainCurlEasy/real_time", 1.05}});
}
