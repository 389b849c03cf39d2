#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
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
  float ComputeMinSize(Object& o, int axis, float widthHint);
  float ComputePreferredSize(Object& o, int axis, float widthHint);

  // Sizes asked during one pass, by object, measure and width hint. Nested layout groups ask
  // their children's sizes several times per level, which without this grows with the power of
  // the depth. Within a pass the answers cannot change: a size depends on components and on the
  // rects below an object, and the pass writes those rects only after every ancestor asked.
  struct SizeKey {
    const Object* object;
    int measure;  // axis, plus 2 for a preferred size
    float widthHint;
    bool operator==(const SizeKey&) const = default;
  };
  struct SizeKeyHash {
    std::size_t operator()(const SizeKey& k) const {
      std::size_t h = std::hash<const Object*>()(k.object);
      h ^= std::hash<float>()(k.widthHint) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      return h * 4 + static_cast<std::size_t>(k.measure);
    }
  };
  std::unordered_map<SizeKey, float, SizeKeyHash> _sizes;
  bool _inPass = false;

  UiSystem& _ui;
};

}  // namespace varko
