#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace varko {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label. With `richText` on, the text's markup (<b>, <i>, <size>, <color>) styles it;
// text set with SetPlainText is shown exactly as given. `font` names a font family and face
// ("Roboto", "Roboto Medium"); empty means the standard UI font. Sizes are canvas units. A text
// is not a touch target unless its scene values say so.
class Text : public Graphic {
 public:
  static constexpr int DEFAULT_FONT_SIZE = 14;

  Text();
  void Load(const SceneValues& v) override;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  // Shows `text` literally: no markup is read from it, the label's own style still applies.
  void SetPlainText(std::string text);
  bool verbatim() const { return _verbatim; }
  bool parsesMarkup() const { return richText && !_verbatim; }

  std::string font;
  int fontSize = DEFAULT_FONT_SIZE;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The text without markup, as measured.
  std::string plainText() const;
  // Layout size of the whole text, unwrapped width and height at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  std::string _text;
  bool _verbatim = false;
};

}  // namespace varko
