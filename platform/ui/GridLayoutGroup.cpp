/*
 * Sizes and places children in a grid of equal cells. Columns turns the constraint into a column
 * count for both measuring and arranging, so the two agree when they get the same width.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/SceneRead.h"

namespace varko {

void GridLayoutGroup::Load(const SceneValues& v) {
  LayoutGroup::Load(v);
  cellSize = ReadVec2(v, "cellSize", cellSize);
  spacing = ReadVec2(v, "spacing", spacing);
  constraint = ReadEnum(v, "constraint", constraint,
                        {{"Flexible", Constraint::Flexible},
                         {"FixedColumnCount", Constraint::FixedColumnCount},
                         {"FixedRowCount", Constraint::FixedRowCount}});
  // Columns divides by this count, so it must be at least 1.
  constraintCount = std::max(1, ReadInt(v, "constraintCount", constraintCount));
}

int GridLayoutGroup::Columns(float width, size_t count) const {
  int n = static_cast<int>(std::max<size_t>(count, 1));
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return constraintCount;
    case Constraint::FixedRowCount:
      // The division rounds up: 7 children in 3 rows need 3 columns.
      return std::max(1, (n + constraintCount - 1) / constraintCount);
    case Constraint::Flexible:
      break;
  }
  float inner = width - padding.left - padding.right;
  float step = cellSize.x + spacing.x;
  // The last column has no spacing after it, so one spacing is added to the width: cells of 100
  // with spacing 10 in 320 give 330 / 110 = 3. The small extra keeps an exact fit from rounding
  // down.
  int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : 1;
  return std::clamp(fit, 1, n);
}

float GridLayoutGroup::PreferredSize(LayoutEngine&, int axis, float width) {
  size_t n = LayoutChildren().size();
  int cols = Columns(width, n);
  if (axis == 0) {
    // A flexible grid asks for a nearly square shape, whatever the width: 10 children give 4
    // columns.
    int c = constraint == Constraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))) : cols;
    c = std::max(c, 1);
    return padding.left + padding.right + cellSize.x * static_cast<float>(c) + spacing.x * static_cast<float>(c - 1);
  }
  int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
  return padding.top + padding.bottom + cellSize.y * static_cast<float>(rows) +
         spacing.y * static_cast<float>(std::max(rows - 1, 0));
}

void GridLayoutGroup::Arrange(LayoutEngine&, Vec2 size) {
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  int cols = Columns(size.x, kids.size());
  // Columns left empty do not count for alignment: 2 children in 4 fixed columns are aligned as a
  // block of 2.
  int used = std::min<int>(cols, static_cast<int>(kids.size()));
  int rows = static_cast<int>((kids.size() + cols - 1) / cols);
  float blockW = cellSize.x * static_cast<float>(used) + spacing.x * static_cast<float>(used - 1);
  float blockH = cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
  // The alignment is the share of the free space put before the block: 0.5 of 40 shifts it by 20.
  float startX = padding.left + (size.x - padding.left - padding.right - blockW) * AlignmentOnAxis(0);
  float startY = padding.top + (size.y - padding.top - padding.bottom - blockH) * AlignmentOnAxis(1);
  for (size_t i = 0; i < kids.size(); ++i) {
    // Cells fill row by row: with 3 columns, child 4 lands in column 1 of row 1.
    int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    SetChildAlongAxis(*kids[i], 0, startX + static_cast<float>(c) * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(*kids[i], 1, startY + static_cast<float>(r) * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace varko
