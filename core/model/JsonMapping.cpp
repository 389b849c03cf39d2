/*
 * Supplies the text-level half of the record mapping: the Append functions write single values for
 * WriteValue, and the Parse functions produce the trees that the readers walk. Output is only ever
 * appended to the caller's string, so a record is built in one buffer.
 */
#include "core/model/JsonMapping.h"

#include <array>
#include <charconv>
#include "platform/runtime/BoundedJson.h"

namespace DatabaseModel::JsonDetail {

namespace {

// Length of the well-formed UTF-8 sequence at `s[i]` (no overlong forms, surrogates or code
// points past U+10FFFF), 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  const auto continuation = [&](std::size_t k, unsigned char low, unsigned char high) {
    return k < s.size() && byte(k) >= low && byte(k) <= high;
  };
  // C0 and C1 are refused as lead bytes because they could only start overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) return continuation(i + 1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The second byte carries the limits: after E0 a value below A0 is overlong, and after ED one
    // above 9F is a surrogate, so ED A0 80 gives 0.
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    return continuation(i + 1, low, high) && continuation(i + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // After F0 a second byte below 90 is overlong; after F4 one above 8F passes U+10FFFF.
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    return continuation(i + 1, low, high) && continuation(i + 2, 0x80, 0xBF) && continuation(i + 3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

}  // namespace

double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buffer[64];
  // Going through text matters: 0.1f prints as "0.1" and reads back as 0.1, while a direct cast
  // would give 0.10000000149011612.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = 0.0;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Remembers where this value starts, so a partly written text can be taken back without touching
  // what came before.
  const std::size_t mark = out.size();
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        // Invalid UTF-8 is rare: nlohmann's own replacement rules write this one text.
        out.resize(mark);
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
      }
      i += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    // Unescaped bytes are copied in runs. For a"b the run "a" is copied at i = 1, the escape
    // follows, and the next run starts at 2.
    out.append(text.substr(run, i - run));
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    run = ++i;
  }
  out.append(text.substr(run));
  out += '"';
}

void AppendFloat(std::string& out, float value) {
  // nlohmann's own shortest-form writer, so the text is what its dump of the same double gives.
  std::array<char, 64> buffer{};
  const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), FloatForJson(value));
  out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void AppendInteger(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters.
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, written.ptr);
}

nlohmann::json ParseForRecord(std::string_view text) {
  return varko::ParseBoundedJson(text);
}

nlohmann::ordered_json ParseOrdered(const std::string& text) {
  return varko::ParseBoundedJson<nlohmann::ordered_json>(text);
}

}  // namespace DatabaseModel::JsonDetail
