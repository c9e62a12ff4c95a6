/*
 * Converts between a rectangle's pivot and its centre by multiplying the difference of the
 * normalised pivots by the size. SetPivot and CalcPivotPositionOffset work in scaled units, while
 * the two position conversions leave the scale out and undo each other.
 */
#include "baselib/kits/RectTransformKit.h"

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Com::Qarn::AppBase {

void RectTransformKit::SetPivot(engine::ui::RectTransform& rect, const engine::Vector2& pivot) {
  const engine::Rect r = rect.GetRect();
  const engine::Vector2 old = rect.Pivot();
  const float sx = rect.LocalScale().x;
  // Worked out before the pivot is replaced. With width 200 and scale 1, going from pivot x 0 to
  // 0.5 gives a move of +100; with scale 0.5 it is +50.
  const engine::Vector2 move{-r.width * (old.x - pivot.x) * sx, -r.height * (old.y - pivot.y) * sx};
  rect.SetPivot(pivot);
  const engine::Vector2 anchored = rect.AnchoredPosition();
  rect.SetAnchoredPosition({anchored.x + move.x, anchored.y + move.y});
}

engine::Vector2 RectTransformKit::CalcPivotPositionOffset(const engine::ui::RectTransform& rect) {
  const engine::Rect r = rect.GetRect();
  const engine::Vector2 p = rect.Pivot();
  const float sx = rect.LocalScale().x;
  // For a 200 x 100 rectangle at scale 1 with pivot (0, 1) this is (100, -50).
  return {(0.5f - p.x) * r.width * sx, (0.5f - p.y) * r.height * sx};
}

engine::Vector2 RectTransformKit::CenterPositionToPivotPosition(const engine::ui::RectTransform& rect,
                                                                const engine::Vector2& position) {
  const engine::Rect r = rect.GetRect();
  const engine::Vector2 p = rect.Pivot();
  // With pivot x 0 and width 200, a centre at 50 gives a pivot position of -50.
  return {position.x + (p.x - 0.5f) * r.width, position.y + (p.y - 0.5f) * r.height};
}

engine::Vector2 RectTransformKit::PivotPositionToCenterPosition(const engine::ui::RectTransform& rect,
                                                                const engine::Vector2& position) {
  const engine::Rect r = rect.GetRect();
  const engine::Vector2 p = rect.Pivot();
  return {position.x + (0.5f - p.x) * r.width, position.y + (0.5f - p.y) * r.height};
}

}  // namespace Com::Qarn::AppBase
