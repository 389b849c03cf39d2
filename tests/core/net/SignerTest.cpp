#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/net/AwsUploadManager.h"
#include "core/net/HttpHelpers.h"

using namespace varko;

namespace {

using std::chrono::system_clock;

system_clock::time_point Utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  using namespace std::chrono;
  return sys_days(year(y) / month(m) / day(d)) + hours(hh) + minutes(mm) + seconds(ss);
}

struct SignCase {
  std::string name;
  std::string bucket;
  std::string key;
  size_t bodySize;
  system_clock::time_point instant;
  std::string expectedDate;
};

const AwsCredentials KEYS{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"};

std::string Body(size_t size, size_t seed) {
  std::string body(size, '\0');
  std::mt19937 random(static_cast<unsigned>(seed));
  for (char& c : body) c = static_cast<char>(random() & 0xFF);
  return body;
}

class SignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("varko-signer-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // botocore's texts for each case, signed over the body files written here.
  nlohmann::json Reference(const nlohmann::json& cases) {
    std::ofstream(dir / "cases.json") << cases.dump();
    std::string command = "/usr/bin/python3 '" + std::string(VARKO_SOURCE_DIR) + "/tests/core/net/SignerReference.py' '" +
                          (dir / "cases.json").string() + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
      pclose(pipe);
    }
    return nlohmann::json::parse(output, nullptr, false);
  }

  std::filesystem::path dir;
};

TEST_F(SignerTest, CanonicalRequestStringToSignAndSignatureMatchBotocoreByteForByte) {
  const std::vector<SignCase> cases = {
      {"plain", "dev-exterior.s3.localhost:8443", "registers/12/exterior_1.jpg", 1024, Utc(2026, 12, 26, 10, 4, 5), "20261226T100405Z"},
      {"empty body", "dev-uploads.s3.localhost:8443", "registers/12/empty.jpg", 0, Utc(2026, 3, 1, 0, 0, 0), "20260301T000000Z"},
      {"spaces", "dev-uploads.s3.localhost:8443", "registers/12/foto nova 1.jpg", 300, Utc(2026, 5, 5, 5, 5, 5), "20260505T050505Z"},
      {"plus signs", "dev-cnh.s3.localhost:8443", "users/a+b/c+d.jpg", 300, Utc(2026, 5, 5, 5, 5, 5), "20260505T050505Z"},
      {"unicode", "dev-crlv.s3.localhost:8443", "documentos/inspeção/ñandú çã.jpg", 300, Utc(2026, 7, 8, 9, 10, 11), "20260708T091011Z"},
      {"reserved bytes", "dev-uploads.s3.localhost:8443", "a/b=c&d;e%f~g*h'i(j)k!,l:m@n.jpg", 64, Utc(2026, 7, 8, 9, 10, 11), "20260708T091011Z"},
      {"many segments", "dev-exterior-360.s3.localhost:8443", "a/b/c/d/e/f/g.jpg", 64, Utc(2026, 7, 8, 9, 10, 11), "20260708T091011Z"},
      {"default port omitted", "dev-exterior.s3-accelerate.example.com:443", "x/y.jpg", 64, Utc(2026, 7, 8, 9, 10, 11), "20260708T091011Z"},
      {"no port", "dev-exterior.s3-accelerate.example.com", "x/y.jpg", 64, Utc(2026, 7, 8, 9, 10, 11), "20260708T091011Z"},
      {"five megabytes", "dev-interior-360.s3.localhost:8443", "panoramas/9/inside.jpg", 5 * 1024 * 1024, Utc(2026, 9, 9, 9, 9, 9), "20260909T090909Z"},
      {"last second of the year", "dev-uploads.s3.localhost:8443", "r/1.jpg", 10, Utc(2026, 12, 31, 23, 59, 59), "20261231T235959Z"},
      {"first second of the next", "dev-uploads.s3.localhost:8443", "r/1.jpg", 10, Utc(2027, 1, 1, 0, 0, 0), "20270101T000000Z"},
  };
  nlohmann::json input = nlohmann::json::array();
  std::vector<HttpWorkerRequest> requests;
  std::vector<AwsSignedParts> parts;
  for (size_t i = 0; i < cases.size(); ++i) {
    const SignCase& c = cases[i];
    std::string body = Body(c.bodySize, i);
    auto file = dir / ("body" + std::to_string(i));
    std::ofstream(file, std::ios::binary) << body;
    AwsSignedParts signedParts;
    requests.push_back(AwsUploadManager::SignedPut(body, c.bucket, c.key, KEYS, c.instant, &signedParts));
    parts.push_back(signedParts);
    input.push_back({{"url", requests.back().endpointUri},
                     {"timestamp", c.expectedDate},
                     {"accessKey", KEYS.accessKey},
                     {"secretKey", KEYS.secretKey},
                     {"bodyFile", file.string()}});
  }
  nlohmann::json reference = Reference(input);
  ASSERT_TRUE(reference.is_array()) << "botocore reference did not run";
  ASSERT_EQ(reference.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& r = reference[i];
    EXPECT_EQ(parts[i].amzDate, cases[i].expectedDate);
    EXPECT_EQ(requests[i].headers[0].second, r["payloadHash"].get<std::string>());
    EXPECT_EQ(parts[i].canonicalRequest, r["canonicalRequest"].get<std::string>());
    EXPECT_EQ(parts[i].stringToSign, r["stringToSign"].get<std::string>());
    EXPECT_EQ(parts[i].signature, r["signature"].get<std::string>());
    EXPECT_EQ(parts[i].authorization, r["authorization"].get<std::string>());
  }
}

TEST_F(SignerTest, HeadersAreSentInTheSignedOrderWithTextPlain) {
  HttpWorkerRequest request =
      AwsUploadManager::SignedPut("", "b.s3.localhost:9", "d/f.jpg", KEYS, Utc(2026, 1, 2, 3, 4, 5));
  std::vector<std::string> names;
  for (const auto& [name, value] : request.headers) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"X-Amz-Content-SHA256", "content-length", "content-type", "X-Amz-Date",
                                             "Host", "Authorization"}));
  EXPECT_EQ(request.headers[0].second, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(request.headers[1].second, "0");
  EXPECT_EQ(request.headers[2].second, "text/plain");
  EXPECT_EQ(request.headers[4].second, "b.s3.localhost:9");
  EXPECT_EQ(request.endpointUri, "https://b.s3.localhost:9/d/f.jpg");
  EXPECT_TRUE(request.body.empty());
}

TEST(HttpHelpersTest, UrlEncodeKeepsOnlyUnreservedBytesAndPathSlashes) {
  struct Case {
    std::string input;
    bool isPath;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a b+c", false, "a%20b%2Bc"},
      {"dir/sub/file.jpg", true, "dir/sub/file.jpg"},
      {"dir/sub", false, "dir%2Fsub"},
      {"-_.~AZaz09", false, "-_.~AZaz09"},
      {"ção", true, "%C3%A7%C3%A3o"},
      {"a:b", true, "a%3Ab"},
      {"%", true, "%25"},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpHelpers::UrlEncode(c.input, c.isPath), c.expected) << c.input;
}

TEST(HttpHelpersTest, StatusNamesAreReasonPhrasesWithoutBlanks) {
  EXPECT_EQ(HttpHelpers::StatusName(204), "NoContent");
  EXPECT_EQ(HttpHelpers::StatusName(403), "Forbidden");
  EXPECT_EQ(HttpHelpers::StatusName(500), "InternalServerError");
}

}  // namespace
