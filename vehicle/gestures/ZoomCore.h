#pragma once

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/runtime/RectTransform.h"

namespace varko {

// The zoom pieces that the pan-zoom and the panorama components share: a zoom speed that
// pinches push and that returns to 1, and the double-tap animation between two scales.
struct ZoomCore {
  float ScaleDampening = 0.1f;
  float ScaleSpeed = 0.01f;
  float MinimumScale = 0.1f;
  float MaximumScale = 8;
  float DoubleTapZoomOutThreshold = 2.5f;
  float DoubleTapZoomOutValue = 0.5f;
  float DoubleTapZoomInValue = 4;
  float DoubleTapAnimationTimeSeconds = 0.5f;

  float zoomSpeed = 1;
  float doubleTapScaleTimeSecondsRemaining = 0;
  float doubleTapScaleStart = 1;
  float doubleTapScaleEnd = 1;

  // The settings by their names among a component's scene values.
  void Load(const nlohmann::json& v);

  static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

  // A pinch update with this update's multiplier; false when it lies in the dead band.
  bool Pinch(float multiplier) {
    if (multiplier >= 0.999f && multiplier <= 1.001f) return false;
    zoomSpeed += (multiplier > 1 ? multiplier : -1 / multiplier) * ScaleSpeed;
    return true;
  }
  bool animating() const { return doubleTapScaleTimeSecondsRemaining > 0; }
  // Starts the double-tap animation from `scale`: out to the zoom-out value at or above the
  // threshold, else in. False while one already runs.
  bool StartDoubleTap(float scale) {
    if (animating()) return false;
    doubleTapScaleStart = scale;
    doubleTapScaleTimeSecondsRemaining = DoubleTapAnimationTimeSeconds;
    doubleTapScaleEnd = scale >= DoubleTapZoomOutThreshold ? std::min(MaximumScale, DoubleTapZoomOutValue)
                                                           : std::max(MinimumScale, DoubleTapZoomInValue);
    return true;
  }
  // One frame of the animation: the share of the way done (0..1).
  float AnimationStep(float dt) {
    doubleTapScaleTimeSecondsRemaining = std::max(doubleTapScaleTimeSecondsRemaining - dt, 0.0f);
    float t = DoubleTapAnimationTimeSeconds > 0
                  ? 1 - doubleTapScaleTimeSecondsRemaining / DoubleTapAnimationTimeSeconds
                  : 1;
    return Clamp01(t);
  }
  float AnimatedScale(float t) const { return doubleTapScaleStart + (doubleTapScaleEnd - doubleTapScaleStart) * t; }
  // Eases the zoom speed back to 1 and gives the scale it asks for now.
  float DampedScale(float scale) {
    zoomSpeed += (1 - zoomSpeed) * Clamp01(ScaleDampening);
    return scale * zoomSpeed;
  }
};

}  // namespace varko
