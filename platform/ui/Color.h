#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varko {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color Lerp(const Color& a, const Color& b, float t);
};

// Parses an HTML colour: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", or one of the basic colour
// names ("red", "white", ...). Empty when the text is none of these.
std::optional<Color> ParseHtmlColor(std::string_view text);
// "#RRGGBB", or "#RRGGBBAA" when the colour is not opaque.
std::string ToHtmlColor(const Color& color);

}  // namespace varko
