/*
 * Scripts faulty or slow replies on the simulator and checks what the real HTTP client reports for
 * them: success flag, status, body and error text. Most kinds are rows of one table run by a
 * single parameterised test. Dropped connections and stopping the server during a delay have their
 * own tests, because their outcome is not one fixed text or needs control over the server's
 * lifetime.
 */
#include "tests/tools/operator-sim/SimClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace operator_sim {
namespace {

using testing::HasSubstr;
using testing::Not;

struct FaultCase {
  std::string name;
  ScriptedReply reply;
  // In seconds, while the scripted delays are in milliseconds.
  double timeoutSeconds;
  bool ok;
  long status;
  std::string body;   // expected body; "*usual*" means the endpoint's own answer
  std::string error;  // expected substring of the error text
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SimFaultTest : public testing::TestWithParam<FaultCase> {
 protected:
  test_support::SimTestServer server;
  test_support::SimClient client{server};
};

TEST_P(SimFaultTest, RealClientObservesTheScriptedReply) {
  const FaultCase& c = GetParam();
  server.Sim().Script("Vehicle/checkConnection", {c.reply});
  platform::net::HttpResponse response =
      client.PostForm("Vehicle/checkConnection", {{"user_id", "7"}}, c.timeoutSeconds);
  EXPECT_EQ(response.ok, c.ok) << response.error;
  // Status is 0 when no response arrived, as with a timeout. For an error status such as 500 the
  // response is not ok, yet its status and body are still delivered.
  EXPECT_EQ(response.status, c.status);
  if (c.body == "*usual*") {
    EXPECT_EQ(response.body, R"({"success":true,"message":""})");
  } else {
    EXPECT_EQ(response.body, c.body);
  }
  if (c.error.empty()) {
    EXPECT_EQ(response.error, "");
  } else {
    EXPECT_THAT(response.error, HasSubstr(c.error));
  }
  // The scripted reply is used once; the next request gets the usual answer.
  platform::net::HttpResponse next = client.PostForm("Vehicle/checkConnection", {});
  EXPECT_TRUE(next.ok) << next.error;
  EXPECT_EQ(next.body, R"({"success":true,"message":""})");
}

TEST(SimFault, DroppedConnectionIsATransportFailureNotATimeout) {
  test_support::SimTestServer server;
  test_support::SimClient client{server};
  // Two drops are queued, so a second attempt by the client would also be cut off and could not
  // receive the usual answer.
  server.Sim().Script("Vehicle/checkConnection", {ScriptedReply::Drop(), ScriptedReply::Drop()});
  platform::net::HttpResponse response = client.PostForm("Vehicle/checkConnection", {});
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  // These texts belong to other outcomes: a timeout, a refused connection, a failed name lookup
  // and an HTTP error status. A drop must not be mistaken for one of them.
  for (const char* text : {"Request timeout", "Cannot connect", "Could not resolve", "HTTP/1.1"}) {
    EXPECT_THAT(response.error, Not(HasSubstr(text)));
  }
}

// DelayPastTimeout holds the reply for 3000 ms against a limit of 0.4 s, so the client gives up
// first. The 50 ms delays end well inside their 10 s, then give the usual answer or, when a second
// reply is passed, that one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimFaultTest,
    testing::Values(
        FaultCase{"Record", ScriptedReply::Record({{"success", false}, {"message", "user_exist"}}), 10,
                  true, 200, R"({"success":false,"message":"user_exist"})", ""},
        FaultCase{"Raw", ScriptedReply::Raw("a;b=c"), 10, true, 200, "a;b=c", ""},
        FaultCase{"Marker", ScriptedReply::Marker("false"), 10, true, 200, "false", ""},
        FaultCase{"Empty", ScriptedReply::Empty(), 10, true, 200, "", ""},
        FaultCase{"Garbage", ScriptedReply::Garbage(), 10, true, 200, GARBAGE_BODY, ""},
        FaultCase{"DelayPastTimeout", ScriptedReply::Delay(3000), 0.4, false, 0, "", "Request timeout"},
        FaultCase{"ShortDelayThenUsual", ScriptedReply::Delay(50), 10, true, 200, "*usual*", ""},
        FaultCase{"DelayThenMarker", ScriptedReply::Delay(50, ScriptedReply::Marker("timeOut")), 10,
                  true, 200, "timeOut", ""},
        FaultCase{"Status", ScriptedReply::Status(500, "db down"), 10, false, 500, "db down",
                  "HTTP/1.1 500 Internal Server Error"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(SimFault, GarbageIsNotJson) {
  // With exceptions switched off, a failed parse returns a discarded value instead of throwing.
  EXPECT_TRUE(nlohmann::json::parse(GARBAGE_BODY, nullptr, false).is_discarded());
}

TEST(SimFault, DelayedReplyIsReleasedByStop) {
  // Held by pointer so the test can destroy the server while the client is still waiting.
  auto server = std::make_unique<test_support::SimTestServer>();
  server->Sim().Script("Vehicle/checkConnection", {ScriptedReply::Delay(600000)});
  // Uses HttpClient directly, because the helper client returns only once the response is there
  // and the test must act in between.
  platform::net::HttpClient client(server->ClientConfig());
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Post;
  request.url = server->ApiUrl("Vehicle/checkConnection");
  std::optional<platform::net::HttpResponse> result;
  client.Send(request, [&result](platform::net::HttpResponse response) { result = std::move(response); });
  // A log entry proves that the request has reached the server. Stopping earlier could end the
  // test without a reply being held. Poll has to be called for the transfer to move at all.
  while (server->Sim().Log().empty()) {
    client.WaitForActivity(10);
    client.Poll();
  }
  // The held reply is released by the stop: the server goes away at once, and the client's
  // transfer ends long before the scripted ten minutes.
  const auto start = std::chrono::steady_clock::now();
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Keeps driving the client until its callback runs. The limit makes a stuck transfer fail the
  // test instead of hanging it.
  while (!result && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    client.WaitForActivity(10);
    client.Poll();
  }
  // Only the end of the transfer matters here; whether it ended as a success or a failure is left
  // open.
  EXPECT_TRUE(result.has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace operator_sim
