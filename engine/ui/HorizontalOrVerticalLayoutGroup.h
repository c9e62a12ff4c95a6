#pragma once
// Children in a row (horizontal) or a column (vertical), spacing between them. Along the main
// axis a controlled child gets between its minimum and preferred size as room allows, plus a
// share of the surplus by flexible size (forced expansion counts as flexible 1); across it, the
// room clamped to its minimum and (flexible: full room, else) preferred size.

#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  float MinWidth() const override { return Calc(0).min; }
  float PreferredWidth() const override { return Calc(0).preferred; }
  float FlexibleWidth() const override { return Calc(0).flexible; }
  float MinHeight() const override { return Calc(1).min; }
  float PreferredHeight() const override { return Calc(1).preferred; }
  float FlexibleHeight() const override { return Calc(1).flexible; }

  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

  static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

 private:
  struct Totals {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
  };
  struct ChildSizes {
    float min;
    float preferred;
    float flexible;
  };

  Totals Calc(int axis) const;
  ChildSizes SizesOf(const RectTransform& child, int axis) const;
  void SetChildrenAlongAxis(int axis);

  bool isVertical_;
};

}  // namespace engine::ui
