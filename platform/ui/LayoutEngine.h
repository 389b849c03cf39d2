#pragma once

#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/RectTransform.h"

namespace varko {

class Canvas;
class UiSystem;

// The layout pass: computes every object's screen rect from the rect model, top down from each
// root canvas, running the content-size fitters, aspect-ratio fitters and layout groups on the
// way. Canvas rects (CanvasRect, ChildRect) are in canvas units with y up and the origin at the
// canvas's bottom left; screen rects are pixels with y down.
class LayoutEngine {
 public:
  explicit LayoutEngine(UiSystem& ui) : _ui(ui) {}

  void Run(const std::vector<Canvas*>& rootCanvases);

  float PreferredSize(Object& o, int axis, float widthHint);
  float MinSize(Object& o, int axis, float widthHint);
  float FlexibleSize(Object& o, int axis);

  // The rect of `o` inside its root canvas from the current rect values (no controllers run);
  // an empty rect when `o` is not under a canvas.
  Rect CanvasRect(const Object& o) const;
  // The rect of a child with rect transform `rt` inside a parent rect (both y up).
  static Rect ChildRect(const Rect& parent, const RectTransform& rt);

 private:
  struct Frame {
    float scale;
    float canvasHeight;
  };
  void Process(Object& o, const Rect& parent, const Frame& f);
  void ApplyFitters(Object& o, const Rect& parent);

  UiSystem& _ui;
};

}  // namespace varko
