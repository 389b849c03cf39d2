/*
 * Fills a label from scene values, applies style-sheet text styles and reports the size its text
 * wants. Load reads the label's own font fields first and Awake applies the named style later, so
 * the style wins where both give a value. SetText and SetPlainText write the same string and
 * differ in the verbatim flag, which decides whether plainText strips markup. Both measuring
 * methods hand the whole label to the UI's resources and get canvas units back.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/RichText.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"

namespace varko {

Text::Text() {
  SetColor({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1});
  // A label or an icon glyph lets a tap through to the button under it unless the scene says
  // otherwise ("raycastTarget": true).
  raycastTarget = false;
}

void Text::Load(const SceneValues& v) {
  Graphic::Load(v);
  // A value of the wrong type is logged and leaves the current text alone; a missing key leaves it
  // alone without a log line.
  if (v.contains("text") && v["text"].is_string()) SetText(ReadString(v, "text"));
  else if (v.contains("text")) LogWrongSceneValue("text", "a text");
  font = ReadString(v, "font", font);
  fontSize = ReadInt(v, "fontSize", fontSize);
  fontStyle = ReadEnum(v, "fontStyle", fontStyle,
                       {{"Normal", FontStyle::Normal},
                        {"Bold", FontStyle::Bold},
                        {"Italic", FontStyle::Italic},
                        {"BoldAndItalic", FontStyle::BoldAndItalic}});
  alignment = ReadEnum(v, "alignment", alignment,
                       {{"UpperLeft", TextAnchor::UpperLeft},
                        {"UpperCenter", TextAnchor::UpperCenter},
                        {"UpperRight", TextAnchor::UpperRight},
                        {"MiddleLeft", TextAnchor::MiddleLeft},
                        {"MiddleCenter", TextAnchor::MiddleCenter},
                        {"MiddleRight", TextAnchor::MiddleRight},
                        {"LowerLeft", TextAnchor::LowerLeft},
                        {"LowerCenter", TextAnchor::LowerCenter},
                        {"LowerRight", TextAnchor::LowerRight}});
  richText = ReadBool(v, "richText", richText);
  horizontalOverflow = ReadEnum(v, "horizontalOverflow", horizontalOverflow,
                                {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  verticalOverflow = ReadEnum(v, "verticalOverflow", verticalOverflow,
                              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  lineSpacing = ReadFloat(v, "lineSpacing", lineSpacing);
  // A negative height is raised to 0, the value that selects the font's own line height.
  lineHeight = std::max(0.0f, ReadFloat(v, "lineHeight", lineHeight));
  resizeTextForBestFit = ReadBool(v, "resizeTextForBestFit", resizeTextForBestFit);
  resizeTextMinSize = ReadInt(v, "resizeTextMinSize", resizeTextMinSize);
  resizeTextMaxSize = ReadInt(v, "resizeTextMaxSize", resizeTextMaxSize);
  icon = ReadString(v, "icon", icon);
  ellipsis = ReadBool(v, "ellipsis", ellipsis);
  textStyle = ReadString(v, "textStyle", textStyle);
  // EstimatedUiResources divides the wrap width by a character width derived from this size, so 0
  // must not get through from a scene.
  if (fontSize < 1) fontSize = 1;
}

void Text::Awake() {
  Graphic::Awake();
  if (!textStyle.empty()) ApplyTextStyle(textStyle);
}

bool Text::ApplyTextStyle(const std::string& id) {
  auto style = UiSystem::Of(runtime()).ResolveTextStyle(id);
  if (!style) return false;
  textStyle = id;
  // Only the entries the style fills in are taken over: a style with a size but no font or line
  // height changes the size alone.
  if (!style->font.empty()) font = style->font;
  if (style->size > 0) fontSize = style->size;
  if (style->lineHeight > 0) lineHeight = style->lineHeight;
  return true;
}

void Text::SetText(std::string text) {
  _text = std::move(text);
  _verbatim = false;
}

void Text::SetPlainText(std::string text) {
  _text = std::move(text);
  _verbatim = true;
}

std::string Text::plainText() const { return parsesMarkup() ? RichText::Plain(_text) : _text; }

float Text::preferredWidth() const {
  return UiSystem::Of(runtime()).resources().MeasureText(*this, 0).x;
}

float Text::preferredHeight() const {
  // The screen width is divided by the canvas scale because MeasureText works in canvas units: 600
  // on screen at scale 2 wraps at 300. A rect of zero width gives 0, which measures the text
  // unwrapped.
  float w = horizontalOverflow == HorizontalWrapMode::Wrap ? object().rect().screenRect.width /
                                                                 UiSystem::Of(runtime()).ScaleFactorOf(object())
                                                           : 0;
  return UiSystem::Of(runtime()).resources().MeasureText(*this, w).y;
}

}  // namespace varko
