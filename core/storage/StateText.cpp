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

std::string StateText::ForLog(std::string_view bytes, std::size_t maxBytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size() && i < maxBytes; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7f) {
      out.push_back(static_cast<char>(c));
    } else {
      out.append("\\x").push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 0xf]);
    }
  }
  out.push_back('"');
  if (bytes.size() > maxBytes) out.append("...");
  return out;
}

}  // namespace Quillon
