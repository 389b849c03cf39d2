/*
 * Turns anchors, pivots and size deltas into pixel rects, parent before child. Run sets up each
 * root canvas, and Process then repeats one order on each active object it reaches: fitters change
 * the object's own size, its rect is computed, its layout group writes the children's rect
 * transforms, and the children follow. Size queries recurse from a group into its children and
 * share one cache while Run is active.
 */
#include "platform/ui/LayoutEngine.h"

#include <algorithm>

#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {
// Returns the first enabled component of the type, so a disabled one does not hide a later enabled
// one.
template <class T>
T* Enabled(const Object& o) {
  for (auto* c : o.GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}
}  // namespace

// The anchors mark a span of the parent and sizeDelta is added to that span. With a parent 200
// wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the child is 180 wide and starts at 10.
Rect LayoutEngine::ChildRect(const Rect& p, const RectTransform& rt) {
  float ax0 = p.x + rt.anchorMin.x * p.width, ax1 = p.x + rt.anchorMax.x * p.width;
  float ay0 = p.y + rt.anchorMin.y * p.height, ay1 = p.y + rt.anchorMax.y * p.height;
  float w = ax1 - ax0 + rt.sizeDelta.x;
  float h = ay1 - ay0 + rt.sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
  return {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
}

void LayoutEngine::Run(const std::vector<Canvas*>& roots) {
  _sizes.clear();
  _inPass = true;
  // Ends the pass on every way out of Run, exceptions included. The cache keys are raw object
  // pointers, so entries must not outlive the pass.
  struct EndPass {
    LayoutEngine& e;
    ~EndPass() {
      e._inPass = false;
      e._sizes.clear();
    }
  } endPass{*this};
  Vec2 screen = _ui.screenSize();
  for (Canvas* canvas : roots) {
    Object& o = canvas->object();
    float s = canvas->ScaleFactorFor(screen);
    // The negated test also catches NaN; the divisions below need a positive scale.
    if (!(s > 0)) s = 1;
    canvas->_scaleFactor = s;
    canvas->_pixelRect = {0, 0, screen.x, screen.y};
    Vec2 size{screen.x / s, screen.y / s};
    auto& rt = o.rect();
    // The root's own rect values are overwritten to fill the screen: 1080x1920 pixels at scale 2
    // give a size of 540x960 centred at 270, 480. No fitter runs on the root for that reason.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.anchoredPosition = {size.x / 2, size.y / 2};
    rt.screenRect = {0, 0, screen.x, screen.y};
    Rect canvasRect{0, 0, size.x, size.y};
    if (auto* g = Enabled<LayoutGroup>(o)) g->Arrange(*this, size);
    Frame f{s, size.y};
    for (size_t i = 0; i < o.children().size(); ++i) Process(*o.children()[i], canvasRect, f);
  }
}

void LayoutEngine::ApplyFitters(Object& o, const Rect& parent) {
  auto& rt = o.rect();
  if (auto* fit = Enabled<ContentSizeFitter>(o)) {
    using M = ContentSizeFitter::FitMode;
    if (fit->horizontalFit != M::Unconstrained) {
      float want = fit->horizontalFit == M::MinSize ? MinSize(o, 0, 0) : PreferredSize(o, 0, 0);
      // ChildRect adds the anchor span back, so it is subtracted here: a wanted width of 120 with
      // anchors 0 and 1 in a parent 300 wide is stored as -180.
      rt.sizeDelta.x = want - (rt.anchorMax.x - rt.anchorMin.x) * parent.width;
    }
    if (fit->verticalFit != M::Unconstrained) {
      // Taken after the horizontal fit, because the height of wrapped text depends on the final
      // width.
      float width = ChildRect(parent, rt).width;
      float want = fit->verticalFit == M::MinSize ? MinSize(o, 1, width) : PreferredSize(o, 1, width);
      rt.sizeDelta.y = want - (rt.anchorMax.y - rt.anchorMin.y) * parent.height;
    }
  }
  if (auto* a = Enabled<AspectRatioFitter>(o)) {
    using A = AspectRatioFitter::AspectMode;
    float ratio = a->aspectRatio > 0 ? a->aspectRatio : 1;
    Rect r = ChildRect(parent, rt);
    switch (a->aspectMode) {
      case A::None:
        break;
      case A::WidthControlsHeight:
        rt.sizeDelta.y = r.width / ratio - (rt.anchorMax.y - rt.anchorMin.y) * parent.height;
        break;
      case A::HeightControlsWidth:
        rt.sizeDelta.x = r.height * ratio - (rt.anchorMax.x - rt.anchorMin.x) * parent.width;
        break;
      case A::FitInParent:
      case A::EnvelopeParent: {
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.anchoredPosition = {0, 0};
        // An empty parent has no usable aspect; the anchors are already stretched, but sizeDelta
        // stays as it was.
        if (parent.width <= 0 || parent.height <= 0) break;
        bool wider = parent.width / parent.height > ratio;
        // In a 200x100 parent with ratio 1, fitting takes the height and gives 100x100, while
        // enveloping takes the width and gives 200x200.
        bool byHeight = (a->aspectMode == A::FitInParent) == wider;
        float w = byHeight ? parent.height * ratio : parent.width;
        float h = byHeight ? parent.height : parent.width / ratio;
        rt.sizeDelta = {w - parent.width, h - parent.height};
        break;
      }
    }
  }
}

void LayoutEngine::Process(Object& o, const Rect& parent, const Frame& f) {
  // Stops the descent too, so the whole subtree keeps its previous screen rects.
  if (!o.activeSelf() || o.destroyed()) return;
  ApplyFitters(o, parent);
  Rect r = ChildRect(parent, o.rect());
  // Flips y from the canvas bottom to the screen top: y 100 and height 50 in a canvas 960 high at
  // scale 2 put the top at (960 - 150) * 2 = 1620.
  o.rect().screenRect = {r.x * f.scale, (f.canvasHeight - (r.y + r.height)) * f.scale, r.width * f.scale,
                         r.height * f.scale};
  if (auto* g = Enabled<LayoutGroup>(o)) g->Arrange(*this, {r.width, r.height});
  for (size_t i = 0; i < o.children().size(); ++i) Process(*o.children()[i], r, f);
}

float LayoutEngine::MinSize(Object& o, int axis, float widthHint) {
  if (!_inPass) return ComputeMinSize(o, axis, widthHint);
  SizeKey key{&o, axis, widthHint};
  if (auto it = _sizes.find(key); it != _sizes.end()) return it->second;
  float v = ComputeMinSize(o, axis, widthHint);
  // Stored by key after the computation, since nested queries insert into the same map and could
  // invalidate an iterator held across the call.
  _sizes.emplace(key, v);
  return v;
}

float LayoutEngine::PreferredSize(Object& o, int axis, float widthHint) {
  if (!_inPass) return ComputePreferredSize(o, axis, widthHint);
  SizeKey key{&o, axis + 2, widthHint};
  if (auto it = _sizes.find(key); it != _sizes.end()) return it->second;
  float v = ComputePreferredSize(o, axis, widthHint);
  _sizes.emplace(key, v);
  return v;
}

float LayoutEngine::ComputeMinSize(Object& o, int axis, float widthHint) {
  float v = 0;
  if (auto* g = Enabled<LayoutGroup>(o)) v = g->MinSize(*this, axis, widthHint);
  if (auto* le = Enabled<LayoutElement>(o)) {
    float m = axis == 0 ? le->minWidth : le->minHeight;
    // A set minimum replaces the group's answer even when it is smaller; 0 counts as set.
    if (m >= 0) v = m;
  }
  return std::max(v, 0.0f);
}

float LayoutEngine::ComputePreferredSize(Object& o, int axis, float widthHint) {
  float v = 0;
  if (auto* g = Enabled<LayoutGroup>(o)) {
    v = g->PreferredSize(*this, axis, widthHint);
  } else if (auto* t = Enabled<Text>(o)) {
    bool wrap = t->horizontalOverflow == HorizontalWrapMode::Wrap;
    // The width hint matters just for the height of wrapping text; other queries pass 0.
    Vec2 m = _ui.resources().MeasureText(*t, axis == 1 && wrap && widthHint > 0 ? widthHint : 0);
    v = axis == 0 ? m.x : m.y;
  } else if (auto* img = Enabled<Image>(o)) {
    std::optional<Vec2> native;
    if (img->texture() && img->texture()->Valid())
      native = Vec2{static_cast<float>(img->texture()->width), static_cast<float>(img->texture()->height)};
    else if (!img->sprite().empty())
      native = _ui.resources().SpriteSize(img->sprite());
    // Other image types contribute no size of their own, as they are not tied to the texture's
    // dimensions.
    if (native && (img->type == Image::Type::Simple || img->type == Image::Type::Filled))
      v = axis == 0 ? native->x : native->y;
  }
  if (auto* le = Enabled<LayoutElement>(o)) {
    float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (p >= 0) v = p;
  }
  // Keeps preferred at or above minimum: a preferred 30 with a minimum of 50 gives 50.
  return std::max(v, MinSize(o, axis, widthHint));
}

// Flexible weight comes from a LayoutElement alone; a nested group does not pass up its children's
// weights.
float LayoutEngine::FlexibleSize(Object& o, int axis) {
  if (auto* le = Enabled<LayoutElement>(o)) {
    float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (f >= 0) return f;
  }
  return 0;
}

Rect LayoutEngine::CanvasRect(const Object& o) const {
  std::vector<const Object*> chain;
  const Canvas* root = nullptr;
  for (const Object* p = &o; p; p = p->parent()) {
    if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) {
      root = c;
      break;
    }
    chain.push_back(p);
  }
  if (!root) return {};
  Vec2 screen = _ui.screenSize();
  float s = root->ScaleFactorFor(screen);
  if (!(s > 0)) s = 1;
  Rect r{0, 0, screen.x / s, screen.y / s};
  // The chain was gathered from the object upwards, so it is applied in reverse. For the root
  // canvas itself it is empty and the full canvas rect is returned.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = ChildRect(r, (*it)->rect());
  return r;
}

}  // namespace varko
