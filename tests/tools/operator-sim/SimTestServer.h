#pragma once

#include "platform/net/HttpClient.h"
#include "tools/operator-sim/OperatorSim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

// A temporary folder removed with its contents at the end of the scope.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varko-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// The simulator on an ephemeral loopback port with a CA of its own in a temporary folder.
class SimTestServer {
 public:
  // With expiredCertificate, the server's certificate (of its own CA, so trusted) has run out.
  explicit SimTestServer(bool expiredCertificate = false) : _sim(Config(_dir, expiredCertificate)) {
    std::string error;
    _started = _sim.Start(&error);
    EXPECT_TRUE(_started) << error;
  }
  operator_sim::OperatorSim& Sim() { return _sim; }
  bool Started() const { return _started; }
  std::string CaPath() const { return _sim.CaPath().string(); }
  std::string ApiUrl(const std::string& endpoint) const {
    return _sim.Url("api.localhost", "/app_api/" + endpoint);
  }
  platform::net::HttpClientConfig ClientConfig() const { return {CaPath()}; }

 private:
  static operator_sim::SimConfig Config(const TempDir& dir, bool expiredCertificate) {
    operator_sim::SimConfig config;
    config.caPath = dir.Path() / "ca.pem";
    config.expiredCertificate = expiredCertificate;
    return config;
  }
  TempDir _dir;
  operator_sim::OperatorSim _sim;
  bool _started = false;
};

// Sends one request and polls the client until its callback has run (at most 10 s).
inline platform::net::HttpResponse RunOne(platform::net::HttpClient& client,
                                          platform::net::HttpRequest request) {
  std::optional<platform::net::HttpResponse> result;
  client.Send(std::move(request), [&result](platform::net::HttpResponse response) {
    result = std::move(response);
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!result && std::chrono::steady_clock::now() < deadline) {
    client.WaitForActivity(20);
    client.Poll();
  }
  EXPECT_TRUE(result.has_value()) << "no completion within 10 s";
  return result.value_or(platform::net::HttpResponse{});
}

// Polls until the client has nothing in flight (at most 10 s).
inline void PollUntilIdle(platform::net::HttpClient& client) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.WaitForActivity(20);
    client.Poll();
  }
}

}  // namespace test_support
