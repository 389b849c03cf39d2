#pragma once

#include <charconv>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace varko {

// JSON from outside (server replies, state files, scenes) nesting deeper than this is refused as
// unreadable, so nothing that walks, copies or writes a parsed value by recursion runs out of stack.
inline constexpr int MAX_JSON_DEPTH = 256;

namespace bounded_json_detail {

// Length of the well-formed UTF-8 sequence at `s[i]` (no overlong forms, surrogates or code points
// past U+10FFFF), 0 when it is not one.
inline std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const auto within = [&](std::size_t k, unsigned char low, unsigned char high) {
    return k < s.size() && byte(k) >= low && byte(k) <= high;
  };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return within(i + 1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    return within(i + 1, low, high) && within(i + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    return within(i + 1, low, high) && within(i + 2, 0x80, 0xBF) && within(i + 3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

inline bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// True when the number token past the range of a double (1e400), which the parser refuses
// outright; smaller than the smallest double reads as 0 and is left alone.
inline bool Overflows(std::string_view number) {
  std::size_t i = number.starts_with('-') ? 1 : 0;
  long long magnitude = 0;  // the power of ten of the first significant digit, plus one
  bool significant = false, fraction = false;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    const char c = number[i];
    if (c == '.') {
      fraction = true;
    } else if (c != '0' || significant) {
      significant = true;
      if (!fraction) ++magnitude;
    } else if (fraction) {
      --magnitude;
    }
  }
  if (!significant) return false;
  long long exponent = 0;
  bool negative = false;
  if (i < number.size()) {
    ++i;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) negative = number[i++] == '-';
    // Only the digits count (a token the parser refuses may hold anything), and past 100000 the
    // exponent is large enough to tell.
    for (; i < number.size(); ++i) {
      if (number[i] >= '0' && number[i] <= '9' && exponent < 100000) exponent = exponent * 10 + (number[i] - '0');
    }
  }
  magnitude += negative ? -exponent : exponent;
  if (magnitude < 300) return false;
  if (magnitude > 320) return true;
  double value = 0;
  return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range;
}

}  // namespace bounded_json_detail

// Walks `text` as the parser would and reports whether its arrays and objects nest no deeper than
// `maxDepth` (exact for every text the parser accepts). When `mended` is given, it receives a copy
// in which invalid UTF-8 is replaced by U+FFFD and numbers past a double's range by null, so one bad
// text or number degrades one field instead of the whole reply; it is left empty when there was
// nothing to mend.
inline bool JsonDepthWithin(std::string_view text, int maxDepth = MAX_JSON_DEPTH, bool comments = false,
                            std::string* mended = nullptr) {
  int depth = 0;
  const std::size_t size = text.size();
  std::size_t copied = 0;  // bytes of `text` already in `mended`
  const auto replace = [&](std::size_t from, std::size_t to, std::string_view with) {
    if (!mended) return;
    mended->append(text.substr(copied, from - copied));
    mended->append(with);
    copied = to;
  };
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '"') {
      for (++i; i < size && text[i] != '"';) {
        if (text[i] == '\\') {
          i += 2;
        } else if (const std::size_t length = bounded_json_detail::Utf8Length(text, i); length > 0) {
          i += length;
        } else {
          replace(i, i + 1, "\xEF\xBF\xBD");
          ++i;
        }
      }
    } else if (c == '/' && comments && i + 1 < size && (text[i + 1] == '/' || text[i + 1] == '*')) {
      if (text[i + 1] == '/') {
        for (i += 2; i < size && text[i] != '\n' && text[i] != '\r'; ++i) {
        }
      } else {
        const std::size_t end = text.find("*/", i + 2);
        if (end == std::string_view::npos) break;  // an unclosed comment does not parse
        i = end + 1;
      }
    } else if (mended && (c == '-' || (c >= '0' && c <= '9'))) {
      std::size_t end = i;
      while (end < size && bounded_json_detail::IsNumberChar(text[end])) ++end;
      if (bounded_json_detail::Overflows(text.substr(i, end - i))) replace(i, end, "null");
      i = end - 1;
    }
  }
  if (mended && copied > 0) mended->append(text.substr(copied));
  return true;
}

// Parses without exceptions: a text that is not JSON, or nests deeper than MAX_JSON_DEPTH, gives a
// discarded value (`is_discarded()`). Invalid UTF-8 and out-of-range numbers are mended first.
template <class Json = nlohmann::json>
Json ParseBoundedJson(std::string_view text, bool comments = false) {
  std::string mended;
  if (!JsonDepthWithin(text, MAX_JSON_DEPTH, comments, &mended)) return Json(Json::value_t::discarded);
  if (!mended.empty()) text = mended;
  return Json::parse(text.begin(), text.end(), nullptr, false, comments);
}

// The same for a whole file; a file that cannot be read gives a discarded value too.
template <class Json = nlohmann::json>
Json ReadBoundedJsonFile(const std::string& path, bool comments = false) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Json(Json::value_t::discarded);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Json(Json::value_t::discarded);
  return ParseBoundedJson<Json>(text, comments);
}

}  // namespace varko
