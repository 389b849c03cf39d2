/*
 * Checks the simulator's building blocks mostly without a running server: host routing, media file
 * lookup, command line options and certificate files. The parts are called directly with hand-made
 * requests, arguments or temporary folders, so a failure points at one part. The certificate tests
 * depend on the order of their steps, since each call to LoadOrCreateCertificates sees the files
 * the previous one left. The last test builds a whole OperatorSim, but to see it refuse to start.
 */
#include "tests/tools/operator-sim/SimTestServer.h"
#include "tools/operator-sim/HostRouter.h"
#include "tools/operator-sim/MediaService.h"
#include "tools/operator-sim/SimCertificates.h"
#include "tools/operator-sim/SimOptions.h"

#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace operator_sim {
namespace {

// Replies with its own name, so the body tells which service the router picked.
class FixedService : public HostService {
 public:
  explicit FixedService(std::string name) : _name(std::move(name)) {}
  SimReply Handle(const SimRequest&) override { return SimReply::Text(_name); }

 private:
  std::string _name;
};

// The wildcard is added first and the exact name still wins, so the order of Add does not decide.
// "*." stands for one or more labels (hml, a.b) but not for an empty one, and the dot counts:
// xapi.localhost does not match.
TEST(HostRouter, ExactNamesWinThenWildcardsBelowTheName) {
  HostRouter router;
  router.Add("*.api.localhost", std::make_shared<FixedService>("env"));
  router.Add("api.localhost", std::make_shared<FixedService>("api"));
  SimRequest request;
  auto name = [&](const std::string& host) {
    auto service = router.Find(host);
    return service ? service->Handle(request).body : std::string("none");
  };
  EXPECT_EQ(name("api.localhost"), "api");
  EXPECT_EQ(name("hml.api.localhost"), "env");
  EXPECT_EQ(name("a.b.api.localhost"), "env");
  EXPECT_EQ(name("xapi.localhost"), "none");
  EXPECT_EQ(name(".api.localhost"), "none");
  EXPECT_EQ(name("localhost"), "none");
}

TEST(HostRouter, HostNameDropsPortAndCase) {
  EXPECT_EQ(HostName("API.Localhost:8443"), "api.localhost");
  EXPECT_EQ(HostName("media.localhost"), "media.localhost");
  // An IPv6 address holds colons itself, so the port is cut after the closing bracket, not at the
  // first colon.
  EXPECT_EQ(HostName("[::1]:8443"), "[::1]");
}

TEST(MediaService, PathsLeavingTheFolderAreRefused) {
  MediaService media(DefaultMediaDir());
  SimRequest request;
  request.method = "GET";
  // Paths that climb out of the folder, name a folder or name no file all get the same 404.
  for (const std::string path : {"/../data/users.json", "/register/../../data/users.json", "/",
                                 "/register", "/register/image/missing.png"}) {
    request.path = path;
    EXPECT_EQ(media.Handle(request).status, 404) << path;
  }
  // A "." step stays inside the folder, so the path still resolves to the file.
  request.path = "/register/./image/exterior_front.png";
  SimReply reply = media.Handle(request);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "image/png");
  // The same path was just served for GET, so the 405 comes from the method.
  request.method = "POST";
  EXPECT_EQ(media.Handle(request).status, 405);
}

struct OptionCase {
  std::vector<std::string> args;
  bool ok;
};

// GoogleTest finds this overload by its name and prints the arguments in failure messages instead
// of raw bytes.
void PrintTo(const OptionCase& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << arg << " ";
}

class SimOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(SimOptionsTest, ParsesOrRefuses) {
  std::string error;
  auto parsed = ParseOptions(GetParam().args, &error);
  EXPECT_EQ(parsed.has_value(), GetParam().ok) << error;
  if (!GetParam().ok) {
    EXPECT_FALSE(error.empty());
  }
}

// The refused cases are an option without its value, a port above 65535, a number with trailing
// letters, an unknown option and a name without its dashes. Port 0 is valid, and so are no
// arguments at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimOptionsTest,
    testing::Values(OptionCase{{}, true}, OptionCase{{"--port", "0"}, true},
                    OptionCase{{"--port", "8443", "--ca", "/tmp/x.pem"}, true},
                    OptionCase{{"--help"}, true}, OptionCase{{"--port"}, false},
                    OptionCase{{"--port", "70000"}, false}, OptionCase{{"--port", "12ab"}, false},
                    OptionCase{{"--verbose"}, false}, OptionCase{{"port", "1"}, false}));

TEST(SimOptions, ValuesReachTheConfig) {
  std::string error;
  auto parsed = ParseOptions({"--port", "8443", "--ca", "/tmp/ca.pem", "--media", "/m"}, &error);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->config.port, 8443);
  EXPECT_EQ(parsed->config.caPath, "/tmp/ca.pem");
  EXPECT_EQ(parsed->config.mediaDir, "/m");
  // An option that was not given keeps its default.
  EXPECT_EQ(parsed->config.dataDir, DefaultDataDir());
}

// A file that cannot be opened reads as an empty string, so callers must check for that before
// comparing texts.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SimCertificates, CaIsReusedWhenPresentAndRemadeWithoutItsKey) {
  test_support::TempDir dir;
  // "sub" does not exist yet, so the call has to create the folder as well.
  auto caPath = dir.Path() / "sub" / "ca.pem";
  std::string error;
  ASSERT_TRUE(LoadOrCreateCertificates(caPath, &error)) << error;
  const std::string first = FileText(caPath);
  // Without this check, two unreadable files would compare equal below and pass for a reused CA.
  ASSERT_FALSE(first.empty());
  // The private key must not be readable by the group.
  EXPECT_EQ(std::filesystem::status(CaKeyPath(caPath)).permissions() & std::filesystem::perms::group_read,
            std::filesystem::perms::none);
  ASSERT_TRUE(LoadOrCreateCertificates(caPath, &error)) << error;
  EXPECT_EQ(FileText(caPath), first);
  // A CA certificate without its key cannot sign anything, so both are made anew and the
  // certificate text changes.
  std::filesystem::remove(CaKeyPath(caPath));
  ASSERT_TRUE(LoadOrCreateCertificates(caPath, &error)) << error;
  EXPECT_NE(FileText(caPath), first);
}

TEST(SimCertificates, ServerCertificateIsSignedByTheCaForEveryServiceName) {
  test_support::TempDir dir;
  std::string error;
  auto certs = LoadOrCreateCertificates(dir.Path() / "ca.pem", &error);
  ASSERT_TRUE(certs) << error;
  EXPECT_EQ(X509_verify(certs->serverCert.get(), certs->caKey.get()), 1);
  for (const std::string host : {"localhost", "api.localhost", "media.localhost", "images.localhost",
                                 "hml.api.localhost", "exterior.s3.localhost"}) {
    // X509_check_host gives 1 for a match, 0 for none and a negative number on error, hence the
    // comparison with 1 and not a truth test.
    EXPECT_EQ(X509_check_host(certs->serverCert.get(), host.c_str(), host.size(), 0, nullptr), 1) << host;
  }
  // a.b.api.localhost is routed to the "*.api.localhost" service in the router test, yet the
  // certificate does not cover it: names two labels below api.localhost fail host checking.
  for (const std::string host : {"example.com", "a.b.api.localhost", "other.localhost"}) {
    EXPECT_NE(X509_check_host(certs->serverCert.get(), host.c_str(), host.size(), 0, nullptr), 1) << host;
  }
}

TEST(OperatorSim, StartFailsWithoutSampleData) {
  test_support::TempDir dir;
  SimConfig config;
  config.caPath = dir.Path() / "ca.pem";
  config.dataDir = dir.Path() / "missing";
  OperatorSim sim(config);
  std::string error;
  EXPECT_FALSE(sim.Start(&error));
  // The message has to contain the path of the folder that is not there.
  EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace operator_sim
