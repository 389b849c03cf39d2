#include "core/storage/StateText.h"

#include "core/storage/SerializeUtility.h"

namespace Quillon {

std::optional<std::string> StateText::Encode(const Utils::SecurityUtils& security, std::string_view plainText) {
  return security.EncryptBase64(plainText);
}

std::optional<std::string> StateText::Decode(const Utils::SecurityUtils& security, std::string_view fileText) {
  if (fileText.empty()) return std::string();
  if (auto plain = security.DecryptBase64(fileText)) return plain;
  return SerializeUtility::Base64Decode(fileText);
}

}  // namespace Quillon
