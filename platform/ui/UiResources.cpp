/*
 * Estimates text sizes from a fixed character width by counting code points line by line, without
 * a font.
 */
#include "platform/ui/UiResources.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace varko {

Vec2 EstimatedUiResources::MeasureText(const Text& text, float wrapWidth) {
  float em = static_cast<float>(text.fontSize);
  float advance = 0.55f * em;
  float lineHeight = 1.2f * em * text.lineSpacing;
  auto cps = Utf8::Decode(text.plainText());
  if (cps.empty()) return {0, 0};
  // At size 10 the advance is 5.5, so a width of 60 holds 10 characters. At least one always fits,
  // since 0 here means unwrapped.
  int perLine = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / advance))) : 0;
  int lines = 0;
  size_t widest = 0;
  size_t run = 0;
  auto endLine = [&] {
    // Rounds up: 25 characters at 10 per line take 3 lines, and an empty line still takes 1.
    size_t wrapped = perLine > 0 ? std::max<size_t>(1, (run + perLine - 1) / perLine) : 1;
    lines += static_cast<int>(wrapped);
    widest = std::max(widest, perLine > 0 ? std::min(run, static_cast<size_t>(perLine)) : run);
    run = 0;
  };
  for (char32_t c : cps) {
    if (c == '\n') endLine();
    else ++run;
  }
  // Closes the last line, which has no newline after it.
  endLine();
  return {static_cast<float>(widest) * advance, static_cast<float>(lines) * lineHeight};
}

float EstimatedUiResources::GlyphAdvance(const std::string&, float size, char32_t ch) {
  return ch < 0x20 ? 0 : 0.55f * size;
}

}  // namespace varko
