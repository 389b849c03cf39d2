/*
 * Sends requests that must fail through the polled and the blocking HTTP client against a
 * simulated operator server, and checks the ok flag, error text, status and body that come back.
 * One table of failure cases runs through both clients, so both must report the same text. For
 * each case the fixture scripts the simulator, builds the request and leaves the sending to the
 * test, all while its own server is alive. The later tests cover refused and accepted
 * certificates, the log line for a refusal and an unsupported address scheme.
 */
#include "platform/net/BlockingHttpClient.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "tests/tools/operator-sim/SimTestServer.h"
#include "tools/operator-sim/SimCertificates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/ClosedPort.h"

namespace platform::net {
namespace {

using operator_sim::ScriptedReply;
using test_support::RunOne;
using testing::HasSubstr;
using testing::Not;

using varko::test::ClosedPort;

// The texts that the REST client reads as "no connection".
const char* const CONNECTION_TEXTS[] = {"Request timeout", "Cannot connect to destination host",
                                        "Could not resolve host"};

// Guards the TLS tests: a refused certificate whose error held one of these texts would be taken
// for a missing connection.
void ExpectNoConnectionText(const std::string& error) {
  for (const char* text : CONNECTION_TEXTS) EXPECT_THAT(error, Not(HasSubstr(text)));
}

struct FailureCase {
  std::string name;
  // May be null, and Request() then skips it. It runs before url and before anything is sent, so
  // the scripted reply is waiting when the request arrives.
  std::function<void(operator_sim::OperatorSim&)> script;
  // A function and not a string, because the address depends on the fixture's simulator, which
  // does not exist yet when the case table is built.
  std::function<std::string(operator_sim::OperatorSim&)> url;
  double timeoutSeconds;
  // Matched as a substring, so more detail around it passes, while status and body must match
  // exactly.
  std::string expectedError;
  long expectedStatus;
  std::string expectedBody;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class HttpFailureTest : public testing::TestWithParam<FailureCase> {
 protected:
  // Has a side effect: it scripts the server as well as building the request, so each test calls
  // it once, just before sending.
  HttpRequest Request() {
    const FailureCase& c = GetParam();
    if (c.script) c.script(server.Sim());
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = c.url(server.Sim());
    request.form = std::vector<FormField>{{"user_id", "7"}};
    request.timeoutSeconds = c.timeoutSeconds;
    return request;
  }
  void Check(const HttpResponse& response) {
    const FailureCase& c = GetParam();
    EXPECT_FALSE(response.ok);
    EXPECT_THAT(response.error, HasSubstr(c.expectedError));
    EXPECT_EQ(response.status, c.expectedStatus);
    EXPECT_EQ(response.body, c.expectedBody);
  }
  test_support::SimTestServer server;
};

TEST_P(HttpFailureTest, PolledClientReportsTheLayerText) {
  HttpClient client(server.ClientConfig());
  Check(RunOne(client, Request()));
}

TEST_P(HttpFailureTest, BlockingClientReportsTheSameText) {
  BlockingHttpClient client(server.ClientConfig());
  Check(client.Send(Request()));
}

std::string ApiUrl(operator_sim::OperatorSim& sim, const std::string& endpoint) {
  return sim.Url("api.localhost", "/app_api/" + endpoint);
}

// The first three cases end without an HTTP reply and so expect status 0 and an empty body; the
// last two get a complete reply and keep its code and body. The closing lambda turns each case
// name into a test name suffix, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailureTest,
    testing::Values(
        FailureCase{"Refused", nullptr,
                    [](operator_sim::OperatorSim&) {
                      return "https://api.localhost:" + std::to_string(ClosedPort()) + "/app_api/x";
                    },
                    5, "Cannot connect to destination host", 0, ""},
        FailureCase{"Unresolvable", nullptr,
                    [](operator_sim::OperatorSim&) { return std::string("https://nohost.invalid/app_api/x"); },
                    5, "Could not resolve host", 0, ""},
        FailureCase{"SlowServer",
                    [](operator_sim::OperatorSim& sim) {
                      // The scripted delay outlasts this case's timeout of 0.4 s, so the client
                      // gives up before any status arrives.
                      sim.Script("Search/getVehicles", {ScriptedReply::Delay(3000)});
                    },
                    [](operator_sim::OperatorSim& sim) { return ApiUrl(sim, "Search/getVehicles"); },
                    0.4, "Request timeout", 0, ""},
        FailureCase{"ServerError",
                    [](operator_sim::OperatorSim& sim) {
                      // The transport succeeds here, yet ok must be false; the body stays readable
                      // beside the error.
                      sim.Script("Search/getVehicles", {ScriptedReply::Status(500, "boom")});
                    },
                    [](operator_sim::OperatorSim& sim) { return ApiUrl(sim, "Search/getVehicles"); },
                    5, "HTTP/1.1 500 Internal Server Error", 500, "boom"},
        FailureCase{"UnknownEndpoint", nullptr,
                    [](operator_sim::OperatorSim& sim) { return ApiUrl(sim, "Nothing/here"); },
                    5, "HTTP/1.1 404 Not Found", 404, "unknown endpoint Nothing/here"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Compares the whole text where the table above accepts a substring, so anything added before or
// after the status line fails here.
TEST(HttpErrorText, ServerErrorTextIsExact) {
  test_support::SimTestServer server;
  server.Sim().Script("Vehicle/checkConnection", {ScriptedReply::Status(503, "later")});
  HttpClient client(server.ClientConfig());
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.ApiUrl("Vehicle/checkConnection");
  HttpResponse response = RunOne(client, request);
  EXPECT_EQ(response.error, "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(response.Text(), "later");
}

// The server stays the same in these tests; what changes is the client's configuration, and with
// it the CA that the client accepts, or the host name asked for.
class HttpTlsTest : public testing::Test {
 protected:
  HttpResponse Fetch(const HttpClientConfig& config) {
    HttpClient client(config);
    HttpRequest request;
    request.url = server.ApiUrl("Vehicle/checkConnection");
    request.timeoutSeconds = 5;
    return RunOne(client, request);
  }
  test_support::SimTestServer server;
};

TEST_F(HttpTlsTest, CertificateFromAnotherCaIsRejected) {
  test_support::TempDir otherDir;
  std::string error;
  auto other = operator_sim::LoadOrCreateCertificates(otherDir.Path() / "ca.pem", &error);
  // Stops here on failure: without the second CA file the request could fail for a reason that has
  // nothing to do with trust.
  ASSERT_TRUE(other) << error;
  HttpResponse response = Fetch({(otherDir.Path() / "ca.pem").string()});
  EXPECT_FALSE(response.ok);
  EXPECT_FALSE(response.error.empty());
  ExpectNoConnectionText(response.error);
  // An empty request log shows that the connection was given up during the handshake, before any
  // part of the request was handled.
  EXPECT_TRUE(server.Sim().Log().empty());
}

TEST_F(HttpTlsTest, SystemStoreDoesNotTrustTheTestCa) {
  // The empty configuration names no CA file, which leaves the client with the system's store.
  HttpResponse response = Fetch({});
  EXPECT_FALSE(response.ok);
  ExpectNoConnectionText(response.error);
}

TEST_F(HttpTlsTest, WildcardNamesOfTheServerCertificateVerify) {
  HttpClient client(server.ClientConfig());
  // A certificate wildcard stands for one label: *.api.localhost matches hml.api.localhost but not
  // api.localhost, so both forms are tried.
  for (const std::string host : {"hml.api.localhost", "api.localhost", "media.localhost"}) {
    HttpRequest request;
    request.url = server.Sim().Url(host, "/__sim/log");
    request.timeoutSeconds = 5;
    HttpResponse response = RunOne(client, request);
    EXPECT_TRUE(response.ok) << host << ": " << response.error;
  }
}

// A refused certificate is logged with its kind (never the address's path or query); the reply's
// error text stays the library's own.
TEST_F(HttpTlsTest, CertificateFailuresAreLoggedWithTheirKind) {
  test_support::TempDir otherDir;
  std::string error;
  ASSERT_TRUE(operator_sim::LoadOrCreateCertificates(otherDir.Path() / "ca.pem", &error)) << error;
  // This server presents an expired certificate. Its case uses the server's own client
  // configuration, so the CA is accepted and the date is left as the reason for refusal.
  test_support::SimTestServer expired(true);
  struct Case {
    const char* what;
    HttpClientConfig config;
    std::string url;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"unknown CA", {(otherDir.Path() / "ca.pem").string()}, server.ApiUrl("Vehicle/checkConnection?key=1"),
       "TLS failure with https://api.localhost:" + std::to_string(server.Sim().Port()) + ": unknown CA"},
      {"wrong host", server.ClientConfig(), server.Sim().Url("elsewhere.localhost", "/x?key=1"), ": wrong host"},
      {"certificate expired", expired.ClientConfig(), expired.ApiUrl("Vehicle/checkConnection?key=1"),
       "TLS failure with https://api.localhost:" + std::to_string(expired.Sim().Port()) + ": certificate expired"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> logged;
    // The sink holds a reference to this iteration's vector, so it must be replaced before the
    // vector goes out of scope.
    auto previous = varko::Log::SetSink([&logged](varko::LogLevel, std::string_view line) { logged.emplace_back(line); });
    HttpClient client(c.config);
    HttpRequest request;
    request.url = c.url;
    request.timeoutSeconds = 5;
    const HttpResponse response = RunOne(client, request);
    // Restored before the checks, because a failing ASSERT returns from the test at once and would
    // leave a sink that writes into a destroyed vector.
    varko::Log::SetSink(previous);
    EXPECT_FALSE(response.ok) << c.what;
    // Exactly one line per refusal; the ASSERT also guards the access to logged[0] below.
    ASSERT_EQ(logged.size(), 1u) << c.what;
    EXPECT_THAT(logged[0], HasSubstr(c.logged)) << c.what;
    EXPECT_THAT(logged[0], Not(HasSubstr("key=1"))) << c.what;
  }
  // The refused peers never saw a request.
  EXPECT_TRUE(expired.Sim().Log().empty());
}

// The failure has to arrive as an ordinary response, so a caller needs no second error path for
// addresses that cannot be sent.
TEST(HttpSetup, UnsupportedSchemeFailsThroughTheCallback) {
  HttpClient client;
  HttpRequest request;
  request.url = "ftp://localhost/file";
  HttpResponse response = RunOne(client, request);
  EXPECT_FALSE(response.ok);
  EXPECT_FALSE(response.error.empty());
}

}  // namespace
}  // namespace platform::net
