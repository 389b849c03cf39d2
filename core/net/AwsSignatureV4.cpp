#include "core/net/AwsSignatureV4.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace varko {

namespace {

using platform::crypto::Bytes;
using platform::crypto::Digest;
using platform::crypto::Hex;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Leading and trailing blanks removed, inner runs of blanks collapsed to one space.
std::string TrimAll(std::string_view value) {
  std::string out;
  bool pendingSpace = false;
  for (char c : value) {
    if (c == ' ' || c == '\t') {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string AwsSignatureV4::AmzDate(std::chrono::system_clock::time_point instant) {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(instant));
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  size_t n = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, n);
}

AwsSignedParts AwsSignatureV4::Sign(std::string_view method, std::string_view host, std::string_view canonicalUri,
                                    platform::net::HttpHeaders& headers, std::string_view payloadHash,
                                    const AwsCredentials& credentials,
                                    std::chrono::system_clock::time_point instant) {
  AwsSignedParts parts;
  parts.amzDate = AmzDate(instant);
  headers.emplace_back("X-Amz-Date", parts.amzDate);
  headers.emplace_back("Host", std::string(host));

  // Lower-case names in byte order; values of a repeated name are joined with ",".
  std::map<std::string, std::string> canonical;
  for (const auto& [name, value] : headers) {
    std::string& slot = canonical[Lower(name)];
    if (!slot.empty()) slot.push_back(',');
    slot += TrimAll(value);
  }
  std::string canonicalHeaders;
  std::string signedHeaders;
  for (const auto& [name, value] : canonical) {
    canonicalHeaders += name + ":" + value + "\n";
    if (!signedHeaders.empty()) signedHeaders.push_back(';');
    signedHeaders += name;
  }

  std::string uri = canonicalUri.empty() ? std::string("/") : std::string(canonicalUri);
  parts.canonicalRequest = std::string(method) + "\n" + uri + "\n" + "\n" + canonicalHeaders + "\n" + signedHeaders +
                           "\n" + std::string(payloadHash);

  std::string date = parts.amzDate.substr(0, 8);
  std::string scope = date + "/" + REGION + "/" + SERVICE + "/aws4_request";
  parts.stringToSign = std::string(ALGORITHM) + "\n" + parts.amzDate + "\n" + scope + "\n" +
                       Hex::Encode(Digest::Sha256(parts.canonicalRequest));

  Bytes key = Digest::HmacSha256(platform::crypto::ToBytes("AWS4" + credentials.secretKey), date);
  key = Digest::HmacSha256(key, std::string_view(REGION));
  key = Digest::HmacSha256(key, std::string_view(SERVICE));
  key = Digest::HmacSha256(key, std::string_view("aws4_request"));
  parts.signature = Hex::Encode(Digest::HmacSha256(key, parts.stringToSign));

  parts.authorization = std::string(ALGORITHM) + " Credential=" + credentials.accessKey + "/" + scope +
                        ", SignedHeaders=" + signedHeaders + ", Signature=" + parts.signature;
  headers.emplace_back("Authorization", parts.authorization);
  return parts;
}

}  // namespace varko
