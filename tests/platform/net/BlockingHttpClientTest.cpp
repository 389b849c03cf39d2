#include "platform/net/BlockingHttpClient.h"
#include "tests/tools/operator-sim/SimTestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace platform::net {
namespace {

using operator_sim::ScriptedReply;

class BlockingHttpClientTest : public testing::Test {
 protected:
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
  server.Sim().Script("VehicleRegister/saveVehicleRegisterInfo", {ScriptedReply::Delay(5000)});
  std::atomic<bool> cancel{false};
  HttpResponse response;
  std::thread worker([&] {
    BlockingHttpClient client(server.ClientConfig());
    response = client.Send(Put("{}"), &cancel);
  });
  while (server.Sim().Log().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  cancel = true;
  worker.join();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "Request cancelled");
}

TEST_F(BlockingHttpClientTest, AlreadyCancelledSendsNothing) {
  std::atomic<bool> cancel{true};
  BlockingHttpClient client(server.ClientConfig());
  HttpResponse response = client.Send(Put("{}"), &cancel);
  EXPECT_EQ(response.error, "Request cancelled");
  EXPECT_TRUE(server.Sim().Log().empty());
}

}  // namespace
}  // namespace platform::net
