/*
 * Condenses a draw list into one hash key and one screen rect per drawn item, then compares two
 * such states to find the area to redraw. Capture walks the items in draw order and leaves out
 * those that draw nothing; Damage trims the equal keys from both ends of two captures and joins
 * the rects of what remains. The keys and rects are parallel arrays, so they must be filled
 * together. A new field that an item's drawing reads has to be hashed in Capture too, or a change
 * to it goes unnoticed.
 */
#include "platform/ui/DrawState.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/ui/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {

// A 64-bit FNV-1a over the fields an item's drawing reads.
class Hasher {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      _h ^= p[i];
      _h *= 0x100000001b3ULL;
    }
  }
  template <class T>
  void Value(const T& v) {
    // A trivially copyable struct may still hold padding bytes of no fixed value, which is why
    // Rect and Color go in field by field through Of.
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Str(std::string_view s) {
    // The length goes in first so that neighbouring strings cannot blur together: "ab" then "c"
    // hashes other bytes than "a" then "bc".
    Value(s.size());
    Bytes(s.data(), s.size());
  }
  void Of(const Rect& r) { Value(r.x), Value(r.y), Value(r.width), Value(r.height); }
  void Of(const Color& c) { Value(c.r), Value(c.g), Value(c.b), Value(c.a); }
  uint64_t value() const { return _h; }

 private:
  uint64_t _h = 0xcbf29ce484222325ULL;
};

// An empty rect counts as nothing, so Damage can start from a zero rect. {0,0,10,10} with
// {20,5,10,10} gives {0,0,30,15}.
Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 || a.height <= 0) return b;
  if (b.width <= 0 || b.height <= 0) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The widest soft shadow reaches this far past its card (offset and blur), in canvas units.
constexpr float SHADOW_REACH = 34;

}  // namespace

DrawState DrawState::Capture(const DrawList& list, const UiSystem& ui, double realSeconds) {
  DrawState s;
  s.keys.reserve(list.items().size());
  s.bounds.reserve(list.items().size());
  for (const DrawItem& item : list.items()) {
    if (!item.handle || !item.graphic || !item.visible) continue;
    const Graphic* g = item.graphic;
    if (!g->isActiveAndEnabled() || item.clip.width <= 0 || item.clip.height <= 0) continue;
    const Color color = g->drawnColor();
    // An item that fades out drops out of the keys here; Damage then still finds its old rect in
    // the earlier state.
    if (std::clamp(color.a * item.alpha, 0.0f, 1.0f) <= 0.001f) continue;
    const Rect& r = item.object->rect().screenRect;
    const float scale = ui.ScaleFactorOf(*item.object);
    Hasher h;
    // The address tells apart two graphics whose other fields are equal.
    h.Value(reinterpret_cast<uintptr_t>(g));
    h.Of(r);
    h.Of(item.clip);
    h.Of(color);
    h.Value(item.alpha);
    h.Value(scale);
    const Affine& t = item.transform;
    h.Value(t.a), h.Value(t.b), h.Value(t.c), h.Value(t.d), h.Value(t.e), h.Value(t.f);
    // This is the default reach; the branches below widen it for text that may overflow and for
    // shadows.
    Rect reach = Grow(r, 1);
    if (auto* text = dynamic_cast<const Text*>(g)) {
      h.Value('T');
      h.Str(text->text());
      h.Str(text->font);
      h.Str(text->icon);
      h.Value(text->fontSize), h.Value(text->fontStyle), h.Value(text->alignment), h.Value(text->richText);
      h.Value(text->verbatim()), h.Value(text->horizontalOverflow), h.Value(text->verticalOverflow);
      h.Value(text->lineSpacing), h.Value(text->lineHeight), h.Value(text->resizeTextForBestFit);
      h.Value(text->resizeTextMinSize), h.Value(text->resizeTextMaxSize), h.Value(text->ellipsis);
      // The caret's state lives in the parent's input field. Without it in the label's key, a
      // blink would leave the keys equal and nothing would be redrawn.
      auto* field = item.object->parent() ? item.object->parent()->GetComponent<InputField>() : nullptr;
      if (field && field->textComponent() == text) {
        h.Value(field->caretVisible());
        h.Value(field->displayCaretPosition());
      }
      // A label that may run past its rect (unwrapped or not cut at its bottom) is bounded only
      // by its clip.
      const bool wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap || (text->ellipsis && !text->isIcon());
      if (!wrap || text->verticalOverflow != VerticalWrapMode::Truncate) reach = item.clip;
    } else if (auto* img = dynamic_cast<const Image*>(g)) {
      h.Value('I');
      h.Str(img->sprite());
      h.Value(reinterpret_cast<uintptr_t>(img->texture().get()));
      if (img->texture()) s.pictures.push_back(img->texture());
      h.Value(img->type), h.Value(img->fillMethod), h.Value(img->fillOrigin), h.Value(img->fillClockwise);
      h.Value(img->fillAmount()), h.Value(img->preserveAspect), h.Value(img->cornerRadius), h.Value(img->elevation);
      // The reach is in canvas units, so it is scaled to the screen: at scale 2 the rect grows by
      // 68 on each side.
      if (img->elevation > 0) reach = Grow(r, SHADOW_REACH * scale);
    } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
      h.Value('R');
      h.Value(reinterpret_cast<uintptr_t>(raw->texture().get()));
      if (raw->texture()) s.pictures.push_back(raw->texture());
      h.Of(raw->uvRect);
    } else if (auto* ind = dynamic_cast<const ProgressIndicator*>(g)) {
      h.Value('P');
      h.Value(ind->strokeWidth);
      // The time makes the key differ between captures taken at different moments, so a spinner is
      // redrawn even when no field of it changed.
      h.Value(realSeconds);
      s.animated = true;
    } else {
      continue;  // draws nothing
    }
    s.keys.push_back(h.value());
    // The reach is computed without the transform, so a transformed item is bounded by its whole
    // clip.
    s.bounds.push_back(t.IsIdentity() ? Intersect(item.clip, reach) : item.clip);
  }
  Hasher screen;
  screen.Value(ui.screenSize().x), screen.Value(ui.screenSize().y);
  auto& kb = const_cast<UiSystem&>(ui).keyboard();
  screen.Value(kb.visible()), screen.Value(kb.height());
  s.screenKey = screen.value();
  return s;
}

std::optional<Rect> DrawState::Damage(const DrawState& before, const DrawState& after, Vec2 screen) {
  const Rect full{0, 0, screen.x, screen.y};
  if (before.screenKey != after.screenKey) return full;
  // Items kept at both ends match one for one; everything between them changed.
  const size_t nb = before.keys.size(), na = after.keys.size();
  size_t head = 0;
  while (head < nb && head < na && before.keys[head] == after.keys[head]) ++head;
  if (head == nb && head == na) return std::nullopt;
  // The tail stops where the head ended, so no item is matched twice. From A B C D to A X C D the
  // head is 1 and the tail 2, leaving B and X. From A A to A the head is 1 and the tail 0, leaving
  // the second A.
  size_t tail = 0;
  while (tail < nb - head && tail < na - head && before.keys[nb - 1 - tail] == after.keys[na - 1 - tail]) ++tail;
  Rect damage{};
  // Both states count: the old rects must be painted over where an item left, the new ones where
  // it arrived.
  for (size_t i = head; i < nb - tail; ++i) damage = Union(damage, before.bounds[i]);
  for (size_t i = head; i < na - tail; ++i) damage = Union(damage, after.bounds[i]);
  // Bounds may reach past the screen; a change wholly outside it needs no drawing.
  damage = Intersect(damage, full);
  if (damage.width <= 0 || damage.height <= 0) return std::nullopt;
  return damage;
}

}  // namespace varko
