#pragma once
// Pivot arithmetic for UI rectangles. The scaled forms use the x component of the local scale on
// both axes.

#include "engine/math/Vector2.h"

namespace engine::ui {
class RectTransform;
}

namespace Com::Qarn::AppBase {

class RectTransformKit {
 public:
  // Sets the pivot and moves the anchored position so that the rectangle stays where it was.
  static void SetPivot(engine::ui::RectTransform& rect, const engine::Vector2& pivot);
  // The scaled offset from the pivot to the centre.
  static engine::Vector2 CalcPivotPositionOffset(const engine::ui::RectTransform& rect);
  // A centre position as the matching pivot position (unscaled).
  static engine::Vector2 CenterPositionToPivotPosition(const engine::ui::RectTransform& rect,
                                                       const engine::Vector2& position);
  // A pivot position as the matching centre position (unscaled).
  static engine::Vector2 PivotPositionToCenterPosition(const engine::ui::RectTransform& rect,
                                                       const engine::Vector2& position);
};

}  // namespace Com::Qarn::AppBase
