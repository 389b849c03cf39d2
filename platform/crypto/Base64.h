#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// Standard alphabet with "=" padding and no line breaks.
class Base64 {
 public:
  static std::string Encode(const Bytes& bytes);
  static std::string Encode(std::string_view bytes);
  // Strict: the length must be a multiple of 4, only alphabet characters, at most two "=" and
  // only at the end. Anything else (whitespace included) gives nothing.
  static std::optional<Bytes> Decode(std::string_view text);
  static bool IsValid(std::string_view text);
};

}  // namespace platform::crypto
