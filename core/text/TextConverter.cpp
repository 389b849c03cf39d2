#include "core/text/TextConverter.h"

#include <unicode/unistr.h>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

namespace varko {

namespace {

std::optional<std::uint32_t> HexDigits(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

void AppendCodePoint(std::string& out, UChar32 c) {
  char buffer[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, c);
  out.append(buffer, static_cast<std::size_t>(length));
}

bool IsAsciiWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Resolves the escape whose backslash is at `pos`; returns the length it covers, or 0 when the
// sequence is not a valid escape.
std::size_t ResolveEscape(std::string_view text, std::size_t pos, std::string& out) {
  if (pos + 1 >= text.size()) return 0;
  const char c = text[pos + 1];
  switch (c) {
    case 'n':
      out.push_back('\n');
      return 2;
    case 't':
      out.push_back('\t');
      return 2;
    case 'r':
      out.push_back('\r');
      return 2;
    case 'f':
      out.push_back('\f');
      return 2;
    case 'v':
      out.push_back('\v');
      return 2;
    case 'a':
      out.push_back('\a');
      return 2;
    case 'b':
      out.push_back('\b');
      return 2;
    case 'e':
      out.push_back('\x1b');
      return 2;
    default:
      break;
  }
  if (c == 'x') {
    const auto value = HexDigits(text, pos + 2, 2);
    if (!value) return 0;
    AppendCodePoint(out, static_cast<UChar32>(*value));
    return 4;
  }
  if (c == 'u') {
    const auto unit = HexDigits(text, pos + 2, 4);
    if (!unit) return 0;
    if (U16_IS_LEAD(*unit)) {
      if (pos + 7 < text.size() && text[pos + 6] == '\\' && text[pos + 7] == 'u') {
        const auto trail = HexDigits(text, pos + 8, 4);
        if (trail && U16_IS_TRAIL(*trail)) {
          AppendCodePoint(out, U16_GET_SUPPLEMENTARY(*unit, *trail));
          return 12;
        }
      }
      return 0;
    }
    if (U16_IS_TRAIL(*unit)) return 0;
    AppendCodePoint(out, static_cast<UChar32>(*unit));
    return 6;
  }
  if (c == 'c') {
    if (pos + 2 >= text.size()) return 0;
    char letter = text[pos + 2];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < '@' || letter > '_') return 0;
    out.push_back(static_cast<char>(letter - '@'));
    return 3;
  }
  if (c >= '0' && c <= '7') {
    std::uint32_t value = 0;
    std::size_t length = 1;
    while (length <= 3 && pos + length < text.size() && text[pos + length] >= '0' &&
           text[pos + length] <= '7') {
      value = value * 8 + static_cast<std::uint32_t>(text[pos + length] - '0');
      ++length;
    }
    AppendCodePoint(out, static_cast<UChar32>(value & 0xFF));
    return length;
  }
  if (static_cast<unsigned char>(c) < 0x80 && !IsAsciiWordChar(c)) {
    out.push_back(c);
    return 2;
  }
  return 0;
}

}  // namespace

std::string TextConverter::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t backslash = text.find('\\', pos);
    if (backslash == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, backslash - pos));
    const std::size_t covered = ResolveEscape(text, backslash, out);
    if (covered == 0) {
      out.push_back('\\');
      pos = backslash + 1;
    } else {
      pos = backslash + covered;
    }
  }
  return out;
}

std::string TextConverter::ConvertText(std::string_view text) {
  const std::string unescaped = Unescape(text);
  static constexpr std::string_view kBreak = "<br>";
  std::string out;
  out.reserve(unescaped.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = unescaped.find(kBreak, pos);
    if (found == std::string::npos) {
      out.append(unescaped, pos, std::string::npos);
      return out;
    }
    out.append(unescaped, pos, found - pos);
    out.push_back('\n');
    pos = found + kBreak.size();
  }
}

std::string TextConverter::ToUpper(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))).toUpper().toUTF8String(out);
  return out;
}

}  // namespace varko
