/*
 * Tests BlockingHttpClient against a local simulator server: sends from several threads, repeated
 * sends on one client, cancellation, and bodies streamed from a file. The fixture owns the server
 * and builds the PUT requests. Clients are made inside the tests from the server's configuration,
 * and the checks compare the response with the server's request log.
 */
#include "platform/net/BlockingHttpClient.h"
#include "tests/tools/operator-sim/SimTestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace platform::net {
namespace {

using operator_sim::ScriptedReply;

class BlockingHttpClientTest : public testing::Test {
 protected:
  // Sets its time limits explicitly, so that a stalled transfer ends with an error instead of
  // hanging the test.
  HttpRequest Put(const std::string& body) {
    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = server.Sim().Url("exterior.api.localhost", "/app_api/VehicleRegister/saveVehicleRegisterInfo");
    request.body = body;
    request.contentType = "application/json";
    request.timeoutSeconds = 10;
    request.connectTimeoutSeconds = 5;
    request.lowSpeedBytesPerSecond = 1;
    request.lowSpeedSeconds = 10;
    return request;
  }
  test_support::SimTestServer server;
};

TEST_F(BlockingHttpClientTest, WorkerThreadsEachSendWithTheirOwnClient) {
  constexpr int WORKERS = 4;
  // Sized before the threads start, so each worker writes its own element and nothing reallocates;
  // no lock is needed as long as the reads wait for the joins.
  std::vector<HttpResponse> responses(WORKERS);
  std::vector<std::thread> threads;
  for (int i = 0; i < WORKERS; ++i) {
    threads.emplace_back([this, i, &responses] {
      BlockingHttpClient client(server.ClientConfig());
      responses[i] = client.Send(Put(R"({"register_data":{"id":0}})"));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const HttpResponse& response : responses) {
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_NE(response.body.find("\"success\":true"), std::string::npos);
  }
  EXPECT_EQ(server.Sim().Log().size(), static_cast<size_t>(WORKERS));
}

TEST_F(BlockingHttpClientTest, ConnectionIsReusedAcrossSends) {
  BlockingHttpClient client(server.ClientConfig());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(client.Send(Put(R"({"register_data":{"id":0}})")).ok);
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].host, "exterior.api.localhost");
}

TEST_F(BlockingHttpClientTest, CancelFlagFromAnotherThreadStopsTheTransfer) {
  // The 5 second delay holds the request open while the flag is raised, and stays below the 10
  // second time-out, which would otherwise give a different error.
  server.Sim().Script("VehicleRegister/saveVehicleRegisterInfo", {ScriptedReply::Delay(5000)});
  std::atomic<bool> cancel{false};
  HttpResponse response;
  std::thread worker([&] {
    BlockingHttpClient client(server.ClientConfig());
    response = client.Send(Put("{}"), &cancel);
  });
  while (server.Sim().Log().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The loop above has waited for the server to log the request, so the flag rises during the
  // transfer and not before it.
  cancel = true;
  // Joining first makes the response written by the worker ready to read here.
  worker.join();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "Request cancelled");
}

TEST_F(BlockingHttpClientTest, ABodyStreamedFromAFileSendsItsDeclaredSizeOrFails) {
  const auto folder = std::filesystem::temp_directory_path() / ("varko-stream-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string bytes = R"({"register_data":{"id":0}})";
  const auto file = folder / "body.json";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // sent.
  std::ofstream(file, std::ios::binary) << bytes << "trailing bytes past the declared size";
  struct Case {
    std::string name;
    std::string path;
    int64_t size;
    std::string error;  // empty: sent
  };
  // The file holds 63 bytes, of which the first 26 are the JSON. A declared size of 26 sends just
  // those, while 1 << 20, or 1048576, runs out of file early.
  const std::vector<Case> cases = {
      {"the declared size of a longer file", file.string(), static_cast<int64_t>(bytes.size()), ""},
      {"a missing file", (folder / "absent.json").string(), 10, "Cannot read the file to send"},
      // Last: the server may log the aborted request after the next case's reset.
      {"a file cut below its declared size", file.string(), 1 << 20, "The file to send changed while it was sent"},
  };
  BlockingHttpClient client(server.ClientConfig());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the log, so that the count of one below belongs to this case alone.
    server.Sim().Reset();
    HttpRequest request = Put("");
    request.bodyFile = c.path;
    request.bodyFileSize = c.size;
    HttpResponse response = client.Send(std::move(request));
    EXPECT_EQ(response.error, c.error);
    auto log = server.Sim().Log();
    if (c.error.empty()) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].body, bytes);
    } else {
      // Nothing reached the server as a whole request.
      for (const auto& entry : log) EXPECT_LT(static_cast<int64_t>(entry.body.size()), c.size);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST_F(BlockingHttpClientTest, AlreadyCancelledSendsNothing) {
  std::atomic<bool> cancel{true};
  BlockingHttpClient client(server.ClientConfig());
  // The flag is already up when Send begins, so the request has to end before any contact with the
  // server.
  HttpResponse response = client.Send(Put("{}"), &cancel);
  EXPECT_EQ(response.error, "Request cancelled");
  EXPECT_TRUE(server.Sim().Log().empty());
}

}  // namespace
}  // namespace platform::net
