#pragma once

#include <string_view>

namespace varko {

// The icon font: the one-character texts that show named icons ("star", "star-empty") in a label
// set in the icon font. Provided by the icon font area when its module is registered.
struct IconFontContract {
  static constexpr std::string_view kName = "IconFontContract";
  virtual ~IconFontContract() = default;
  // The glyph of the icon `name` as UTF-8; the empty text for a name the font does not have.
  virtual std::string_view Glyph(std::string_view name) const = 0;
};

}  // namespace varko
