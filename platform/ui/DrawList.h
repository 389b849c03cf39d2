#pragma once

#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Affine.h"

namespace varko {

class Canvas;
class Graphic;

// One active object of a drawn UI tree, in drawing order (parents before children, siblings
// in order, root canvases by sorting order).
struct DrawItem {
  Handle<Object> handle;
  Object* object = nullptr;
  Graphic* graphic = nullptr;  // its first enabled graphic, if any
  Affine transform;            // maps the object's screen rect (before scale and rotation) to the screen
  Rect clip;                   // screen pixels; drawing and touches are cut to it
  float alpha = 1;             // product of the canvas groups' alpha
  bool visible = true;         // false for a mask that hides its own graphic
  bool blocksRaycasts = true;
  bool interactable = true;
  int parentIndex = -1;
};

class DrawList {
 public:
  void Build(const std::vector<Canvas*>& rootCanvases, Vec2 screen);
  const std::vector<DrawItem>& items() const { return _items; }
  const DrawItem* Find(const Object* o) const;
  // The topmost object whose graphic takes touches at the screen point (last drawn first).
  Object* Raycast(Vec2 point) const;
  // Whether a point lies inside an item's drawn rect and clip.
  static bool Hits(const DrawItem& item, Vec2 point);

 private:
  void Add(Object& o, int parent, const Affine& parentTransform, const Rect& clip, float alpha, bool blocks,
           bool interactable);
  std::vector<DrawItem> _items;
};

}  // namespace varko
