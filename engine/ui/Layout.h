#pragma once
// Layout queries and the immediate rebuild. Sizes combine every enabled ILayoutElement of the
// rectangle's object by priority (see ILayoutElement); an object without opinions gives 0.
// Preferred sizes are never below the minimum sizes.

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Layout {
 public:
  static float MinWidth(const RectTransform& rect);
  static float PreferredWidth(const RectTransform& rect);
  static float FlexibleWidth(const RectTransform& rect);
  static float MinHeight(const RectTransform& rect);
  static float PreferredHeight(const RectTransform& rect);
  static float FlexibleHeight(const RectTransform& rect);
  // By axis: 0 horizontal, 1 vertical.
  static float MinSize(const RectTransform& rect, int axis);
  static float PreferredSize(const RectTransform& rect, int axis);
  static float FlexibleSize(const RectTransform& rect, int axis);

  // Runs the layout controllers of the rectangle and everything active below it now, then
  // clamps the scroll views there.
  static void Rebuild(RectTransform& rect);
};

}  // namespace engine::ui
