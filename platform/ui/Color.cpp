/*
 * Blends colours and converts them to and from HTML text. Parsing accepts an exact lower-case name
 * or a # with 3, 4, 6 or 8 hex digits, and returns empty for anything else.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace varko {

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace {
struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr std::array<NamedColor, 14> NAMED{{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"clear", {0, 0, 0, 0}},
}};

// The whole text has to be consumed, so trailing characters give an empty result.
std::optional<int> Hex(std::string_view digits) {
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '#') {
    for (auto& n : NAMED)
      if (n.name == text) return n.color;
    return std::nullopt;
  }
  std::string_view d = text.substr(1);
  // Checking the digits first keeps out a minus sign, which from_chars would accept, and
  // guarantees that the Hex results dereferenced below hold a value.
  for (char c : d)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  std::array<float, 4> ch{1, 1, 1, 1};
  if (d.size() == 3 || d.size() == 4) {
    // Times 17 doubles the digit: 8 becomes 136, which is 0x88. Without an alpha digit the channel
    // stays 1.
    for (size_t i = 0; i < d.size(); ++i) ch[i] = static_cast<float>(*Hex(d.substr(i, 1)) * 17) / 255.0f;
  } else if (d.size() == 6 || d.size() == 8) {
    for (size_t i = 0; i < d.size() / 2; ++i) ch[i] = static_cast<float>(*Hex(d.substr(i * 2, 2))) / 255.0f;
  } else {
    return std::nullopt;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string ToHtmlColor(const Color& c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  // Tests the rounded alpha, so 0.999 rounds to 255 and is written as opaque, with six digits.
  if (byte(c.a) == 255)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

}  // namespace varko
