#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Keeps a screen's root rectangle's offsets as they were when the screen was created, so that
// a screen moved (above the keyboard, by a detour) can be put back exactly.
class CanvasScreenAutoFix : public Component {
 public:
  // Back to the offsets taken at creation.
  void SetStandardCanvas();
  // The standard offsets moved by the given amounts (top-right x and y, bottom-left x and y).
  void SetSize(float offsetMaxX, float offsetMaxY, float offsetMinX, float offsetMinY);
  Vec2 standardOffsetMax() const { return _offsetMax; }
  Vec2 standardOffsetMin() const { return _offsetMin; }

 protected:
  void Awake() override;

 private:
  void Apply(Vec2 offsetMin, Vec2 offsetMax);
  Vec2 _offsetMax{}, _offsetMin{};
};

}  // namespace varko
