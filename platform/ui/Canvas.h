#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// The root of a drawn UI tree. Its rect is the whole screen; its children are laid out in
// canvas units, scaled to pixels by the scale factor. With a reference resolution the factor
// follows the screen size, blending width and height matching by `matchWidthOrHeight` in log
// space (0: width, 1: height); with constant pixel size it is `scaleFactor`.
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{450, 800};

  void Load(const SceneValues& v) override;

  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;

  // The factor for a screen of this size in pixels.
  float ScaleFactorFor(Vec2 screenPixels) const;
  // The factor and pixel rect of the last layout pass.
  float scaleFactor() const { return _scaleFactor; }
  Rect pixelRect() const { return _pixelRect; }
  bool isRootCanvas() const;

 private:
  friend class LayoutEngine;
  float _scaleFactor = 1;
  Rect _pixelRect{};
};

// Scene form of the scaling settings, as a separate component beside the canvas; when present
// it sets the canvas's scaling at load.
class CanvasScaler : public Component {
 public:
  void Load(const SceneValues& v) override;

 protected:
  void Awake() override;

 private:
  SceneValues _values;
};

}  // namespace varko
