#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

namespace varko {

class LayoutEngine;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the object's active children (those not ignoring layout); run by the layout pass.
// Children are anchored to the top left corner of the group and sized when the group controls
// their size.
class LayoutGroup : public Component {
 public:
  void Load(const SceneValues& v) override;

  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The group's own minimum / preferred / flexible size on an axis (0 x, 1 y); `width` is the
  // group's width, for heights that depend on it.
  virtual float PreferredSize(LayoutEngine& engine, int axis, float width) = 0;
  virtual float MinSize(LayoutEngine& engine, int axis, float width) { return PreferredSize(engine, axis, width); }
  // Places the children inside `size` (canvas units).
  virtual void Arrange(LayoutEngine& engine, Vec2 size) = 0;

  std::vector<Object*> LayoutChildren() const;

 protected:
  // Sets a child's position (from the group's top left, y downwards) and, when size >= 0, its
  // size on one axis.
  static void SetChildAlongAxis(Object& child, int axis, float pos, float size);
  float AlignmentOnAxis(int axis) const;
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
  void Load(const SceneValues& v) override;

  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  float PreferredSize(LayoutEngine& engine, int axis, float width) override;
  float MinSize(LayoutEngine& engine, int axis, float width) override;
  void Arrange(LayoutEngine& engine, Vec2 size) override;

 private:
  struct Sizes {
    float min, preferred, flexible;
  };
  struct Placement {
    std::vector<float> pos, size;
  };
  Sizes ChildSizes(LayoutEngine& engine, Object& child, int axis, float widthHint) const;
  // Totals over the children on one axis, padding included.
  Sizes Totals(LayoutEngine& engine, const std::vector<Object*>& kids, int axis, const std::vector<float>& hints) const;
  Placement Place(LayoutEngine& engine, const std::vector<Object*>& kids, int axis, float size,
                  const std::vector<float>& hints) const;
  std::vector<float> WidthHints(LayoutEngine& engine, const std::vector<Object*>& kids, float width) const;
  bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace varko
