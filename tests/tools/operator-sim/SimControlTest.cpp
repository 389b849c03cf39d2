/*
 * Exercises the simulator's control API: reading the request log, queuing scripted replies and
 * resetting. Tests cause ordinary traffic through the client, then look at its effect through the
 * control endpoints or the C++ API of the same server, which must agree. A script affects later
 * requests to its endpoint in order, and a refused script must leave the usual answer in place.
 */
#include "tests/tools/operator-sim/SimClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace operator_sim {
namespace {

using platform::net::HttpMethod;

class SimControlTest : public testing::Test {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the request
  // failed, the parse below would normally throw and fail the test as well.
  nlohmann::json Log() {
    auto response = client.Control(HttpMethod::Get, "log");
    EXPECT_TRUE(response.ok) << response.error;
    return nlohmann::json::parse(response.body);
  }
  test_support::SimTestServer server;
  test_support::SimClient client{server};
};

TEST_F(SimControlTest, LogListsEveryRequestWithItsFieldsButNotControlRequests) {
  client.PostForm("Search/getSearchInfo", {{"user_id", "7"}, {"country", "PE"}});
  client.PutJson("VehicleRegister/saveVehicleRegisterInfo", R"({"register_data":{"id":0}})");
  nlohmann::json log = Log();
  // Two entries and not three: the control request made by Log() itself is not recorded.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["host"], "api.localhost");
  EXPECT_EQ(log[0]["method"], "POST");
  EXPECT_EQ(log[0]["path"], "/app_api/Search/getSearchInfo");
  EXPECT_EQ(log[0]["endpoint"], "Search/getSearchInfo");
  // The form is logged as an array of name and value pairs, which keeps the order the fields were
  // sent in.
  EXPECT_EQ(log[0]["form"], nlohmann::json::parse(R"([["user_id","7"],["country","PE"]])"));
  EXPECT_TRUE(log[0]["headers"].is_array());
  EXPECT_EQ(log[1]["body"], R"({"register_data":{"id":0}})");
  // A JSON request has its text under body and an empty form array, so readers of the log need not
  // test for an absent key.
  EXPECT_EQ(log[1]["form"], nlohmann::json::array());
}

TEST_F(SimControlTest, ScriptPostedAsJsonShapesTheNextReplies) {
  // The four replies are used up one per request, in this order. The delay wraps another reply in
  // "then": the last request waits 10 ms and receives an empty body.
  auto posted = client.Control(HttpMethod::Post, "script", R"({"endpoint":"Search/getVehicles","replies":[
      {"kind":"record","body":{"results":[]}},
      {"kind":"marker","text":"timeOut"},
      {"kind":"status","status":503,"text":"busy"},
      {"kind":"delay","ms":10,"then":{"kind":"empty"}}]})");
  ASSERT_TRUE(posted.ok) << posted.error;
  EXPECT_EQ(client.PostForm("Search/getVehicles", {}).body, R"({"results":[]})");
  EXPECT_EQ(client.PostForm("Search/getVehicles", {}).body, "timeOut");
  EXPECT_EQ(client.PostForm("Search/getVehicles", {}).status, 503);
  auto empty = client.PostForm("Search/getVehicles", {});
  // An empty body with a good status still counts as a successful response.
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.body, "");
}

struct BadScript {
  std::string name;
  std::string body;
};

void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

class SimBadScriptTest : public SimControlTest, public testing::WithParamInterface<BadScript> {};

TEST_P(SimBadScriptTest, IsRefusedAndQueuesNothing) {
  auto response = client.Control(HttpMethod::Post, "script", GetParam().body);
  EXPECT_EQ(response.status, 400);
  // The usual answer shows that nothing was queued. This matters most for OneBadAmongGood, where a
  // valid empty reply comes before the bad one: queuing replies as they are read would give an
  // empty body here. The whole script must be accepted before any of it takes effect.
  EXPECT_EQ(client.PostForm("Vehicle/checkConnection", {}).body, R"({"success":true,"message":""})");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimBadScriptTest,
    testing::Values(BadScript{"NotJson", "{"}, BadScript{"NoEndpoint", R"({"replies":[]})"},
                    BadScript{"UnknownKind", R"({"endpoint":"Vehicle/checkConnection","replies":[{"kind":"boom"}]})"},
                    BadScript{"DelayWithoutMs", R"({"endpoint":"Vehicle/checkConnection","replies":[{"kind":"delay"}]})"},
                    BadScript{"StatusOutOfRange", R"({"endpoint":"Vehicle/checkConnection","replies":[{"kind":"status","status":99}]})"},
                    BadScript{"OneBadAmongGood", R"({"endpoint":"Vehicle/checkConnection","replies":[{"kind":"empty"},{"kind":"x"}]})"}),
    [](const testing::TestParamInfo<BadScript>& info) { return info.param.name; });

TEST_F(SimControlTest, ResetForgetsLogScriptsAndState) {
  // Leaves something behind in each place the reset must clear: a log entry and a saved
  // registration here, a queued reply on the next line.
  client.PutJson("VehicleRegister/saveVehicleRegisterInfo", R"({"register_data":{"id":0}})");
  server.Sim().Script("Vehicle/checkConnection", {ScriptedReply::Marker("false")});
  ASSERT_TRUE(client.Control(HttpMethod::Post, "reset").ok);
  EXPECT_TRUE(Log().empty());
  // 1 is the id the first save receives, so this looks for the registration made above.
  EXPECT_FALSE(server.Sim().State().Registration(1));
  EXPECT_EQ(client.PostForm("Vehicle/checkConnection", {}).body, R"({"success":true,"message":""})");
  // Ids start again after a reset.
  auto saved = client.PutJson("VehicleRegister/saveVehicleRegisterInfo", R"({"register_data":{"id":0}})");
  // If the counter had survived the reset, this second save would get 2.
  EXPECT_EQ(nlohmann::json::parse(saved.body)["id"], 1);
}

TEST_F(SimControlTest, CppApiMatchesTheControlApi) {
  client.PostForm("Vehicle/checkConnection", {{"a", "1"}});
  // Fetching the log over HTTP adds nothing to it, so the two sides can be evaluated in either
  // order. ordered_json also compares the order of keys.
  EXPECT_EQ(RequestLog::ToJson(server.Sim().Log()), nlohmann::ordered_json::parse(
                                                        client.Control(HttpMethod::Get, "log").body));
  server.Sim().Reset();
  EXPECT_TRUE(server.Sim().Log().empty());
}

TEST_F(SimControlTest, UnknownControlActionIs404) {
  EXPECT_EQ(client.Control(HttpMethod::Get, "nothing").status, 404);
}

}  // namespace
}  // namespace operator_sim
