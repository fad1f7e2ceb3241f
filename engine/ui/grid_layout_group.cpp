/*
 * Places children in cells of one size. The column and row counts come from the number of
 * children, the constraint and, when flexible, the room inside the padding. The preferred size is
 * worked out from those counts, and arranging uses both: first to align the block as a whole, then
 * to turn each child's index into a cell.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {

void GridLayoutGroup::gridSize(int& columns, int& rows) const {
  const int n = static_cast<int>(layoutChildren().size());
  Rect own = rectOf(gameObject()).rect();
  Padding p = padding();
  auto fits = [](float inner, float cell, float gap) {
    float step = cell + gap;
    // The last cell has no gap after it, so one gap is added to the room: 320 inside with cells of
    // 100 and gaps of 10 gives floor(330.001 / 110) = 3. The 0.001 absorbs float rounding. At
    // least one cell is reported even when none fits.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + gap + 0.001f) / step))) : 1;
  };
  auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      columns = count_;
      rows = ceilDiv(n, columns);
      break;
    case Constraint::FixedRowCount:
      rows = count_;
      columns = ceilDiv(n, rows);
      break;
    case Constraint::Flexible:
      if (axis_ == Axis::Horizontal) {
        columns = std::min(std::max(n, 1), fits(own.w - p.left - p.right, cell_.x, spacing_.x));
        rows = ceilDiv(n, columns);
      } else {
        rows = std::min(std::max(n, 1), fits(own.h - p.top - p.bottom, cell_.y, spacing_.y));
        columns = ceilDiv(n, rows);
      }
      break;
  }
}

Vec2 GridLayoutGroup::preferredSize() const {
  int columns = 0, rows = 0;
  gridSize(columns, rows);
  Padding p = padding();
  // There is one gap fewer than cells: 3 cells of 100 with gaps of 10 span 320.
  auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  return {p.left + p.right + span(columns, cell_.x, spacing_.x), p.top + p.bottom + span(rows, cell_.y, spacing_.y)};
}

void GridLayoutGroup::arrange() {
  auto kids = layoutChildren();
  if (kids.empty()) return;
  int columns = 1, rows = 1;
  gridSize(columns, rows);
  Rect own = rectOf(gameObject()).rect();
  Padding p = padding();
  Vec2 need = preferredSize() - Vec2{p.left + p.right, p.top + p.bottom};
  Vec2 a = alignmentFraction();
  // The alignment fraction shares out the spare room. If the block is larger than the rectangle
  // the spare room is negative, and the block runs over its edges in the same proportion.
  float left = p.left + (own.w - p.left - p.right - need.x) * a.x;
  float top = p.top + (own.h - p.top - p.bottom - need.y) * a.y;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    int k = static_cast<int>(i);
    // With 3 columns filled by rows, child 4 lands in column 1, row 1.
    int col = axis_ == Axis::Horizontal ? k % std::max(1, columns) : k / std::max(1, rows);
    int row = axis_ == Axis::Horizontal ? k / std::max(1, columns) : k % std::max(1, rows);
    placeChild(*kids[i], left + col * (cell_.x + spacing_.x), top + row * (cell_.y + spacing_.y), cell_);
  }
}

}  // namespace eng::ui
