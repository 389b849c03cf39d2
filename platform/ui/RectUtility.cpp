/*
 * Combines the scale and rotation of an object and its ancestors, and inverts the result to bring
 * a screen point into the object's space.
 */
#include "platform/ui/RectUtility.h"

#include <vector>

#include "platform/ui/UiSystem.h"

namespace varko {

Affine DrawnTransformOf(const Object& o) {
  std::vector<const Object*> chain;
  for (const Object* p = &o; p; p = p->parent()) chain.push_back(p);
  Affine t;
  // Goes from the root down, so an ancestor's transform also acts on what lies below it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const auto& rt = (*it)->rect();
    if (rt.localScale.x == 1 && rt.localScale.y == 1 && rt.rotation == 0) continue;
    const Rect& r = rt.screenRect;
    // The pivot counts upwards while screen y runs down, so a pivot y of 1 is the top edge.
    double px = r.x + r.width * rt.pivot.x, py = r.y + r.height * (1 - rt.pivot.y);
    t = t * Affine::Translate(px, py) * Affine::Rotate(rt.rotation) * Affine::Scale(rt.localScale.x, rt.localScale.y) *
        Affine::Translate(-px, -py);
  }
  return t;
}

Vec2 ScreenToLocalPoint(const UiSystem& ui, const Object& o, Vec2 screen) {
  Vec2 p = DrawnTransformOf(o).Inverse().Apply(screen);
  const auto& rt = o.rect();
  const Rect& r = rt.screenRect;
  float s = ui.ScaleFactorOf(o);
  if (s <= 0) s = 1;
  float px = r.x + r.width * rt.pivot.x, py = r.y + r.height * (1 - rt.pivot.y);
  return {(p.x - px) / s, (py - p.y) / s};
}

}  // namespace varko
