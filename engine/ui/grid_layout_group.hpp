#pragma once
#include "engine/ui/layout_group.hpp"

namespace eng::ui {

// Children in cells of one size, filled row by row (or column by column) from the upper-left.
// Without a constraint the number of columns (or rows) is as many as fit.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cell_; }
  void setCellSize(Vec2 s) {
    cell_ = s;
    changed();
  }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 s) {
    spacing_ = s;
    changed();
  }
  Axis startAxis() const { return axis_; }
  void setStartAxis(Axis a) {
    axis_ = a;
    changed();
  }
  Constraint constraint() const { return constraint_; }
  int constraintCount() const { return count_; }
  void setConstraint(Constraint c, int count = 1) {
    constraint_ = c;
    count_ = count < 1 ? 1 : count;
    changed();
  }

  // Columns and rows the children take.
  void gridSize(int& columns, int& rows) const;
  Vec2 preferredSize() const override;

 protected:
  void arrange() override;

 private:
  Vec2 cell_{100, 100};
  Vec2 spacing_{};
  Axis axis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int count_ = 1;
};

}  // namespace eng::ui
