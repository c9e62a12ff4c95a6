#pragma once
// Children in a grid of equal cells, filled from a start corner along a start axis. Columns
// (or rows) are fixed by a constraint or, when flexible, as many as fit.

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  // At least 1.
  int constraintCount = 2;

  float MinWidth() const override;
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1.0f; }
  float MinHeight() const override;
  float PreferredHeight() const override { return MinHeight(); }
  float FlexibleHeight() const override { return -1.0f; }

  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  static void Describe(TypeBuilder<GridLayoutGroup>& t);

 private:
  int Count() const;
  // Cells that fit along an axis of that length (at least 1).
  int FitCount(float length, int axis) const;
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine::ui
