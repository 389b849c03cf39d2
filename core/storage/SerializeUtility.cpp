#include "core/storage/SerializeUtility.h"

#include <cinttypes>
#include <cstdio>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

std::string SerializeUtility::Base64Encode(std::string_view plainText) {
  return platform::crypto::Base64::Encode(plainText);
}

std::optional<std::string> SerializeUtility::Base64Decode(std::string_view base64EncodedData) {
  auto bytes = platform::crypto::Base64::Decode(base64EncodedData);
  if (!bytes) return std::nullopt;
  return platform::crypto::ToString(*bytes);
}

std::string SerializeUtility::UniqId(std::string_view prefix) {
  return UniqId(prefix, std::chrono::system_clock::now());
}

std::string SerializeUtility::UniqId(std::string_view prefix, std::chrono::system_clock::time_point now) {
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  if (micros < 0) micros = 0;
  auto seconds = static_cast<std::uint64_t>(micros / 1000000);
  auto rest = static_cast<std::uint64_t>(micros % 1000000);
  char digits[40];
  std::snprintf(digits, sizeof(digits), "%08" PRIx64 "%05" PRIx64, seconds, rest);
  return std::string(prefix) + digits;
}

std::string SerializeUtility::MD5(std::string_view input) {
  return platform::crypto::Hex::Encode(platform::crypto::Digest::Md5(input));
}
