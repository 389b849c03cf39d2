#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace varko {

// One run of text with the styling that the label's markup gave it.
struct RichTextSegment {
  std::string text;
  bool bold = false;
  bool italic = false;
  float size = 0;  // 0: the label's own size
  std::optional<Color> color;
};

// The label markup: <b>, <i>, <size=N>, <color=#RRGGBB(AA)|name> with their closing tags, and
// <noparse>...</noparse> for literal text. A tag that is malformed, unknown or closes something
// not open is shown as text, as is everything after an unclosed "<".
class RichText {
 public:
  using ColorLookup = std::function<std::optional<Color>(std::string_view)>;
  static std::vector<RichTextSegment> Parse(std::string_view text, const ColorLookup& lookup = {});
  // The text without its markup.
  static std::string Plain(std::string_view text);
  // Text received from the server, made safe to show: every tag removed (<br> and </p> become
  // line breaks) and HTML entities decoded.
  static std::string StripServerMarkup(std::string_view text);
};

}  // namespace varko
