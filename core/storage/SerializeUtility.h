#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Base64 text helpers (the state-file names are made with Base64Encode), unique ids and MD5.
class SerializeUtility {
 public:
  static std::string Base64Encode(std::string_view plainText);
  // Nothing for text that is not strict Base64.
  static std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

  // `prefix`, the whole seconds since 1970-01-01 UTC in lower-case hexadecimal (at least 8
  // digits), then the rest of the second in microseconds in lower-case hexadecimal (at least 5).
  static std::string UniqId(std::string_view prefix = "");
  static std::string UniqId(std::string_view prefix, std::chrono::system_clock::time_point now);

  // 32 lower-case hexadecimal digits.
  static std::string MD5(std::string_view input);
};
