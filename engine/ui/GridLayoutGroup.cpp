/*
 * Lays children out in equal cells and reports the size such a grid needs. The width queries work
 * from the child count and the constraint, while a flexible height depends on the current width,
 * so the horizontal pass has to come first. SetCellsAlongAxis works out the whole grid in both
 * passes but writes one axis per call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace engine::ui {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) {
  return b <= 0 ? a : (a + b - 1) / b;
}

// There is one gap fewer than cells: 3 cells of 100 with gap 10 take 320. No cells take 0, not a
// negative gap.
float Span(int cells, float cell, float gap) {
  return cells <= 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
}
}  // namespace

int GridLayoutGroup::Count() const {
  return std::max(1, constraintCount);
}

int GridLayoutGroup::FitCount(float length, int axis) const {
  const float cell = axis == 0 ? cellSize.x : cellSize.y;
  const float gap = axis == 0 ? spacing.x : spacing.y;
  const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float step = cell + gap;
  if (!(step > 0.0f)) return INT_MAX;
  // One gap is added to the length because the last cell has none after it: 320 without padding,
  // cell 100 and gap 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a cell
  // that fits exactly.
  const double fit = std::floor((static_cast<double>(length) - pad + gap + 0.001) / step);
  // Written as a negation so that NaN also ends up as 1.
  if (!(fit >= 1.0)) return 1;
  return fit >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

float GridLayoutGroup::MinWidth() const {
  const int n = static_cast<int>(LayoutChildren().size());
  // A flexible grid can shrink to a single column.
  int columns = 1;
  if (constraint == Constraint::FixedColumnCount) columns = Count();
  if (constraint == Constraint::FixedRowCount) columns = CeilDiv(n, Count());
  return static_cast<float>(padding.Horizontal()) + Span(columns, cellSize.x, spacing.x);
}

float GridLayoutGroup::PreferredWidth() const {
  const int n = static_cast<int>(LayoutChildren().size());
  // Aims at a roughly square grid: 5 children ask for 3 columns.
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  if (constraint == Constraint::FixedColumnCount) columns = Count();
  if (constraint == Constraint::FixedRowCount) columns = CeilDiv(n, Count());
  return static_cast<float>(padding.Horizontal()) + Span(columns, cellSize.x, spacing.x);
}

float GridLayoutGroup::MinHeight() const {
  const int n = static_cast<int>(LayoutChildren().size());
  int rows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, Count());
  } else if (constraint == Constraint::FixedRowCount) {
    rows = Count();
  } else {
    const RectTransform* rect = OwnRect();
    rows = CeilDiv(n, FitCount(rect ? rect->Size().x : 0.0f, 0));
  }
  return static_cast<float>(padding.Vertical()) + Span(rows, cellSize.y, spacing.y);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const RectTransform* rect = OwnRect();
  if (!rect) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  // Must come before the clamps below, whose upper bound would be 0 and so under the lower bound
  // of 1.
  if (n == 0) return;
  const Vector2 size = rect->Size();

  int cellsX = 1;
  int cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = Count();
    cellsY = CeilDiv(n, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = Count();
    cellsX = CeilDiv(n, cellsY);
  } else {
    cellsX = FitCount(size.x, 0);
    cellsY = FitCount(size.y, 1);
  }

  // Relies on the order of Corner: the remainder by 2 tells right from left, the quotient lower
  // from upper.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis = 1;
  int actualX = 1;
  int actualY = 1;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Counts only cells in use, so alignment and mirroring ignore empty tracks: 2 children with
    // room for 5 columns give actualX 2.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const float required = axis == 0 ? Span(actualX, cellSize.x, spacing.x) : Span(actualY, cellSize.y, spacing.y);
  const float start = StartOffset(axis, required);
  for (int i = 0; i < n; ++i) {
    int posX = 0;
    int posY = 0;
    if (startAxis == Axis::Horizontal) {
      // With 3 per row, child 4 lands in column 1 of row 1. The vertical start axis swaps the two
      // formulas.
      posX = i % perMainAxis;
      posY = i / perMainAxis;
    } else {
      posX = i / perMainAxis;
      posY = i % perMainAxis;
    }
    // Mirrors the index for a right or lower corner: of 3 columns, 0 becomes 2.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    if (axis == 0) {
      SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                        start + (cellSize.x + spacing.x) * static_cast<float>(posX), cellSize.x);
    } else {
      SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                        start + (cellSize.y + spacing.y) * static_cast<float>(posY), cellSize.y);
    }
  }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>();
  t.Field("cellSize", &GridLayoutGroup::cellSize);
  t.Field("spacing", &GridLayoutGroup::spacing);
  t.Field("startCorner", &GridLayoutGroup::startCorner);
  t.Field("startAxis", &GridLayoutGroup::startAxis);
  t.Field("constraint", &GridLayoutGroup::constraint);
  t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine::ui
