#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varko {

// UTF-8 to and from code points; malformed bytes read as U+FFFD, one per byte.
struct Utf8 {
  static std::u32string Decode(std::string_view s);
  static std::string Encode(std::u32string_view s);
  static void Append(std::string& out, char32_t cp);
  static size_t Length(std::string_view s) { return Decode(s).size(); }
  // The byte offset of the code point at `index` (the byte length when past the end).
  static size_t ByteOffset(std::string_view s, size_t index);
};

}  // namespace varko
