/*
 * Uploads objects to the simulator's S3-style store with curl's own request signing and checks
 * what is kept and what is refused. The fixture takes access key, secret and buckets from the
 * default app config, and Put signs with them unless a test passes a wrong value. Results are read
 * twice over: from the reply, and from the store through Objects() or the control channel's
 * listing. Refused and broken uploads must leave no object behind.
 */
#include "tests/tools/operator-sim/SimClient.h"
#include "tests/tools/operator-sim/SimCurlSigV4.h"
#include "tools/operator-sim/ObjectStoreService.h"

#include <gtest/gtest.h>

namespace {

using operator_sim::ObjectStoreSettings;
using operator_sim::Sha256Hex;
using test_support::CurlSignedPut;

class SimObjectStoreTest : public ::testing::Test {
 protected:
  // The bucket is part of the host name, not of the path: bucket "b" with key "k/x.jpg" goes to
  // host b.s3.localhost, path /k/x.jpg.
  std::string Url(const std::string& bucket, const std::string& key) {
    return server.Sim().Url(bucket + ".s3.localhost", "/" + key);
  }
  // An empty secret or hash stands for the right one, the configured secret and the SHA-256 of the
  // body, so a test names just the part it wants wrong.
  test_support::CurlPutResult Put(const std::string& bucket, const std::string& key, const std::string& body,
                                  const std::string& secret = "", const std::string& hash = "") {
    return CurlSignedPut(Url(bucket, key), server.CaPath(), settings.accessKey,
                         secret.empty() ? settings.secretKey : secret, body, hash.empty() ? Sha256Hex(body) : hash);
  }

  test_support::SimTestServer server;
  ObjectStoreSettings settings = ObjectStoreSettings::FromAppConfig(operator_sim::DefaultAppConfig());
  // The check for an empty set keeps the fixture from dereferencing begin() of nothing. The first
  // test then reports a config without buckets as a plain failure.
  std::string bucket = settings.buckets.empty() ? "" : *settings.buckets.begin();
};

TEST_F(SimObjectStoreTest, EveryConfiguredBucketStoresAPutSignedByAnotherSigner) {
  ASSERT_FALSE(settings.buckets.empty());
  ASSERT_FALSE(settings.secretKey.empty());
  for (const std::string& name : settings.buckets) {
    // The bucket name makes the bodies differ, so an object stored under the wrong bucket would be
    // noticed. The 5000 bytes of 0x7f add length and unprintable content.
    std::string body = "picture of " + name + std::string(5000, '\x7f');
    // The key is sent percent-encoded and stored decoded: a%20b%2Bc.jpg becomes "a b+c.jpg", which
    // is the name the lookups below use.
    auto result = Put(name, "registers/9/a%20b%2Bc.jpg", body);
    EXPECT_EQ(result.code, CURLE_OK);
    EXPECT_EQ(result.status, 200) << result.body;
    EXPECT_EQ(server.Sim().Objects().Object(name, "registers/9/a b+c.jpg"), body);
  }
  test_support::SimClient client(server);
  auto listing = nlohmann::json::parse(client.Control(platform::net::HttpMethod::Get, "objects").body);
  for (const std::string& name : settings.buckets) {
    ASSERT_TRUE(listing.contains(name));
    EXPECT_EQ(listing[name]["registers/9/a b+c.jpg"]["sha256"],
              Sha256Hex("picture of " + name + std::string(5000, '\x7f')));
  }
  // A reset through the control channel empties the store, so the object found above is gone.
  client.Control(platform::net::HttpMethod::Post, "reset");
  EXPECT_FALSE(server.Sim().Objects().Object(bucket, "registers/9/a b+c.jpg"));
}

TEST_F(SimObjectStoreTest, WrongSignaturesAndHashesGetTheStoresXmlError) {
  struct Case {
    std::string name;
    std::string bucket;
    std::string secret;
    std::string hash;
    long status;
    std::string code;
  };
  // A hash that does not belong to the body is answered like a wrong secret, with 403 and
  // SignatureDoesNotMatch. The unknown bucket is signed correctly, so its 404 comes from the name
  // alone.
  const std::vector<Case> cases = {
      {"wrong secret", bucket, "wrong-secret-wrong-secret-wrong-secret-00", "", 403, "SignatureDoesNotMatch"},
      {"hash of another body", bucket, "", Sha256Hex("another body"), 403, "SignatureDoesNotMatch"},
      {"unknown bucket", "no-such-bucket", "", "", 404, "NoSuchBucket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = Put(c.bucket, "k/x.jpg", "the body", c.secret, c.hash);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.body.find("<Code>" + c.code + "</Code>"), std::string::npos) << result.body;
    EXPECT_FALSE(server.Sim().Objects().Object(c.bucket, "k/x.jpg"));
  }
}

TEST_F(SimObjectStoreTest, AnUnsignedPutIsRefused) {
  test_support::SimClient client(server);
  // The plain HTTP client adds no signature of its own here, unlike CurlSignedPut.
  platform::net::HttpClient http(server.ClientConfig());
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Put;
  request.url = Url(bucket, "k/y.jpg");
  request.body = "x";
  auto response = test_support::RunOne(http, std::move(request));
  EXPECT_EQ(response.status, 403);
  EXPECT_FALSE(server.Sim().Objects().Object(bucket, "k/y.jpg"));
}

TEST_F(SimObjectStoreTest, AScriptedDropResetsTheConnectionMidUpload) {
  // The script is keyed by host and path without a scheme or port, and holds one reply, so it
  // affects a single upload.
  server.Sim().Script(bucket + ".s3.localhost/k/big.jpg", {operator_sim::ScriptedReply::Drop()});
  // 4 MiB (4,194,304 bytes) is large enough that the body is still being sent when the connection
  // is cut.
  auto result = Put(bucket, "k/big.jpg", std::string(4 * 1024 * 1024, 'z'));
  // The failure shows as a curl transport error, not as an HTTP status.
  EXPECT_NE(result.code, CURLE_OK);
  EXPECT_FALSE(server.Sim().Objects().Object(bucket, "k/big.jpg"));
  // The script is used up: the next upload goes through.
  auto again = Put(bucket, "k/big.jpg", "small");
  EXPECT_EQ(again.status, 200) << again.body;
}

}  // namespace
