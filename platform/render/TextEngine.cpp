/*
 * Turns labels into pango layouts and measures them. Layout picks the font, wrapping and
 * alignment, then sets either plain text or markup segments with their attributes, and adds the
 * line height last. Measure shapes through Layout and remembers the size under a key made of the
 * label's properties, while GlyphAdvance shapes a single character by itself. The constructor
 * registers the app's fonts before it makes the pango context that all layouts here share.
 */
#include "platform/render/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

#include "platform/runtime/Log.h"
#include "platform/ui/Utf8.h"

namespace varko {

namespace {
// Valid UTF-8 of at most `limit` bytes, cut at a character boundary.
std::string Clean(std::string_view s, size_t limit) {
  std::string out = Utf8::Encode(Utf8::Decode(s));
  if (out.size() > limit) {
    // out[cut] is the first byte to go, and while it is a continuation byte the cut lies inside a
    // character. With limit 4, "abc€" has six bytes and out[4] is a continuation byte, so the cut
    // moves to 3 and leaves "abc".
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

void Align(PangoLayout* layout, TextAnchor anchor) {
  // Anchors run in rows of three, so the remainder is the column: 5 gives 2, the right.
  int a = static_cast<int>(anchor) % 3;
  pango_layout_set_alignment(layout, a == 0 ? PANGO_ALIGN_LEFT : a == 1 ? PANGO_ALIGN_CENTER : PANGO_ALIGN_RIGHT);
}

// Lines of the given height in canvas units, whatever the font's own line height.
void SetLineHeight(PangoLayout* layout, float lineHeight) {
  // Written as a negation so that NaN is turned away along with zero and negatives.
  if (!(lineHeight > 0)) return;
  PangoAttrList* current = pango_layout_get_attributes(layout);
  // The layout's list is only borrowed, so a copy is extended and set back. This keeps the markup
  // attributes, but only if they were set before this call, since setting attributes replaces the
  // whole list.
  PangoAttrListPtr attrs(current ? pango_attr_list_copy(current) : pango_attr_list_new());
  // A new attribute spans the whole text by default, and the list takes ownership of it.
  pango_attr_list_insert(attrs.get(), pango_attr_line_height_new_absolute(static_cast<int>(lineHeight * PANGO_SCALE)));
  pango_layout_set_attributes(layout, attrs.get());
}

// Adds the fonts in the app's fonts folder (the icon font) to fontconfig once per process, before
// pango first matches a font, and tells an already created font map to look again.
void RegisterAppFonts() {
  static std::once_flag once;
  // Returning early still counts as done: a failed folder is reported once and not tried again.
  std::call_once(once, [] {
    if (!FcConfigAppFontAddDir(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(VARKO_FONTS_DIR))) {
      Log::Warning(std::string("app fonts not found in ") + VARKO_FONTS_DIR + "; icons draw as boxes");
      return;
    }
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
  });
}

// Clamping first keeps the cast within 16 bits; 0.5 becomes 32767.
guint16 Channel(float v) { return static_cast<guint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); }
}  // namespace

TextEngine::TextEngine() {
  RegisterAppFonts();
  PangoFontMap* map = pango_cairo_font_map_get_default();
  // The default font map belongs to pango and is not released here, while the new context is ours
  // to own.
  _context.reset(pango_font_map_create_context(map));
  CairoFontOptions opts(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(opts.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opts.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(opts.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(_context.get(), opts.get());
  PangoFontFamily** families = nullptr;
  int n = 0;
  pango_font_map_list_families(map, &families, &n);
  for (int i = 0; i < n; ++i)
    if (std::strcmp(pango_font_family_get_name(families[i]), DEFAULT_FAMILY) == 0) _hasDefault = true;
  // Only the array is ours to free; the families in it belong to the font map.
  g_free(families);
  if (!_hasDefault) Log::Warning("font family Roboto not installed; labels use the system's sans font");
}

PangoFontDescriptionPtr TextEngine::Font(const std::string& name, float size, FontStyle style) {
  std::string family = name.empty() ? DEFAULT_FAMILY : name;
  // Pango reads trailing style words only when they are set apart by spaces: "Roboto-Medium"
  // becomes family Roboto with medium weight.
  std::replace(family.begin(), family.end(), '-', ' ');
  PangoFontDescriptionPtr desc(pango_font_description_from_string(family.c_str()));
  // A name made only of style words, such as "Bold", leaves the family null, and building a string
  // from null below would be undefined.
  if (!pango_font_description_get_family(desc.get())) pango_font_description_set_family(desc.get(), DEFAULT_FAMILY);
  // Pango tries the families in order for each character, so a label's own font wins and the icon
  // font fills in what the earlier ones lack.
  std::string families = std::string(pango_font_description_get_family(desc.get())) + ",Roboto," + APP_ICON_FAMILY + ",sans-serif";
  pango_font_description_set_family(desc.get(), families.c_str());
  // An absolute size is in layout units and not in points, so the screen's resolution does not
  // change it.
  pango_font_description_set_absolute_size(desc.get(), std::max(1.0f, size) * PANGO_SCALE);
  // Bold and italic override what the name asked for; Normal leaves a weight from the name in
  // place.
  if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) pango_font_description_set_weight(desc.get(), PANGO_WEIGHT_BOLD);
  if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) pango_font_description_set_style(desc.get(), PANGO_STYLE_ITALIC);
  return desc;
}

std::string TextEngine::IconText(const std::string& icon) {
  std::string_view digits;
  if (icon.size() > 2 && (icon.compare(0, 2, "U+") == 0 || icon.compare(0, 2, "0x") == 0)) digits = std::string_view(icon).substr(2);
  // Six hex digits are enough for the highest code point, 10FFFF, and cannot overflow cp.
  if (!digits.empty() && digits.size() <= 6) {
    uint32_t cp = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, 16);
    // The whole string must be hex, so "U+41" gives "A" while "U+4G" falls through and is laid out
    // as a name. Control characters and surrogates fall through as well.
    if (ec == std::errc() && end == digits.data() + digits.size() && cp >= 0x20 && cp <= 0x10FFFF &&
        (cp < 0xD800 || cp > 0xDFFF)) {
      std::string s;
      Utf8::Append(s, static_cast<char32_t>(cp));
      return s;
    }
  }
  return Clean(icon, 128);
}

PangoLayoutPtr TextEngine::Layout(const Text& text, float wrapWidth, int fontSize, const RichText::ColorLookup& colors) const {
  PangoLayoutPtr layout(pango_layout_new(_context.get()));
  int size = fontSize > 0 ? fontSize : text.fontSize;
  if (text.isIcon()) {
    PangoFontDescriptionPtr font(pango_font_description_from_string(ICON_FAMILY));
    pango_font_description_set_absolute_size(font.get(), std::max(1, size) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    std::string s = IconText(text.icon);
    pango_layout_set_text(layout.get(), s.c_str(), static_cast<int>(s.size()));
    if (wrapWidth > 0) pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    Align(layout.get(), text.alignment);
    return layout;
  }
  auto font = Font(text.font, static_cast<float>(size), text.fontStyle);
  pango_layout_set_font_description(layout.get(), font.get());
  if (text.lineSpacing > 0 && text.lineSpacing != 1) pango_layout_set_line_spacing(layout.get(), text.lineSpacing);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    if (text.ellipsis) {
      // Without a set height, pango ellipsizes each paragraph to one line; single paragraph mode
      // stops a line break in the text from starting another.
      pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
      pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    }
  }
  Align(layout.get(), text.alignment);

  // Keeps line height in step with a size chosen by best fit: 24 at font size 16, laid out at 12,
  // becomes 18.
  float lineHeight = text.lineHeight * static_cast<float>(size) / static_cast<float>(std::max(1, text.fontSize));
  if (!text.parsesMarkup()) {
    std::string s = Clean(text.text(), MAX_TEXT_BYTES);
    pango_layout_set_text(layout.get(), s.c_str(), static_cast<int>(s.size()));
    SetLineHeight(layout.get(), lineHeight);
    return layout;
  }
  std::string all;
  PangoAttrListPtr attrs(pango_attr_list_new());
  float scale = static_cast<float>(size) / static_cast<float>(std::max(1, text.fontSize));
  for (auto& seg : RichText::Parse(text.text(), colors)) {
    if (all.size() >= MAX_TEXT_BYTES) break;
    // The segments share one byte budget, so each may fill only what the earlier ones left.
    std::string piece = Clean(seg.text, MAX_TEXT_BYTES - all.size());
    // Attribute ranges are byte offsets into the joined text, so they are taken after cleaning,
    // which can change a segment's length.
    auto start = static_cast<guint>(all.size());
    all += piece;
    auto end = static_cast<guint>(all.size());
    if (start == end) continue;
    auto add = [&](PangoAttribute* attr) {
      attr->start_index = start;
      attr->end_index = end;
      pango_attr_list_insert(attrs.get(), attr);
    };
    if (seg.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (seg.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    if (seg.size > 0) add(pango_attr_size_new_absolute(static_cast<int>(seg.size * scale * PANGO_SCALE)));
    if (seg.color) {
      add(pango_attr_foreground_new(Channel(seg.color->r), Channel(seg.color->g), Channel(seg.color->b)));
      // Pango's cairo renderer takes alpha 0 as not set and would draw with the source's alpha; 1
      // of 65535 keeps a clear colour practically invisible.
      add(pango_attr_foreground_alpha_new(std::max<guint16>(1, Channel(seg.color->a))));
    }
  }
  pango_layout_set_text(layout.get(), all.c_str(), static_cast<int>(all.size()));
  pango_layout_set_attributes(layout.get(), attrs.get());
  SetLineHeight(layout.get(), lineHeight);
  return layout;
}

Vec2 TextEngine::Measure(const Text& text, float wrapWidth) const {
  // Pango gives even an empty layout the height of one line, so an empty label is answered here.
  if (text.text().empty() && !text.isIcon()) return {0, 0};
  // Every layout pass measures every label again; shaping the same text for the same box gives
  // the same size, so it is shaped once. The key holds everything Layout reads.
  std::string key;
  key.reserve(text.text().size() + text.font.size() + text.icon.size() + 64);
  key += std::to_string(text.fontSize) + '|' + std::to_string(static_cast<int>(text.fontStyle)) + '|' +
         std::to_string(static_cast<int>(text.alignment)) + '|' + std::to_string(text.lineSpacing) + '|' +
         std::to_string(text.lineHeight) + '|' + (text.ellipsis ? 'e' : '-') + (text.parsesMarkup() ? 'm' : '-') + '|' +
         std::to_string(wrapWidth) + '|' + text.font + '|' + text.icon + '|' + text.text();
  if (auto it = _measured.find(key); it != _measured.end()) return it->second;
  auto layout = Layout(text, wrapWidth);
  PangoRectangle logical;
  // The logical box counts spaces and line height, which the ink box would leave out.
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const Vec2 size{static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
  // No order of use is kept, so a full cache is dropped whole and fills again on demand.
  if (_measured.size() >= MAX_MEASURED) _measured.clear();
  _measured.emplace(std::move(key), size);
  return size;
}

float TextEngine::GlyphAdvance(const std::string& font, float size, char32_t ch) const {
  if (ch < 0x20) return 0;
  PangoLayoutPtr layout(pango_layout_new(_context.get()));
  auto desc = Font(font, size, FontStyle::Normal);
  pango_layout_set_font_description(layout.get(), desc.get());
  std::string s;
  Utf8::Append(s, ch);
  pango_layout_set_text(layout.get(), s.c_str(), static_cast<int>(s.size()));
  // Pango would shape a missing character as a box with a width of its own; 0 tells the caller
  // that no font has it.
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) return 0;
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<float>(logical.width) / PANGO_SCALE;
}

}  // namespace varko
