#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Color.h"

namespace varko {

class Runtime;

// The application's colours and fonts by id, from the resource "Stylesheet" (scenes/Stylesheet.json).
// Colours are hexadecimal digits without "#". A font entry names a family and face and may give
// its size and line height in the type scale.
class Stylesheet {
 public:
  static constexpr const char* RESOURCE = "Stylesheet";
  static constexpr float DEFAULT_SPACING = 8;

  struct StylesheetColor {
    std::string id;
    std::string color;
  };
  struct StylesheetFont {
    std::string id;
    std::string font;
    int size = 0;  // 0: the label keeps its own size
    float lineHeight = 0;  // 0: the font's own
  };

  std::vector<StylesheetColor> colors;
  std::vector<StylesheetFont> fonts;
  float spacing = DEFAULT_SPACING;

  // The runtime's style sheet, read once; empty when the resource is missing.
  static const Stylesheet& Load(Runtime& runtime);
  static Stylesheet FromJson(const nlohmann::json& j);
  // Makes the UI resolve colour names in scenes through this sheet.
  static void Install(Runtime& runtime);

  // The first colour with this id; opaque white when there is none or it does not parse.
  Color GetColor(const std::string& id) const;
  // "#" and the entry's digits, "#" alone when there is no entry.
  std::string GetColorHex(const std::string& id) const;
  std::optional<Color> FindColor(const std::string& id) const;
  const StylesheetFont* GetFont(const std::string& id) const;
};

}  // namespace varko
