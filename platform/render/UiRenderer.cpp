/*
 * Draws the UI's draw list with cairo onto an image surface kept between frames, repainting only
 * the area that changed. Render updates layout if needed, sizes the surface, finds the damage and
 * lets DrawAll paint the background, the items and the on-screen keyboard inside that clip. Draw
 * sets an item's clip and transform and passes it to the method for its graphic type. Shaped
 * labels and blurred shadows are cached between drawings. SaveSnapshot runs the same Render,
 * optionally at a fixed moment for progress indicators, while DrawFrameTo paints the whole UI onto
 * a caller's context.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderResources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace varko {

namespace {
constexpr double PI = 3.14159265358979323846;

// Only adds the outline to the current path; the caller then fills it or clips to it.
void RoundedRect(cairo_t* cr, const Rect& r, double radius) {
  // Half the shorter side is the most that fits: a 100 x 20 rect asked for radius 30 gets 10, a
  // pill.
  radius = std::min<double>(radius, std::min(r.width, r.height) / 2.0);
  if (radius <= 0.5) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // Without a new sub-path cairo would draw a line from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, PI / 2, PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, PI, 3 * PI / 2);
  cairo_close_path(cr);
}

// Soft shadows by elevation level: offset down, blur radius and opacity, in canvas units.
struct ShadowSpec {
  float dy, blur, opacity;
};
// Indexed by elevation level; level 0 has no opacity and draws nothing.
constexpr ShadowSpec SHADOWS[4] = {{0, 0, 0}, {1, 3, 0.12f}, {2, 6, 0.12f}, {8, 24, 0.18f}};

// A blurred shadow approximated by stacked rounded rects, each growing and fainter, so that the
// edge fades out over the blur radius; drawn at full opacity, to be painted with the item's.
void StackShadow(cairo_t* cr, const Rect& r, double radius, const ShadowSpec& s, float scale) {
  constexpr int STEPS = 8;
  double blur = s.blur * scale;
  for (int i = 0; i < STEPS; ++i) {
    // Layers run from wide to narrow around the rect's edge: for a blur of 24 the spread goes from
    // +10.5 down to -10.5 in steps of 3.
    double spread = blur * (1.0 - (i + 0.5) / STEPS) - blur / 2;
    Rect g{static_cast<float>(r.x - spread), static_cast<float>(r.y + s.dy * scale - spread),
           static_cast<float>(r.width + 2 * spread), static_cast<float>(r.height + 2 * spread)};
    // The inner layers shrink the rect, so a small item can leave them with no area.
    if (g.width <= 0 || g.height <= 0) continue;
    RoundedRect(cr, g, std::max(0.0, radius + spread));
    // Four of the eight layers reach past the shadow rect's edge. For level 3 each has 0.18 / 8 *
    // 2 = 0.045, so the four together give about 0.17 there, close to the level's opacity.
    cairo_set_source_rgba(cr, 0, 0, 0, s.opacity / STEPS * 2);
    cairo_fill(cr);
  }
}

// Alpha is left out on purpose of the test: it is applied separately and needs no tint.
bool IsWhite(const Color& c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// Cuts drawing to the filled part of a filled image.
void ClipToFill(cairo_t* cr, const Image& img, const Rect& r) {
  float f = img.fillAmount();
  switch (img.fillMethod) {
    case Image::FillMethod::Horizontal:
      // Origin 1 fills from the right: at 0.25 of a 200-wide rect, the strip is 50 wide and starts
      // 150 in.
      if (img.fillOrigin == 1) cairo_rectangle(cr, r.x + r.width * (1 - f), r.y, r.width * f, r.height);
      else cairo_rectangle(cr, r.x, r.y, r.width * f, r.height);
      break;
    case Image::FillMethod::Vertical:
      // Y grows downwards, so origin 1 keeps the top part and other values fill up from the
      // bottom.
      if (img.fillOrigin == 1) cairo_rectangle(cr, r.x, r.y, r.width, r.height * f);
      else cairo_rectangle(cr, r.x, r.y + r.height * (1 - f), r.width, r.height * f);
      break;
    case Image::FillMethod::Radial360: {
      double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
      // The full diagonal reaches beyond the corners from the centre, so the pie's round edge
      // never shows inside the rect.
      double radius = std::hypot(r.width, r.height);
      // Origin 0 starts at twelve o'clock and each step adds a quarter turn clockwise, so 1 starts
      // at three o'clock.
      double start = -PI / 2 + (img.fillOrigin % 4) * PI / 2;
      double sweep = 2 * PI * f;
      cairo_move_to(cr, cx, cy);
      if (img.fillClockwise) cairo_arc(cr, cx, cy, radius, start, start + sweep);
      else cairo_arc_negative(cr, cx, cy, radius, start, start - sweep);
      cairo_close_path(cr);
      break;
    }
  }
  // The clip narrows the one already set and uses up the path, so the caller starts its next shape
  // afresh.
  cairo_clip(cr);
}

// Paints `src` scaled into `dst` (already the current clip), multiplied by `color`. An untinted
// picture is painted straight to the target; only a tint needs a group to multiply in.
void PaintSurface(cairo_t* cr, cairo_surface_t* src, const Rect& dst, double sx, double sy, double sw, double sh,
                  const Color& color, float alpha) {
  // Apart from dividing by zero, a zero scale would put the cairo context into an error state, and
  // everything drawn later would be lost.
  if (sw <= 0 || sh <= 0 || dst.width <= 0 || dst.height <= 0) return;
  const bool tinted = !IsWhite(color);
  if (tinted) cairo_push_group(cr);
  cairo_save(cr);
  cairo_translate(cr, dst.x, dst.y);
  cairo_scale(cr, dst.width / sw, dst.height / sh);
  // Applied last, so it works in source pixels: source point (sx, sy) lands on the top left corner
  // of dst.
  cairo_translate(cr, -sx, -sy);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Repeating the edge pixels keeps the filter from blending the picture's border with
  // transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  if (!tinted) {
    if (alpha >= 0.999f) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return;
  }
  cairo_paint(cr);
  // Multiplying by an opaque colour scales each channel: 200 under a tint of 0.5 becomes 100.
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
  cairo_paint(cr);
  // The opaque tint has also coloured the transparent parts; keeping only what lies under the
  // picture's alpha clears them again.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  // Must come before the group is popped, since the group has a saved state of its own around this
  // one.
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  // Alpha is applied once, to the finished picture, and so does not enter the multiplication.
  cairo_paint_with_alpha(cr, alpha);
}

// The smallest whole-pixel rect around `r`.
Rect PixelBounds(const Rect& r) {
  // The far edge is rounded up by itself: x 10.4 with width 5.2 ends at 15.6, so the result is x
  // 10, width 6. Whole pixels matter for the damage clip, because a fractional edge would mix new
  // drawing with old pixels and leave a seam.
  float x0 = std::floor(r.x), y0 = std::floor(r.y);
  return {x0, y0, std::ceil(r.x + r.width) - x0, std::ceil(r.y + r.height) - y0};
}
}  // namespace

UiRenderer& UiRenderer::Install(Runtime& runtime, RenderOptions options) {
  return runtime.SetService(std::make_shared<UiRenderer>(runtime, std::move(options)));
}

UiRenderer* UiRenderer::Of(Runtime& runtime) { return runtime.GetService<UiRenderer>(); }

// The options count only when nothing is installed yet; an existing renderer keeps its own.
UiRenderer& UiRenderer::OfOrInstall(Runtime& runtime, const RenderOptions& options) {
  if (UiRenderer* existing = Of(runtime)) return *existing;
  return Install(runtime, options);
}

UiRenderer::UiRenderer(Runtime& runtime, RenderOptions options)
    : _runtime(runtime),
      _ui(UiSystem::Of(runtime)),
      _options(std::move(options)),
      _resources(std::make_shared<RenderResources>(_options.spritesFolder)) {
  _ui.SetResources(_resources);
  // The hook captures this object, so the destructor has to remove it. Without renderEveryFrame,
  // drawing happens only when a caller asks for it.
  if (_options.renderEveryFrame) _hook = runtime.AddFrameHook(FramePhase::Render, [this] { Render(); });
}

UiRenderer::~UiRenderer() {
  if (_hook) _runtime.RemoveFrameHook(_hook);
}

bool UiRenderer::EnsureSurface() {
  Vec2 screen = _ui.screenSize();
  // At least one pixel a side, so that an empty screen still gives a surface cairo can draw on.
  int w = std::clamp(static_cast<int>(std::lround(screen.x)), 1, MAX_SIDE);
  int h = std::clamp(static_cast<int>(std::lround(screen.y)), 1, MAX_SIDE);
  // Keeping the surface at an unchanged size also keeps its pixels, which a partial repaint builds
  // on.
  if (_surface && width() == w && height() == h) return true;
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (!SurfaceOk(s)) {
    Log::Error("cannot create a drawing surface of " + std::to_string(w) + "x" + std::to_string(h));
    // With no surface, the pixel accessors report null and zero sizes and not the picture of an
    // earlier size.
    _surface.reset();
    return false;
  }
  _surface = std::move(s);
  _drawnValid = false;  // a new surface holds nothing yet
  return true;
}

void UiRenderer::Render() {
  if (!_runtime.inFrame()) _ui.UpdateLayout();
  if (!EnsureSurface()) return;
  const Vec2 screen{static_cast<float>(width()), static_cast<float>(height())};
  const DrawState& now = _ui.drawState();
  // Starts as the whole screen and is narrowed only when the surface still holds the last drawn
  // state; a still is drawn whole because its moment differs from the clock's.
  std::optional<Rect> damage = Rect{0, 0, screen.x, screen.y};
  if (_drawnValid && !_stillSeconds) damage = DrawState::Damage(_drawn, now, screen);
  // Recorded before the early return below, so the next comparison starts from this state even if
  // nothing is painted.
  _drawn = now;
  // A still drawn as at another moment leaves the next drawing to start afresh.
  _drawnValid = !_stillSeconds;
  if (!damage) return;
  CairoContext ctx(cairo_create(_surface.get()));
  cairo_t* cr = ctx.get();
  const Rect area = PixelBounds(*damage);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  // Restricts the background paint in DrawAll too, which would otherwise wipe the pixels being
  // kept.
  cairo_clip(cr);
  DrawAll(cr, area);
  cairo_surface_flush(_surface.get());
  ++_drawings;
  // Runs after drawing, when the borrowed texture surfaces are no longer in use.
  _resources->sprites.Prune();
  // Counts drawings and not frames: a frame without damage returned earlier.
  if (++_rendersSincePrune >= 120) PruneLayouts();
}

void UiRenderer::DrawFrameTo(cairo_t* cr) {
  if (!_runtime.inFrame()) _ui.UpdateLayout();
  // There is no earlier picture to build on here, so the area is the whole screen and no item
  // inside it is skipped.
  DrawAll(cr, Rect{0, 0, _ui.screenSize().x, _ui.screenSize().y});
}

void UiRenderer::DrawAll(cairo_t* cr, const Rect& area) {
  const Color& bg = _options.background;
  cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
  // SOURCE replaces what was there; with OVER a translucent background would let the previous
  // drawing show through and build up.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // List order is paint order, so later items cover earlier ones.
  for (auto& item : _ui.drawList().items()) {
    // Every item is cut to its clip: one whose clip misses the drawn area leaves it untouched.
    const Rect inside = Intersect(item.clip, area);
    if (inside.width <= 0 || inside.height <= 0) continue;
    Draw(cr, item);
  }
  // Comes last so that the keyboard covers the items.
  DrawKeyboard(cr);
}

void UiRenderer::PruneLayouts() {
  _rendersSincePrune = 0;
  std::unordered_map<const Text*, bool> shown;
  for (auto& item : _ui.drawList().items())
    if (auto* t = dynamic_cast<const Text*>(item.graphic)) shown[t] = true;
  // Labels are compared by address only, so an entry whose label is gone can be dropped without
  // touching the label.
  std::erase_if(_layouts, [&](const auto& e) { return !shown.count(e.first); });
}

void UiRenderer::Draw(cairo_t* cr, const DrawItem& item) {
  if (!item.handle || !item.graphic || !item.visible) return;
  const Graphic* g = item.graphic;
  if (!g->isActiveAndEnabled()) return;
  if (item.clip.width <= 0 || item.clip.height <= 0) return;
  Color color = g->drawnColor();
  // The graphic's alpha and the item's multiply: 0.5 and 0.5 give 0.25.
  float alpha = std::clamp(color.a * item.alpha, 0.0f, 1.0f);
  if (alpha <= 0.001f) return;
  cairo_save(cr);
  // Set before the transform, so the clip stays in screen coordinates and does not turn or scale
  // with the item.
  cairo_rectangle(cr, item.clip.x, item.clip.y, item.clip.width, item.clip.height);
  cairo_clip(cr);
  const Affine& t = item.transform;
  if (!t.IsIdentity()) {
    // Cairo answers a matrix it cannot invert with a lasting error on the context, which would
    // silence every later item as well.
    if (!t.Invertible()) {
      cairo_restore(cr);
      return;
    }
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.e, t.f};
    cairo_transform(cr, &m);
  }
  if (auto* text = dynamic_cast<const Text*>(g)) DrawText(cr, *text, item, color, alpha);
  else if (auto* img = dynamic_cast<const Image*>(g)) DrawImage(cr, *img, item, color, alpha);
  else if (auto* raw = dynamic_cast<const RawImage*>(g)) DrawRawImage(cr, *raw, item, color, alpha);
  else if (auto* ind = dynamic_cast<const ProgressIndicator*>(g)) DrawIndicator(cr, *ind, item, color, alpha);
  cairo_restore(cr);
}

void UiRenderer::DrawImage(cairo_t* cr, const Image& img, const DrawItem& item, Color color, float alpha) {
  Rect r = item.object->rect().screenRect;
  // Comparisons written this way also turn away NaN sizes.
  if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) return;
  if (img.type == Image::Type::Filled) {
    if (img.fillAmount() <= 0) return;
    // Set before the shadow is drawn, so a filled image's shadow is cut to the filled part too.
    ClipToFill(cr, img, r);
  }
  double radius = img.cornerRadius * _ui.ScaleFactorOf(*item.object);
  if (img.elevation > 0) DrawShadow(cr, r, radius, img.elevation, _ui.ScaleFactorOf(*item.object), alpha);
  // A texture takes precedence; the named sprite is used when there is none or no copy of it could
  // be made.
  cairo_surface_t* src = img.texture() ? _resources->sprites.Texture(img.texture()) : nullptr;
  if (!src && !img.sprite().empty()) src = _resources->sprites.Sprite(img.sprite());
  // This one path serves both ways on: filled with plain colour, or used as the clip for the
  // picture.
  RoundedRect(cr, r, radius);
  if (!src) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
    cairo_fill(cr);
    return;
  }
  cairo_clip(cr);
  double iw = cairo_image_surface_get_width(src), ih = cairo_image_surface_get_height(src);
  Rect dst = r;
  if (img.preserveAspect && iw > 0 && ih > 0) {
    // The smaller ratio fits the whole picture in: 50 x 50 in a 200 x 100 rect gets scale 2, so it
    // is 100 x 100 and starts 50 from the left.
    double s = std::min(r.width / iw, r.height / ih);
    dst.width = static_cast<float>(iw * s);
    dst.height = static_cast<float>(ih * s);
    dst.x = r.x + (r.width - dst.width) / 2;
    dst.y = r.y + (r.height - dst.height) / 2;
  }
  PaintSurface(cr, src, dst, 0, 0, iw, ih, color, alpha);
}

void UiRenderer::DrawRawImage(cairo_t* cr, const RawImage& img, const DrawItem& item, Color color, float alpha) {
  Rect r = item.object->rect().screenRect;
  if (!(r.width > 0 && r.height > 0)) return;
  cairo_surface_t* src = _resources->sprites.Texture(img.texture());
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  if (!src) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
    cairo_fill(cr);
    return;
  }
  cairo_clip(cr);
  double iw = cairo_image_surface_get_width(src), ih = cairo_image_surface_get_height(src);
  const Rect& uv = img.uvRect;
  // The uv rect counts from the bottom and picture rows from the top, so v is flipped: y 0 with
  // height 0.5 reads from half the picture's height down.
  PaintSurface(cr, src, r, uv.x * iw, (1 - uv.y - uv.height) * ih, uv.width * iw, uv.height * ih, color, alpha);
}

void UiRenderer::DrawText(cairo_t* cr, const Text& text, const DrawItem& item, Color color, float alpha) {
  Rect r = item.object->rect().screenRect;
  // Zero sizes pass, unlike in DrawImage, because text may overflow its rect.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !(r.width >= 0) || !(r.height >= 0)) return;
  auto* field = item.object->parent() ? item.object->parent()->GetComponent<InputField>() : nullptr;
  // The field may have other labels beneath it; only its text component carries the caret.
  bool caret = field && field->textComponent() == &text && field->caretVisible();
  if (text.text().empty() && !text.isIcon() && !caret) return;
  float s = _ui.ScaleFactorOf(*item.object);
  // Layout is done in canvas units and cairo scales the result, so the line breaks do not depend
  // on the scale: 300 pixels at scale 2 are laid out as 150.
  float rw = r.width / s, rh = r.height / s;
  // An ellipsised label is laid out at its width, on one line.
  bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap || (text.ellipsis && !text.isIcon());
  // At least 1, because Layout takes 0 as a request not to wrap.
  float wrapWidth = wrap ? std::max(rw, 1.0f) : 0;
  const CachedLayout& cached = LayoutOf(text, wrapWidth, rw, rh, wrap);
  PangoLayout* layout = cached.layout.get();
  const PangoRectangle& logical = cached.logical;
  float lw = static_cast<float>(logical.width) / PANGO_SCALE, lh = static_cast<float>(logical.height) / PANGO_SCALE;
  // The anchor packs both directions: 7 gives column 1 and row 2, bottom centre.
  int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  // A wrapped layout has a width, within which pango aligns the lines; an unwrapped one has none
  // and is placed by hand. A label larger than its rect gets a negative offset and spills out.
  float x0 = wrap ? 0 : (col == 0 ? 0 : col == 1 ? (rw - lw) / 2 : rw - lw);
  float y0 = row == 0 ? 0 : row == 1 ? (rh - lh) / 2 : rh - lh;
  if (text.verticalOverflow == VerticalWrapMode::Truncate || wrap) {
    // The huge bounds leave an axis open, so only the wrapped or truncated direction is cut. The
    // clip is set before the scale below, in the same units as r.
    double cx = wrap ? r.x : -1e6, cw = wrap ? r.width : 2e6;
    double cy = text.verticalOverflow == VerticalWrapMode::Truncate ? r.y : -1e6;
    double ch = text.verticalOverflow == VerticalWrapMode::Truncate ? r.height : 2e6;
    cairo_rectangle(cr, cx, cy, cw, ch);
    cairo_clip(cr);
  }
  cairo_translate(cr, r.x, r.y);
  cairo_scale(cr, s, s);
  // Colours of the markup carry their own alpha, which only a group can fade with the label's.
  bool group = alpha < 0.999f && text.parsesMarkup() && text.text().find('<') != std::string::npos;
  if (group) cairo_push_group(cr);
  // Inside a group the label is drawn at full strength and faded once at the end: markup at 0.5 in
  // a label at 0.5 comes out at 0.25.
  cairo_set_source_rgba(cr, color.r, color.g, color.b, group ? 1.0 : alpha);
  cairo_move_to(cr, x0, y0);
  pango_cairo_show_layout(cr, layout);
  if (caret) {
    const char* shown = pango_layout_get_text(layout);
    // Pango finds positions by byte, so the caret's position is converted: position 1 in "éa" is
    // byte 2.
    int index = static_cast<int>(Utf8::ByteOffset(shown, static_cast<size_t>(std::max(0, field->displayCaretPosition()))));
    PangoRectangle pos;
    pango_layout_index_to_pos(layout, index, &pos);
    double h = pos.height > 0 ? static_cast<double>(pos.height) / PANGO_SCALE : text.fontSize * 1.2;
    // Dividing by the scale keeps the caret two units wide on screen at any scale.
    cairo_rectangle(cr, x0 + static_cast<double>(pos.x) / PANGO_SCALE, y0 + static_cast<double>(pos.y) / PANGO_SCALE,
                    2.0 / s, h);
    cairo_fill(cr);
  }
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

const UiRenderer::CachedLayout& UiRenderer::LayoutOf(const Text& text, float wrapWidth, float rw, float rh, bool wrap) {
  // Everything the layout below reads; a best-fit label also hangs on its rect's size.
  std::string key;
  key.reserve(text.text().size() + text.font.size() + text.icon.size() + 96);
  key += std::to_string(text.fontSize) + '|' + std::to_string(static_cast<int>(text.fontStyle)) + '|' +
         std::to_string(static_cast<int>(text.alignment)) + '|' + std::to_string(text.lineSpacing) + '|' +
         std::to_string(text.lineHeight) + '|' + (text.ellipsis ? 'e' : '-') + (text.parsesMarkup() ? 'm' : '-') + '|' +
         std::to_string(wrapWidth) + '|';
  if (text.resizeTextForBestFit)
    key += std::to_string(text.resizeTextMinSize) + '-' + std::to_string(text.resizeTextMaxSize) + '@' +
           std::to_string(rw) + 'x' + std::to_string(rh) + '|';
  key += text.font + '|' + text.icon + '|' + text.text();
  // Creates an empty entry for a new label; its null layout makes the test below fail.
  CachedLayout& entry = _layouts[&text];
  // The address alone is not enough: the label may have changed since, or another may now live
  // there, and a differing key has it shaped again.
  if (entry.layout && entry.key == key) return entry;
  auto lookup = [this](std::string_view id) { return _ui.TryResolveColor(id); };
  const TextEngine& engine = _resources->textEngine;
  PangoLayoutPtr layout;
  PangoRectangle logical{};
  if (text.resizeTextForBestFit) {
    int hi = std::max(text.resizeTextMinSize, text.resizeTextMaxSize), lo = std::max(1, text.resizeTextMinSize);
    int size = hi;
    // Coarser steps bound the work on a wide range: from 100 down to 4 the step is 96 / 24 = 4, at
    // most 25 tries.
    for (; size >= lo; size -= std::max(1, (hi - lo) / 24)) {
      layout = engine.Layout(text, wrapWidth, size, lookup);
      pango_layout_get_extents(layout.get(), nullptr, &logical);
      float lw = static_cast<float>(logical.width) / PANGO_SCALE, lh = static_cast<float>(logical.height) / PANGO_SCALE;
      // Wrapping already holds the width, so only height is tested then.
      if (lh <= rh && (wrap || lw <= rw)) break;
    }
    // Nothing fitted, or a step jumped past the minimum: 59 down to 10 goes by 2 and ends at 11,
    // so 10 is laid out here.
    if (size < lo) {
      layout = engine.Layout(text, wrapWidth, lo, lookup);
      pango_layout_get_extents(layout.get(), nullptr, &logical);
    }
  } else {
    layout = engine.Layout(text, wrapWidth, 0, lookup);
    pango_layout_get_extents(layout.get(), nullptr, &logical);
  }
  ++_layoutsMade;
  entry.key = std::move(key);
  entry.layout = std::move(layout);
  entry.logical = logical;
  return entry;
}

void UiRenderer::DrawShadow(cairo_t* cr, const Rect& r, double radius, int level, float scale, float alpha) {
  const ShadowSpec& s = SHADOWS[std::clamp(level, 0, 3)];
  if (s.opacity <= 0 || !(r.width > 0) || !(r.height > 0)) return;
  // The shadow of a card is the same picture wherever the card is: drawn once for its size (and
  // its quarter-pixel offset), then painted.
  const double reach = (s.blur + std::fabs(s.dy)) * scale + 2;
  const double ox = std::floor(r.x - reach), oy = std::floor(r.y - reach);
  // Rounding to quarters lets cards at nearby fractions share a picture. At level 3 and scale 1
  // the reach is 34; with r.x 50.3, ox is 16 and fx goes from 34.3 to 34.25.
  const double fx = std::round((r.x - ox) * 4) / 4, fy = std::round((r.y - oy) * 4) / 4;
  const double dw = std::ceil(fx + r.width + reach), dh = std::ceil(fy + r.height + reach);
  // Checked while still double, as casting an out-of-range value to int is undefined.
  if (!(dw > 0 && dh > 0 && dw <= MAX_SIDE && dh <= MAX_SIDE) || !std::isfinite(ox) || !std::isfinite(oy)) return;
  const int sw = static_cast<int>(dw), sh = static_cast<int>(dh);
  char key[160];
  std::snprintf(key, sizeof key, "%d|%.3f|%.3f|%.2f|%.2f|%.3f|%.3f", level, r.width, r.height, fx, fy, radius, scale);
  auto it = _shadows.find(key);
  if (it == _shadows.end()) {
    // A card whose size is animated adds an entry for each size, so the cache is emptied at a
    // fixed bound.
    if (_shadows.size() >= 256) _shadows.clear();
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh));
    if (!SurfaceOk(surface)) return;
    CairoContext sc(cairo_create(surface.get()));
    StackShadow(sc.get(), Rect{static_cast<float>(fx), static_cast<float>(fy), r.width, r.height}, radius, s, scale);
    cairo_surface_flush(surface.get());
    it = _shadows.emplace(key, std::move(surface)).first;
  }
  // The cached picture holds coverage only, so the item's alpha comes in here and need not be in
  // the key.
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  // Subtracting the rounded offset puts the shadow's rect exactly on r, whatever the rounding did:
  // 50.3 - 34.25 = 16.05.
  cairo_mask_surface(cr, it->second.get(), r.x - fx, r.y - fy);
}

void UiRenderer::DrawIndicator(cairo_t* cr, const ProgressIndicator& ind, const DrawItem& item, Color color, float alpha) {
  Rect r = item.object->rect().screenRect;
  float s = _ui.ScaleFactorOf(*item.object);
  double stroke = ind.strokeWidth * s;
  // The stroke straddles the circle, so half of it lies outside: a 40-wide box with stroke 4 gets
  // radius 18, and the ring ends at 20.
  double radius = (std::min(r.width, r.height) - stroke) / 2;
  if (!(radius > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) return;
  // A still uses the given moment in place of the clock, so the same moment draws the same arc.
  auto arc = ProgressIndicator::ArcAt(_stillSeconds ? *_stillSeconds : _runtime.time().realtimeSinceStartup());
  cairo_set_line_width(cr, stroke);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
  // Drops any leftover path, which the arc would otherwise be joined to by a line.
  cairo_new_path(cr);
  cairo_arc(cr, r.x + r.width / 2.0, r.y + r.height / 2.0, radius, arc.start, arc.start + arc.sweep);
  cairo_stroke(cr);
}

void UiRenderer::DrawKeyboard(cairo_t* cr) {
  auto& kb = _ui.keyboard();
  if (!kb.visible() || kb.height() <= 0) return;
  double w = width(), h = kb.height(), top = height() - h;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0xD1 / 255.0, 0xD5 / 255.0, 0xDB / 255.0);
  cairo_rectangle(cr, 0, top, w, h);
  cairo_fill(cr);
  // A phone's letter layout on a grid of ten key widths: each key is its label and its width.
  struct Key {
    const char* label;
    double units;
  };
  // The second row adds up to 9 units and the others to 10; the row offset below centres the
  // shorter one.
  static const std::vector<std::vector<Key>> kRows = {
      {{"q", 1}, {"w", 1}, {"e", 1}, {"r", 1}, {"t", 1}, {"y", 1}, {"u", 1}, {"i", 1}, {"o", 1}, {"p", 1}},
      {{"a", 1}, {"s", 1}, {"d", 1}, {"f", 1}, {"g", 1}, {"h", 1}, {"j", 1}, {"k", 1}, {"l", 1}},
      {{"\u21E7", 1.5}, {"z", 1}, {"x", 1}, {"c", 1}, {"v", 1}, {"b", 1}, {"n", 1}, {"m", 1}, {"\u232B", 1.5}},
      {{"?123", 2}, {"", 6}, {"\u21B5", 2}}};
  const int rows = static_cast<int>(kRows.size()), cols = 10;
  // There is a gap on both outer sides too, hence cols + 1: at width 390 the pad is 4.33 and a key
  // is about 34.2 wide.
  double pad = std::max(2.0, w / 90), kw = (w - pad * (cols + 1)) / cols, kh = (h - pad * (rows + 1)) / rows;
  if (kw <= 0 || kh <= 0) {
    cairo_restore(cr);
    return;
  }
  PangoLayoutPtr layout(pango_cairo_create_layout(cr));
  PangoFontDescriptionPtr font = TextEngine::Font("", static_cast<float>(kh * 0.3), FontStyle::Normal);
  pango_layout_set_font_description(layout.get(), font.get());
  for (int rI = 0; rI < rows; ++rI) {
    double units = 0;
    for (const Key& k : kRows[rI]) units += k.units;
    // Each missing unit indents the row by half a key and half a gap.
    double x = pad + (cols - units) * (kw + pad) / 2, y = top + pad + rI * (kh + pad);
    for (const Key& k : kRows[rI]) {
      // A wide key also covers the gaps it spans: 2 units are two keys and one pad, which keeps
      // its edges on the ten-column grid.
      double kwidth = k.units * kw + (k.units - 1) * pad;
      cairo_set_source_rgb(cr, 1, 1, 1);
      RoundedRect(cr, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(kwidth), static_cast<float>(kh)},
                  pad);
      cairo_fill(cr);
      // The space bar has an empty label and stays a blank key.
      if (*k.label) {
        pango_layout_set_text(layout.get(), k.label, -1);
        PangoRectangle ink{}, logical{};
        pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
        cairo_set_source_rgb(cr, 0x1F / 255.0, 0x29 / 255.0, 0x37 / 255.0);
        cairo_move_to(cr, x + (kwidth - logical.width) / 2, y + (kh - logical.height) / 2);
        pango_cairo_show_layout(cr, layout.get());
      }
      x += kwidth + pad;
    }
  }
  cairo_restore(cr);
}

bool UiRenderer::SaveSnapshot(const std::filesystem::path& path, std::optional<double> stillSeconds) {
  // Set only around this one Render, so that later frames follow the clock again.
  _stillSeconds = stillSeconds;
  Render();
  _stillSeconds.reset();
  // Render returns nothing, so a missing surface is how its failure shows here.
  if (!_surface) return false;
  cairo_status_t st = cairo_surface_write_to_png(_surface.get(), path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    Log::Error("cannot write the snapshot " + path.string() + ": " + cairo_status_to_string(st));
    return false;
  }
  return true;
}

const unsigned char* UiRenderer::pixels() const { return _surface ? cairo_image_surface_get_data(_surface.get()) : nullptr; }
int UiRenderer::width() const { return _surface ? cairo_image_surface_get_width(_surface.get()) : 0; }
int UiRenderer::height() const { return _surface ? cairo_image_surface_get_height(_surface.get()) : 0; }
int UiRenderer::stride() const { return _surface ? cairo_image_surface_get_stride(_surface.get()) : 0; }

Color UiRenderer::PixelAt(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= width() || y >= height()) return Color::Clear();
  // Rows are stride() bytes apart, which cairo may make longer than width * 4; a pixel is one
  // native-endian word with alpha on top.
  auto px = *reinterpret_cast<const uint32_t*>(pixels() + static_cast<ptrdiff_t>(y) * stride() + x * 4);
  float a = static_cast<float>(px >> 24) / 255.0f;
  if (a <= 0) return Color::Clear();
  // Undoes the premultiplying: 100 at alpha 128 gives about 0.78. The cap catches values that
  // rounding pushed just above 1.
  auto ch = [&](int shift) { return std::min(1.0f, static_cast<float>((px >> shift) & 0xFF) / 255.0f / a); };
  return {ch(16), ch(8), ch(0), a};
}

}  // namespace varko
