/*
 * Flattens the canvas trees into a list in drawing order and answers touch queries from it. Build
 * walks each root depth first, handing transform, clip and group state down to the children.
 * Raycast reads the list backwards, so the item drawn last is tried first.
 */
#include "platform/ui/DrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace varko {

void DrawList::Build(const std::vector<Canvas*>& roots, Vec2 screen) {
  _items.clear();
  Rect full{0, 0, screen.x, screen.y};
  for (Canvas* c : roots) Add(c->object(), -1, Affine{}, full, 1, true, true);
}

void DrawList::Add(Object& o, int parent, const Affine& parentTransform, const Rect& clip, float alpha, bool blocks,
                   bool interactable) {
  if (!o.activeSelf() || o.destroyed()) return;
  for (auto* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Replaces the inherited state: an inherited alpha of 0.5 and an own alpha of 0.8 give 0.8,
    // not 0.4.
    if (g->ignoreParentGroups) {
      alpha = g->alpha;
      blocks = g->blocksRaycasts;
      interactable = g->interactable;
    } else {
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
      interactable = interactable && g->interactable;
    }
  }
  const auto& rt = o.rect();
  const Rect& r = rt.screenRect;
  Affine t = parentTransform;
  if (rt.localScale.x != 1 || rt.localScale.y != 1 || rt.rotation != 0) {
    // Pivot y counts up from the bottom while screen y runs down: a rect at y 100, 50 high, with
    // pivot y 0 turns about y 150.
    double px = r.x + r.width * rt.pivot.x, py = r.y + r.height * (1 - rt.pivot.y);
    t = t * Affine::Translate(px, py) * Affine::Rotate(rt.rotation) * Affine::Scale(rt.localScale.x, rt.localScale.y) *
        Affine::Translate(-px, -py);
  }
  DrawItem item;
  item.handle = o.handle();
  item.object = &o;
  for (auto* g : o.GetComponents<Graphic>())
    if (g->enabled()) {
      item.graphic = g;
      break;
    }
  item.transform = t;
  item.clip = clip;
  item.alpha = alpha;
  item.blocksRaycasts = blocks;
  item.interactable = interactable;
  item.parentIndex = parent;
  Rect childClip = clip;
  Mask* mask = o.GetComponent<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;
  RectMask2D* rectMask = o.GetComponent<RectMask2D>();
  if (rectMask && !rectMask->enabled()) rectMask = nullptr;
  // The clip is an axis-aligned box, so a rotated mask cuts its children to its bounds, not to its
  // turned outline.
  if (mask || rectMask) childClip = Intersect(clip, t.Bounds(r));
  if (mask && !mask->showMaskGraphic) item.visible = false;
  int index = static_cast<int>(_items.size());
  // Added before the children, so a parent precedes them and its index is valid as their
  // parentIndex.
  _items.push_back(item);
  for (size_t i = 0; i < o.children().size(); ++i)
    Add(*o.children()[i], index, t, childClip, alpha, blocks, interactable);
}

const DrawItem* DrawList::Find(const Object* o) const {
  for (auto& i : _items)
    if (i.object == o && i.handle) return &i;
  return nullptr;
}

bool DrawList::Hits(const DrawItem& item, Vec2 p) {
  if (!item.clip.Contains(p)) return false;
  // A zero scale flattens the item, leaving no inverse to map the point back with.
  if (!item.transform.Invertible()) return false;
  Vec2 local = item.transform.IsIdentity() ? p : item.transform.Inverse().Apply(p);
  return item.object->rect().screenRect.Contains(local);
}

Object* DrawList::Raycast(Vec2 p) const {
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    // The handle is tested before the raw pointers are used. Neither `visible` nor `interactable`
    // is consulted, so a hidden mask graphic or a disabled widget can still be hit.
    if (!it->handle || !it->graphic || !it->blocksRaycasts) continue;
    if (!it->graphic->TakesTouches() || !it->graphic->isActiveAndEnabled()) continue;
    if (Hits(*it, p)) return it->object;
  }
  return nullptr;
}

}  // namespace varko
