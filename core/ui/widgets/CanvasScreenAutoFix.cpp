/*
 * Stores the rectangle's corner offsets at Awake and rebuilds position and size from them. SetSize
 * starts from the stored offsets, so repeated calls do not add up.
 */
#include "core/ui/widgets/CanvasScreenAutoFix.h"

namespace varko {

void CanvasScreenAutoFix::Awake() {
  const auto& rt = object().rect();
  // Position 10, size 100 and pivot 0.5 give offsets -40 and 60; Apply turns these back into size
  // 100 and position -40 + 50 = 10.
  _offsetMin = {rt.anchoredPosition.x - rt.sizeDelta.x * rt.pivot.x, rt.anchoredPosition.y - rt.sizeDelta.y * rt.pivot.y};
  _offsetMax = {rt.anchoredPosition.x + rt.sizeDelta.x * (1 - rt.pivot.x),
                rt.anchoredPosition.y + rt.sizeDelta.y * (1 - rt.pivot.y)};
}

void CanvasScreenAutoFix::Apply(Vec2 mn, Vec2 mx) {
  auto& rt = object().rect();
  rt.sizeDelta = {mx.x - mn.x, mx.y - mn.y};
  rt.anchoredPosition = {mn.x + rt.sizeDelta.x * rt.pivot.x, mn.y + rt.sizeDelta.y * rt.pivot.y};
}

void CanvasScreenAutoFix::SetStandardCanvas() { Apply(_offsetMin, _offsetMax); }

void CanvasScreenAutoFix::SetSize(float maxX, float maxY, float minX, float minY) {
  Apply({_offsetMin.x + minX, _offsetMin.y + minY}, {_offsetMax.x + maxX, _offsetMax.y + maxY});
}

}  // namespace varko
