#include "platform/net/HttpClient.h"
#include "bench/support/BenchSimulator.h"
#include "bench/support/RatioReporter.h"
#include "tools/operator-sim/OperatorSim.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

// 500 sequential form posts to the simulator on loopback, through the polled client and through
// plain libcurl easy calls on one reused handle; the ratio of the two is the cost of the polled
// layer.
namespace {

constexpr int REQUESTS = 500;

using Simulator = varko::bench::BenchSimulator;
Simulator& Shared() { return Simulator::Shared(); }

void PolledClient(benchmark::State& state) {
  Simulator& simulator = Shared();
  if (!simulator.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  platform::net::HttpClient client({simulator.sim->CaPath().string()});
  for (auto _ : state) {
    for (int i = 0; i < REQUESTS; ++i) {
      platform::net::HttpRequest request;
      request.method = platform::net::HttpMethod::Post;
      request.url = simulator.sim->Url("api.localhost", "/app_api/Vehicle/checkConnection");
      request.form = std::vector<platform::net::FormField>{{"user_id", "7"}, {"country", "BR"}};
      request.timeoutSeconds = 15;
      bool done = false;
      client.Send(std::move(request), [&done](platform::net::HttpResponse) { done = true; });
      while (!done) {
        client.WaitForActivity(5);
        client.Poll();
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * REQUESTS);
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void PlainCurlEasy(benchmark::State& state) {
  Simulator& simulator = Shared();
  if (!simulator.started) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const std::string ca = simulator.sim->CaPath().string();
  const std::string url = simulator.sim->Url("api.localhost", "/app_api/Vehicle/checkConnection");
  CURL* easy = curl_easy_init();
  for (auto _ : state) {
    for (int i = 0; i < REQUESTS; ++i) {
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
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, 15L);
      curl_easy_perform(easy);
      curl_mime_free(mime);
    }
  }
  curl_easy_cleanup(easy);
  state.SetItemsProcessed(state.iterations() * REQUESTS);
}

}  // namespace

BENCHMARK(PlainCurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PolledClient)->Unit(benchmark::kMillisecond)->UseRealTime();

// The polled client's time over plain libcurl's, in wall time and in the CPU time of the
// client's thread (the simulator answers on threads of its own).
int main(int argc, char** argv) {
  return varko::bench::RunWithRatios(argc, argv,
                                     {{"PolledClient/real_time", "PlainCurlEasy/real_time", 1.05},
                                      {"PolledClient/real_time", "PlainCurlEasy/real_time", 1.05, 0, true}});
}
