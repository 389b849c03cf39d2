/*
 * Looks up the colour and font ids in the style sheet and writes the results to the label or image
 * on the same object.
 */
#include "core/ui/widgets/ConfigStyle.h"

#include "core/ui/widgets/Stylesheet.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Text.h"

namespace varko {

void ConfigStyle::Load(const SceneValues& v) {
  colorId = ReadString(v, "colorId", colorId);
  fontId = ReadString(v, "fontId", fontId);
}

Color ConfigStyle::GetColor(Runtime& runtime, const std::string& id) { return Stylesheet::Load(runtime).GetColor(id); }

std::string ConfigStyle::GetColorHex(Runtime& runtime, const std::string& id) {
  return Stylesheet::Load(runtime).GetColorHex(id);
}

void ConfigStyle::Apply() {
  const Stylesheet& sheet = Stylesheet::Load(runtime());
  Color color = sheet.GetColor(colorId);
  // A font id limits the binding to a label: an image on the same object then keeps its colour.
  if (!fontId.empty()) {
    if (auto* text = GetComponent<Text>()) {
      const auto* font = sheet.GetFont(fontId);
      // An id the sheet does not know clears the font name but leaves the size alone.
      text->font = font ? font->font : std::string();
      if (font && font->size > 0) text->fontSize = font->size;
      text->SetColor(color);
    }
    return;
  }
  // An image takes precedence; the label is coloured only when there is none.
  if (auto* image = GetComponent<Image>()) image->SetColor(color);
  else if (auto* text = GetComponent<Text>()) text->SetColor(color);
}

void ConfigStyle::ChangeColor(const std::string& id) {
  colorId = id;
  Apply();
}

}  // namespace varko
