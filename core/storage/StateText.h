#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/storage/SecurityUtils.h"

namespace Quillon {

// The text of a state file: Base64 of the ciphertext of the plain text. Reading also accepts the
// plain Base64 of the text.
class StateText {
 public:
  static std::optional<std::string> Encode(const Utils::SecurityUtils& security, std::string_view plainText);
  // Empty text reads as empty; nothing when the text is neither enciphered nor Base64.
  static std::optional<std::string> Decode(const Utils::SecurityUtils& security, std::string_view fileText);
  // Decoded bytes as a log may show them: in double quotes, printable ASCII kept, quotes and
  // backslashes escaped, every other byte as \xNN, cut after maxBytes with "...".
  static std::string ForLog(std::string_view bytes, std::size_t maxBytes = 64);
};

}  // namespace Quillon
