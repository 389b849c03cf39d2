#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/CairoHandles.h"
#include "platform/runtime/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace varko {

// Lays out labels with pango in canvas units, with metric hinting off so that a layout measured
// here wraps exactly as it is drawn at any scale. Font names are pango family-and-face names
// ("Roboto Medium"); Roboto stands in for an empty name and the system's sans font for a missing
// one. Icon labels use the Material icon font (ICON_FAMILY); the app's own icon font (APP_ICON_FAMILY,
// loaded from assets/fonts) draws the private-use code points of the icon name table. One-line labels
// marked for it end in an ellipsis when they do not fit their width. Text is cleaned to valid UTF-8 and cut at MAX_TEXT_BYTES before layout.
class TextEngine {
 public:
  static constexpr size_t MAX_TEXT_BYTES = 16384;
  static constexpr const char* DEFAULT_FAMILY = "Roboto";
  static constexpr const char* ICON_FAMILY = "Material Icons";
  static constexpr const char* APP_ICON_FAMILY = "VarkoIcons";

  TextEngine();

  // wrapWidth <= 0 lays the text out on unwrapped lines; fontSize 0 takes the label's size.
  PangoLayoutPtr Layout(const Text& text, float wrapWidth, int fontSize = 0,
                        const RichText::ColorLookup& colors = {}) const;
  Vec2 Measure(const Text& text, float wrapWidth) const;
  float GlyphAdvance(const std::string& font, float size, char32_t ch) const;
  // What an icon label lays out: the character of a code point ("U+E648", "0xE648") or the
  // ligature name itself, which the icon font shapes into its glyph.
  static std::string IconText(const std::string& icon);
  static PangoFontDescriptionPtr Font(const std::string& name, float size, FontStyle style);
  PangoContext* context() const { return _context.get(); }
  bool hasDefaultFamily() const { return _hasDefault; }

 private:
  // Sizes already measured, by everything that shapes them; emptied when it grows past its bound.
  static constexpr size_t MAX_MEASURED = 4096;
  mutable std::unordered_map<std::string, Vec2> _measured;
  PangoContextPtr _context;
  bool _hasDefault = false;
};

}  // namespace varko
