#pragma once

#include <string>

namespace varko {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace Lib {

struct ConvertUtils {
  // The numeric value of a decimal digit, -1 for a character without one.
  static int CharToInt32(char32_t input);
};

struct ColorUtility {
  static std::string ColorToHex(const Color& color);
  // Six hexadecimal digits (an optional "#" allowed); alpha 1. Invalid text gives white.
  static Color HexToColor(const std::string& hex);
};

struct StringUtils {
  // Decomposes, drops combining marks and recomposes ("ç" becomes "c").
  static std::string RemoveDiacritics(const std::string& text);
  // Keeps A-Z, a-z, digits, blank, ".", "/", "\" and "_"; folds Portuguese and Spanish accented
  // vowels and "ç" to their plain letters; drops everything else.
  static std::string RemoveSpecialCharacters(const std::string& text);
  // Upper case at the start and after each blank, lower case elsewhere.
  static std::string UppercaseAndLowecaseWords(const std::string& text);
};

}  // namespace Lib

struct FloatExtensions {
  static float Truncate(float value, int digits);
};

}  // namespace varko
