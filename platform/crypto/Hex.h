#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

class Hex {
 public:
  // Lower-case digits, two per byte.
  static std::string Encode(const Bytes& bytes);
  // Either case; nothing for an odd length or a non-hexadecimal character.
  static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace platform::crypto
