/*
 * Changes case by converting UTF-8 to ICU's own string and back, under ICU's default locale.
 */
#include "home/search/SearchText.h"

#include <unicode/unistr.h>

namespace varko::searchtext {

std::string Upper(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
  return out;
}

std::string Lower(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toLower().toUTF8String(out);
  return out;
}

std::string JoinComma(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    // Testing the output keeps a comma from leading the text; an empty list gives an empty text.
    if (!out.empty()) out += ", ";
    out += p;
  }
  return out;
}

}  // namespace varko::searchtext
