#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "iconfont/Unifont.h"
#include "platform/render/TextEngine.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "tests/iconfont/IconTable.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// The first family of a label's font that holds a code point draws it.
std::string FamilyDrawing(PangoLayout* layout, const std::string& text) {
  pango_layout_set_text(layout, text.c_str(), -1);
  if (pango_layout_get_unknown_glyphs_count(layout) != 0) return "(missing glyph)";
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  if (!line || !line->runs) return "(nothing)";
  auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
  PangoFontDescriptionPtr used(pango_font_describe(run->item->analysis.font));
  return pango_font_description_get_family(used.get());
}

// The icon font is found by its family name and holds a glyph at every code point of the table.
// A label in the icon font draws each of them with it (not with another icon font that happens to
// use the same code point); a label in the default font falls back to it where Roboto has no
// glyph, so no icon draws as a missing-glyph box there either.
TEST(IconFont, CoversEveryCodePointOfTheTable) {
  TextEngine engine;
  auto desc = TextEngine::Font(TextEngine::APP_ICON_FAMILY, 24, FontStyle::Normal);
  pango_font_description_set_family(desc.get(), TextEngine::APP_ICON_FAMILY);
  PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(engine.context()), engine.context(), desc.get());
  ASSERT_NE(font, nullptr);
  PangoFontDescriptionPtr loaded(pango_font_describe(font));
  EXPECT_STREQ(pango_font_description_get_family(loaded.get()), TextEngine::APP_ICON_FAMILY);

  PangoLayoutPtr iconLabel(pango_layout_new(engine.context()));
  pango_layout_set_font_description(iconLabel.get(), TextEngine::Font(TextEngine::APP_ICON_FAMILY, 24, FontStyle::Bold).get());
  PangoLayoutPtr plainLabel(pango_layout_new(engine.context()));
  pango_layout_set_font_description(plainLabel.get(), TextEngine::Font("", 24, FontStyle::Normal).get());
  auto rows = ReadIconTable();
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) {
    EXPECT_TRUE(pango_font_has_char(font, static_cast<gunichar>(r.codePoint))) << r.name;
    std::string glyph = Utf8::Encode(std::u32string(1, r.codePoint));
    EXPECT_EQ(FamilyDrawing(iconLabel.get(), glyph), TextEngine::APP_ICON_FAMILY) << r.name;
    std::string plain = FamilyDrawing(plainLabel.get(), glyph);
    EXPECT_TRUE(plain == TextEngine::APP_ICON_FAMILY || plain == TextEngine::DEFAULT_FAMILY) << r.name << ": " << plain;
  }
  EXPECT_EQ(FamilyDrawing(plainLabel.get(), std::string(Unifont::FindByName("star"))), TextEngine::APP_ICON_FAMILY);
  g_object_unref(font);
}

class IconLabel : public UiFixture {
 protected:
  IconLabel() { renderer = &UiRenderer::Install(rt, RenderOptions{"/nonexistent", false, Color::Black()}); }

  // The ink of a 120x120 white label holding `text` at 96 units in the default font, drawn on black.
  std::vector<bool> Ink(const std::string& text) {
    Object* label = Build(R"({"name":"Icon","rect":{"sizeDelta":[120,120]},
      "components":[{"type":"Text","fontSize":96,"color":"#FFFFFF","alignment":"MiddleCenter"}]})");
    label->GetComponent<Text>()->SetPlainText(text);
    renderer->Render();
    std::vector<bool> ink;
    for (int y = 340; y < 460; ++y)
      for (int x = 165; x < 285; ++x) ink.push_back(renderer->PixelAt(x, y).g > 0.5f);
    rt.Destroy(label);
    Frame();
    return ink;
  }
  static size_t Count(const std::vector<bool>& ink) { return static_cast<size_t>(std::count(ink.begin(), ink.end(), true)); }

  UiRenderer* renderer = nullptr;
};

TEST_F(IconLabel, StarsDrawTheirOwnShapesNotTheMissingGlyphBox) {
  auto star = Ink(std::string(Unifont::FindByName("star")));
  auto empty = Ink(std::string(Unifont::FindByName("star-empty")));
  auto box = Ink(Utf8::Encode(U"\U0010FFFD"));  // a code point no font holds
  auto placeholder = Ink(std::string(Unifont::FindByName("emo-happy")));
  EXPECT_GT(Count(star), 1000u);
  EXPECT_GT(Count(empty), 200u);
  EXPECT_GT(Count(box), 0u);
  EXPECT_GT(Count(star), Count(empty));  // filled against outlined
  EXPECT_NE(star, box);
  EXPECT_NE(empty, box);
  EXPECT_NE(star, empty);
  EXPECT_NE(placeholder, box);
  EXPECT_NE(placeholder, star);
}

}  // namespace
}  // namespace varko::testing
