#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace varko {

struct AwsCredentials {
  std::string accessKey;
  std::string secretKey;
};

// The intermediate texts of one signature; they hold secrets' derivatives and are never logged.
struct AwsSignedParts {
  std::string amzDate;
  std::string canonicalRequest;
  std::string stringToSign;
  std::string signature;
  std::string authorization;
};

// AWS Signature Version 4 of a request without query parameters, for the object store.
class AwsSignatureV4 {
 public:
  static constexpr const char* SERVICE = "s3";
  static constexpr const char* REGION = "us-east-1";
  static constexpr const char* ALGORITHM = "AWS4-HMAC-SHA256";

  // Appends "X-Amz-Date" and "Host" to `headers`, signs every header of the set and appends
  // "Authorization". `canonicalUri` is the path exactly as it is sent (already percent-encoded).
  static AwsSignedParts Sign(std::string_view method, std::string_view host, std::string_view canonicalUri,
                             platform::net::HttpHeaders& headers, std::string_view payloadHash,
                             const AwsCredentials& credentials, std::chrono::system_clock::time_point instant);

  // The UTC instant as "yyyyMMddTHHmmssZ".
  static std::string AmzDate(std::chrono::system_clock::time_point instant);
};

}  // namespace varko
