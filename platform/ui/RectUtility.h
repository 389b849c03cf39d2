#pragma once

#include "platform/runtime/Object.h"
#include "platform/ui/Affine.h"

namespace varko {

class UiSystem;

// The map from an object's laid-out screen rect to where it is drawn: the scale and rotation
// about the pivot of the object and of every object above it, as the draw list applies them.
Affine DrawnTransformOf(const Object& o);

// A screen point (pixels, y down) in the object's own space: canvas units from its pivot, y up,
// with its scale and rotation and those above it undone. Uses the last layout pass.
Vec2 ScreenToLocalPoint(const UiSystem& ui, const Object& o, Vec2 screen);

}  // namespace varko
