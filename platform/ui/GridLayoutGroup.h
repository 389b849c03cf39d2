#pragma once

#include "platform/ui/LayoutGroup.h"

namespace varko {

// Children in cells of one size, filled left to right and top to bottom. The column count is
// fixed, follows from a fixed row count, or is as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  void Load(const SceneValues& v) override;

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float PreferredSize(LayoutEngine& engine, int axis, float width) override;
  void Arrange(LayoutEngine& engine, Vec2 size) override;
  int Columns(float width, size_t count) const;
};

}  // namespace varko
