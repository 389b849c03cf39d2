/*
 * Loads a canvas's scaling settings and computes its scale factor from the screen size. A
 * CanvasScaler beside it keeps its own scene values until Awake and then loads them into the
 * canvas, over what the canvas read itself.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <utility>

#include "platform/ui/SceneRead.h"

namespace varko {

void Canvas::Load(const SceneValues& v) {
  sortingOrder = ReadInt(v, "sortingOrder", sortingOrder);
  scaleMode = ReadEnum(v, "uiScaleMode", scaleMode,
                       {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  referenceResolution = ReadVec2(v, "referenceResolution", referenceResolution);
  matchWidthOrHeight = ReadFloat(v, "matchWidthOrHeight", matchWidthOrHeight);
  constantScaleFactor = ReadFloat(v, "scaleFactor", constantScaleFactor);
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return constantScaleFactor > 0 ? constantScaleFactor : 1;
  if (screen.x <= 0 || screen.y <= 0) return 1;
  // The reference turns with the screen: a portrait reference measures a landscape screen turned.
  Vec2 ref = referenceResolution;
  if ((screen.x > screen.y) != (ref.x > ref.y)) std::swap(ref.x, ref.y);
  double lw = std::log2(screen.x / ref.x);
  double lh = std::log2(screen.y / ref.y);
  double m = std::fmin(1.0, std::fmax(0.0, matchWidthOrHeight));
  // Blending exponents gives a geometric mean: reference 450 x 800 on a 900 x 3200 screen has logs
  // 1 and 2, so a match of 0.5 gives 2^1.5, about 2.83.
  return static_cast<float>(std::pow(2.0, lw + (lh - lw) * m));
}

// A canvas on any ancestor counts, even a disabled one.
bool Canvas::isRootCanvas() const {
  for (Object* p = object().parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void CanvasScaler::Load(const SceneValues& v) { _values = v; }

void CanvasScaler::Awake() {
  if (auto* c = GetComponent<Canvas>()) c->Load(_values);
}

}  // namespace varko
