/*
 * Tests the polled HttpClient against a local simulator server reached over HTTPS. A request is
 * either run to its end by RunOne, or sent with a callback and driven by PollUntilIdle; the tests
 * then compare the response with what the simulator logged. Replies come from the simulator's
 * endpoints and media files, or from scripts that delay, drip or send fixed bytes. The blocking
 * client runs beside it where both must refuse or reach the same address. Server and client belong
 * to the fixture, so each test starts with a new pair.
 */
#include "platform/net/HttpClient.h"
#include "tests/tools/operator-sim/SimTestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/net/BlockingHttpClient.h"
#include "tests/support/ClosedPort.h"

namespace platform::net {
namespace {

using operator_sim::ScriptedReply;
using test_support::PollUntilIdle;
using test_support::RunOne;
using testing::ElementsAre;
using testing::Pair;

class HttpClientTest : public testing::Test {
 protected:
  HttpRequest Post(const std::string& endpoint, std::vector<FormField> form) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server.ApiUrl(endpoint);
    request.form = std::move(form);
    request.timeoutSeconds = 10;
    return request;
  }
  // Leaves the method unset and relies on the request's default being GET.
  HttpRequest Get(const std::string& host, const std::string& path) {
    HttpRequest request;
    request.url = server.Sim().Url(host, path);
    request.timeoutSeconds = 10;
    return request;
  }
  // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
  // the caller has to check for that.
  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Declared before the client, whose initialiser takes the server's configuration; the client is
  // therefore also destroyed first.
  test_support::SimTestServer server;
  HttpClient client{server.ClientConfig()};
};

TEST_F(HttpClientTest, MultipartFieldsArriveInOrderAndUnchanged) {
  // Semicolons, equals signs, quotes and ampersands have a meaning in form encodings or headers,
  // so values that hold them show whether anything is escaped or split on the way.
  const std::string filters = R"({"brand":[1],"names":["a;b=c"]})";
  HttpResponse response = RunOne(client, Post("Search/getSearchInfo", {{"user_id", "7"},
                                                                       {"filters", filters},
                                                                       {"country", "BR"},
                                                                       {"note", "S\xc3\xa3o Paulo & =;"}}));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.status, 200);
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].endpoint, "Search/getSearchInfo");
  // ElementsAre checks the order too, and that no further field arrived.
  EXPECT_THAT(log[0].form, ElementsAre(Pair("user_id", "7"), Pair("filters", filters),
                                       Pair("country", "BR"), Pair("note", "S\xc3\xa3o Paulo & =;")));
  EXPECT_TRUE(nlohmann::json::parse(response.body).contains("values"));
}

TEST_F(HttpClientTest, EmptyFormStillPostsMultipart) {
  HttpResponse response = RunOne(client, Post("Vehicle/checkConnection", {}));
  ASSERT_TRUE(response.ok) << response.error;
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  // The method has to stay POST even though there is no field to send.
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_TRUE(log[0].form.empty());
}

TEST_F(HttpClientTest, PutSendsTheWholeBodyWithItsContentType) {
  const std::string body =
      R"({"register_data":{"id":0,"placa":"ABC1D23","obs":"a;b=c&d"},"language":"pt_br","country":"BR"})";
  HttpRequest request;
  request.method = HttpMethod::Put;
  request.url = server.ApiUrl("VehicleRegister/saveVehicleRegisterInfo");
  request.body = body;
  request.contentType = "application/json";
  request.timeoutSeconds = 10;
  HttpResponse response = RunOne(client, request);
  ASSERT_TRUE(response.ok) << response.error;
  auto reply = nlohmann::json::parse(response.body);
  EXPECT_TRUE(reply["success"].get<bool>());
  // The request carried id 0, and the reply returns a positive id in its place.
  EXPECT_GT(reply["id"].get<int>(), 0);
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "PUT");
  EXPECT_EQ(log[0].body, body);
  EXPECT_EQ(log[0].contentType, "application/json");
}

TEST_F(HttpClientTest, RawBodyWithoutContentTypeIsNotLabelledAsAForm) {
  HttpRequest request;
  request.method = HttpMethod::Put;
  request.url = server.ApiUrl("VehicleRegister/saveVehicleRegisterInfo");
  request.body = "plain";
  RunOne(client, request);
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  // HTTP libraries may label a raw body as a form by default; the empty value shows that no such
  // header went out.
  EXPECT_EQ(log[0].contentType, "");
  EXPECT_EQ(log[0].body, "plain");
}

TEST_F(HttpClientTest, HeadersAreSentAndReadWithoutRegardToCase) {
  HttpRequest request = Get("media.localhost", "/about/image/about_team.png");
  // Sent in mixed case and looked up in lower case below, so a lookup that compared case would
  // find nothing.
  request.headers = {{"X-Amz-Content-SHA256", "UNSIGNED-PAYLOAD"}, {"X-Trace", "1"}};
  HttpResponse response = RunOne(client, request);
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.Header("content-type").value_or(""), "image/png");
  EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Header("x-amz-content-sha256").value_or(""), "UNSIGNED-PAYLOAD");
}

TEST_F(HttpClientTest, GetReturnsTheExactBytes) {
  const std::string expected = FileBytes(operator_sim::DefaultMediaDir() / "about/image/about_team.png");
  // Without this, a missing file would match an empty reply and the test would check nothing.
  ASSERT_FALSE(expected.empty());
  HttpResponse response = RunOne(client, Get("media.localhost", "/about/image/about_team.png"));
  ASSERT_TRUE(response.ok) << response.error;
  // Asserting the size first ends the test on a short reply, before a mismatch could print two
  // binary strings.
  ASSERT_EQ(response.Bytes().size(), expected.size());
  EXPECT_EQ(response.body, expected);
  EXPECT_EQ(response.bytesDownloaded, static_cast<int64_t>(expected.size()));
}

TEST_F(HttpClientTest, HeadReportsTheLengthWithoutABody) {
  const auto size = std::filesystem::file_size(operator_sim::DefaultMediaDir() / "about/image/about_team.png");
  HttpRequest request = Get("media.localhost", "/about/image/about_team.png");
  request.method = HttpMethod::Head;
  HttpResponse response = RunOne(client, request);
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_TRUE(response.body.empty());
  // The length can come only from the reply's headers here, since a HEAD reply has no body to
  // count.
  EXPECT_EQ(response.contentLength, static_cast<int64_t>(size));
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "HEAD");
}

TEST_F(HttpClientTest, UnwantedBytesAreCountedButNotKept) {
  server.Sim().Script("Search/getVehicles", {ScriptedReply::Raw(std::string(5000, 'x'))});
  HttpRequest request = Post("Search/getVehicles", {});
  request.wantBytes = false;
  HttpResponse response = RunOne(client, request);
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(response.bytesDownloaded, 5000);
}

TEST_F(HttpClientTest, ProgressReportsDownloadAndUploadUpToTheirTotals) {
  // The two sizes differ, so download and upload counters that were swapped would show in the
  // totals.
  constexpr int64_t DOWN = 3 * 1024 * 1024;
  constexpr int64_t UP = 1024 * 1024;
  server.Sim().Script("VehicleRegister/saveVehicleRegisterInfo",
                      {ScriptedReply::Raw(std::string(DOWN, 'd'))});
  HttpRequest request;
  request.method = HttpMethod::Put;
  request.url = server.ApiUrl("VehicleRegister/saveVehicleRegisterInfo");
  request.body = std::string(UP, 'u');
  request.contentType = "text/plain";
  std::vector<HttpProgress> seen;
  request.onProgress = [&seen](const HttpProgress& progress) { seen.push_back(progress); };
  HttpResponse response = RunOne(client, request);
  ASSERT_TRUE(response.ok) << response.error;
  // Has to end the test on failure, because back() on an empty vector is undefined.
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) {
    // Neighbouring reports may be equal, since one direction can stand still while the other
    // moves, but neither count may fall.
    EXPECT_GE(seen[i].downloaded, seen[i - 1].downloaded);
    EXPECT_GE(seen[i].uploaded, seen[i - 1].uploaded);
  }
  // The last report must carry the final totals, so that a caller watching progress alone still
  // sees both directions complete.
  EXPECT_EQ(seen.back().downloaded, DOWN);
  EXPECT_EQ(seen.back().downloadTotal, DOWN);
  EXPECT_EQ(seen.back().uploaded, UP);
  EXPECT_EQ(seen.back().uploadTotal, UP);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  // The delay keeps the request unanswered while it is cancelled below.
  server.Sim().Script("Search/getVehicles", {ScriptedReply::Delay(800)});
  bool called = false;
  RequestId id = client.Send(Post("Search/getVehicles", {}), [&called](HttpResponse) { called = true; });
  EXPECT_EQ(client.InFlight(), 1u);
  EXPECT_TRUE(client.Cancel(id));
  // The first call already removed the request, so the same id is now unknown and gives false.
  EXPECT_FALSE(client.Cancel(id));
  // Nothing was polled in between: cancelling lowers the count at once.
  EXPECT_EQ(client.InFlight(), 0u);
  // A later request on the same client still completes, and the cancelled one stays silent.
  HttpResponse other = RunOne(client, Post("Vehicle/checkConnection", {}));
  EXPECT_TRUE(other.ok) << other.error;
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CancelFromProgressCallbackStopsTheTransfer) {
  server.Sim().Script("Search/getVehicles", {ScriptedReply::Raw(std::string(8 * 1024 * 1024, 'x'))});
  bool called = false;
  // Captured by reference because the id is known only when Send returns, after the progress
  // callback has been set.
  RequestId id = 0;
  HttpRequest request = Post("Search/getVehicles", {});
  request.onProgress = [&](const HttpProgress& progress) {
    // This cancels from inside the client's own callback, so the client must cope with losing a
    // request while it reports on it. With an 8 MiB reply the first bytes arrive well before the
    // end.
    if (progress.downloaded > 0) client.Cancel(id);
  };
  id = client.Send(request, [&called](HttpResponse) { called = true; });
  PollUntilIdle(client);
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RequestsOverlapAndCallBackInTheOrderTheyFinish) {
  // The request sent first is held back by 400 ms, so the finishing order is the reverse of the
  // sending order.
  server.Sim().Script("Search/getSearchInfo", {ScriptedReply::Delay(400)});
  std::vector<std::string> order;
  client.Send(Post("Search/getSearchInfo", {{"country", "BR"}}),
              [&order](HttpResponse r) { order.push_back("slow:" + std::to_string(r.status)); });
  client.Send(Post("Vehicle/checkConnection", {}),
              [&order](HttpResponse r) { order.push_back("fast:" + std::to_string(r.status)); });
  EXPECT_EQ(client.InFlight(), 2u);
  PollUntilIdle(client);
  EXPECT_THAT(order, ElementsAre("fast:200", "slow:200"));
  EXPECT_EQ(server.Sim().Log().size(), 2u);
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest) {
  std::vector<long> statuses;
  client.Send(Post("Vehicle/checkConnection", {}), [&](HttpResponse first) {
    statuses.push_back(first.status);
    // The new request joins while the client is still delivering the first reply, and polling has
    // to go on until this one is done as well.
    client.Send(Post("Vehicle/unknownEndpoint", {}),
                [&](HttpResponse second) { statuses.push_back(second.status); });
  });
  PollUntilIdle(client);
  // An unknown endpoint still counts as a reply: its 404 reaches the callback like any other
  // status.
  EXPECT_THAT(statuses, ElementsAre(200, 404));
}

// A reply past the request's byte limit is aborted whether its length is announced or not; the
// sink never receives more than the limit, and a reply at the limit is whole.
TEST_F(HttpClientTest, RepliesPastTheirByteLimitAreAbortedWhileTheyArrive) {
  // The 4000 bytes exceed a limit of 1000 and exactly meet one of 4000, which is still allowed.
  const std::string body(4000, 'x');
  struct Case {
    const char* name;
    ScriptedReply reply;
    int64_t limit;
    bool tooLarge;
  };
  // With an announced length the excess is known before the body arrives; without one the client
  // can find it only by counting.
  for (const Case& c : {Case{"announced", ScriptedReply::Raw(body), 1000, true},
                        Case{"unannounced", ScriptedReply::Drip(0, body), 1000, true},
                        Case{"announced at the limit", ScriptedReply::Raw(body), 4000, false},
                        Case{"unannounced at the limit", ScriptedReply::Drip(0, body), 4000, false}}) {
    SCOPED_TRACE(c.name);
    for (bool sink : {false, true}) {
      server.Sim().Script("Search/getVehicles", {c.reply});
      HttpRequest request = Post("Search/getVehicles", {});
      request.maxBodyBytes = c.limit;
      std::string sunk;
      if (sink) request.onBody = [&sunk](std::string_view bytes) { sunk.append(bytes); return true; };
      HttpResponse response = RunOne(client, request);
      EXPECT_EQ(response.tooLarge, c.tooLarge);
      EXPECT_EQ(response.ok, !c.tooLarge) << response.error;
      const std::string& got = sink ? sunk : response.body;
      if (c.tooLarge) {
        EXPECT_EQ(response.error, "Reply larger than 1000 bytes");
        // The sink may already hold anything up to the limit when the transfer is aborted, whereas
        // the body is dropped altogether.
        EXPECT_LE(got.size(), 1000u);
        EXPECT_TRUE(response.body.empty());
      } else {
        EXPECT_EQ(got, body);
      }
    }
  }
}

TEST_F(HttpClientTest, RequestsWithoutALimitAreStillBounded) {
  HttpRequest request = Get("media.localhost", "/about/image/about_team.png");
  // Zero means that the request sets no limit of its own, and the default applies instead. One
  // byte more than DEFAULT_MAX_BODY_BYTES, sent without an announced length, is enough to be
  // refused.
  EXPECT_EQ(request.maxBodyBytes, 0);
  server.Sim().Script("media.localhost/about/image/about_team.png",
                      {ScriptedReply::Drip(0, std::string(DEFAULT_MAX_BODY_BYTES + 1, 'x'))});
  HttpResponse response = RunOne(client, request);
  EXPECT_TRUE(response.tooLarge);
}

TEST_F(HttpClientTest, PlainAddressesAreRefusedWithoutContact) {
  std::string url = server.ApiUrl("Vehicle/checkConnection");
  // The slices below depend on this prefix: substr(5) drops "https" but keeps "://", so another
  // scheme can be put in front, and substr(8) leaves an address with no scheme.
  ASSERT_EQ(url.rfind("https://", 0), 0u);
  for (std::string plain : {"http" + url.substr(5), "HTTP" + url.substr(5), "ftp" + url.substr(5), url.substr(8)}) {
    SCOPED_TRACE(plain);
    HttpRequest request;
    request.url = plain;
    HttpResponse polled = RunOne(client, request);
    EXPECT_FALSE(polled.ok);
    EXPECT_THAT(polled.error, testing::StartsWith("Refused a plain or unknown address"));
    // The path and query never reach the log line.
    EXPECT_THAT(polled.error, testing::Not(testing::HasSubstr("checkConnection")));
    BlockingHttpClient blocking(server.ClientConfig());
    // Both clients have to refuse with the same text, so callers can treat the two alike.
    EXPECT_EQ(blocking.Send(request).error, polled.error);
  }
  EXPECT_TRUE(server.Sim().Log().empty());
}

// A proxy named by the environment is not used for the loopback simulator.
TEST_F(HttpClientTest, LoopbackIsReachedPastAProxyFromTheEnvironment) {
  // The port comes from ClosedPort, so a request sent through this proxy would find nobody
  // listening and fail.
  const std::string proxy = "http://127.0.0.1:" + std::to_string(varko::test::ClosedPort());
  // Both spellings are set because libraries differ in the one they read.
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) setenv(name, proxy.c_str(), 1);
  // Names an unrelated host, so the environment itself does not exempt the loopback address.
  setenv("no_proxy", "example.test", 1);
  HttpRequest request = Get("api.localhost", "/__sim/log");
  HttpResponse polled = RunOne(client, request);
  // This client is created after the variables are set, while the fixture's was created before, so
  // both orders are covered.
  BlockingHttpClient blocking(server.ClientConfig());
  HttpResponse blocked = blocking.Send(request);
  // The environment belongs to the whole process, so the variables are removed before the checks
  // and do not reach later tests.
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy"}) unsetenv(name);
  EXPECT_TRUE(polled.ok) << polled.error;
  EXPECT_TRUE(blocked.ok) << blocked.error;
}

// A reply that drips a byte at a time ends at the request's time-out.
TEST_F(HttpClientTest, ADrippingReplyEndsAtTheTimeOut) {
  // At 150 ms a byte, 100 bytes would take about 15 seconds, so the 0.5 second limit strikes after
  // a few of them. Bytes keep arriving, so a limit on silence alone would not end the request.
  server.Sim().Script("Search/getVehicles", {ScriptedReply::Drip(150, std::string(100, 'x'))});
  HttpRequest request = Post("Search/getVehicles", {});
  request.timeoutSeconds = 0.5;
  HttpResponse response = RunOne(client, request);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "Request timeout");
  server.Sim().Reset();
}

// Handles are reused from one request to the next; nothing of the last request travels with the
// next one.
TEST_F(HttpClientTest, AReusedHandleCarriesNothingOfTheLastRequest) {
  // The method, body, type, header and limit set here would each show in the checks below if they
  // carried over; a limit of 1, for example, would mark the second reply as too large.
  HttpRequest put;
  put.method = HttpMethod::Put;
  put.url = server.ApiUrl("Vehicle/put");
  put.body = "payload";
  put.contentType = "application/json";
  put.headers = {{"X-Once", "1"}};
  put.maxBodyBytes = 1;
  // The response is dropped, since this request matters only for the settings it could leave
  // behind.
  RunOne(client, put);
  HttpResponse response = RunOne(client, Get("api.localhost", "/app_api/Search/getVehicles"));
  EXPECT_FALSE(response.tooLarge);
  auto log = server.Sim().Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].method, "GET");
  EXPECT_TRUE(log[1].body.empty());
  EXPECT_FALSE(log[1].Header("X-Once").has_value());
  EXPECT_FALSE(log[1].Header("Content-Type").has_value());
}

}  // namespace
}  // namespace platform::net
