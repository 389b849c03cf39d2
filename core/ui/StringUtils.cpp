/*
 * Converts and cleans text, colours and numbers without keeping any state. ICU does the Unicode
 * work, on code points and not on bytes, so accented and non-Latin text comes through whole.
 */
#include "core/ui/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace varko {

namespace Lib {

// Digits of other scripts count too: U+0663, the Arabic-Indic three, gives 3.
int ConvertUtils::CharToInt32(char32_t input) {
  int v = u_charDigitValue(static_cast<UChar32>(input));
  return v < 0 ? -1 : v;
}

std::string ColorUtility::ColorToHex(const Color& c) {
  // Clamping keeps each channel within two digits, so the six digits and the terminator fit in
  // buf. For example 0.5 becomes 127.5, rounds to 128 and prints as "80". Alpha is not written.
  auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

Color ColorUtility::HexToColor(const std::string& hex) {
  std::string h = !hex.empty() && hex[0] == '#' ? hex.substr(1) : hex;
  // Guards the indexes 0 to 5 read below; digits after the sixth are ignored. "#FF8000" gives 255,
  // 128 and 0, that is 1, about 0.502 and 0.
  if (h.size() < 6) return {};
  auto part = [&](size_t i) -> int {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char ch = h[k];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  };
  int r = part(0), g = part(2), b = part(4);
  if (r < 0 || g < 0 || b < 0) return {};
  return {r / 255.f, g / 255.f, b / 255.f, 1};
}

std::string StringUtils::RemoveDiacritics(const std::string& text) {
  UErrorCode st = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(st);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(st);
  if (U_FAILURE(st)) return text;
  icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(text), st);
  icu::UnicodeString kept;
  for (int32_t i = 0; i < decomposed.length();) {
    UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    // A code point outside the basic plane takes two UTF-16 units, so a step of one would land in
    // the middle of it.
    i += U16_LENGTH(c);
  }
  icu::UnicodeString out = nfc->normalize(kept, st);
  std::string result;
  out.toUTF8String(result);
  return U_FAILURE(st) ? text : result;
}

std::string StringUtils::RemoveSpecialCharacters(const std::string& text) {
  // Folding comes first so that accented letters survive as plain ones: "São-Paulo!" becomes
  // "SaoPaulo". What is still not ASCII has bytes of 128 and above, and the filter drops them.
  std::string folded = RemoveDiacritics(text);
  std::string out;
  for (unsigned char c : folded) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
        c == '/' || c == '\\' || c == '_')
      out.push_back(static_cast<char>(c));
  }
  return out;
}

std::string StringUtils::UppercaseAndLowecaseWords(const std::string& text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString out;
  bool start = true;
  for (int32_t i = 0; i < u.length();) {
    UChar32 c = u.char32At(i);
    out.append(start ? u_toupper(c) : u_tolower(c));
    // Only a blank starts a word: "ana-maria LIMA" becomes "Ana-maria Lima".
    start = c == ' ';
    i += U16_LENGTH(c);
  }
  std::string result;
  out.toUTF8String(result);
  return result;
}

}  // namespace Lib

// Cuts toward zero and does not round: 2.789 with 2 digits gives 2.78, and -2.789 gives -2.78.
float FloatExtensions::Truncate(float value, int digits) {
  double scale = std::pow(10.0, digits);
  return static_cast<float>(std::trunc(static_cast<double>(value) * scale) / scale);
}

}  // namespace varko
