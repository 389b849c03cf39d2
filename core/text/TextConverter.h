#pragma once

#include <string>
#include <string_view>

namespace varko {

// Turns a text of the translation table into the text shown: escapes are resolved and every
// "<br>" becomes a line feed.
class TextConverter {
 public:
  static std::string ConvertText(std::string_view text);

  // Resolves escapes as regular-expression escapes: \n \t \r \f \v \a \b \e, \xHH, \uHHHH (with
  // surrogate pairs joined), \cX, octal \0 to \777 (at most three digits), and a backslash before
  // an ASCII character that is neither a letter, a digit nor "_" gives that character. Any other
  // backslash sequence (a trailing backslash, \q, \u12) is kept as it is written.
  static std::string Unescape(std::string_view text);

  // The text in upper case, letter by letter (UTF-8, the device's locale rules).
  static std::string ToUpper(std::string_view text);
};

}  // namespace varko
