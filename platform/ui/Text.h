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
  // Sets the font and size of a style-sheet text style; false (and unchanged) when it is unknown.
  bool ApplyTextStyle(const std::string& id);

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
  float lineHeight = 0;  // canvas units from one baseline to the next; 0: the font's own
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // An icon of the icon font, by its ligature name ("wifi_off") or code point ("U+E648"),
  // drawn in the label's colour in place of the text.
  std::string icon;
  // A one-line label that does not fit its width ends in an ellipsis.
  bool ellipsis = false;
  // A type-scale entry of the style sheet ("title", "body-small"): sets font, size and line
  // height on waking.
  std::string textStyle;

  // Whether the label shows an icon rather than text.
  bool isIcon() const { return !icon.empty(); }
  // The text without markup, as measured.
  std::string plainText() const;
  // Layout size of the whole text, unwrapped width and height at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;

 protected:
  void Awake() override;

 private:
  std::string _text;
  bool _verbatim = false;
};

}  // namespace varko
