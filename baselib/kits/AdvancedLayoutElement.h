#pragma once
// A layout element whose preferred width and height can be capped: with the cap on, the
// preferred size is what the object's other layout elements ask for, at most the maximum. While
// it asks them it answers with priority -1, so that it is not consulted itself.

#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutElement.h"

namespace Com::Qarn::AppBase {

class AdvancedLayoutElement : public engine::ui::LayoutElement {
 public:
  float maxWidth = 0.0f;
  float maxHeight = 0.0f;
  bool useMaxWidth = false;
  bool useMaxHeight = false;
  // Set while the other layout elements are asked (the getters are const).
  mutable bool ignoreOnGettingPreferredSize = false;

  float PreferredWidth() const override;
  void SetPreferredWidth(float v) override { LayoutElement::SetPreferredWidth(v); }
  float PreferredHeight() const override;
  void SetPreferredHeight(float v) override { LayoutElement::SetPreferredHeight(v); }
  int LayoutPriority() const override;
  void SetLayoutPriority(int v) override { LayoutElement::SetLayoutPriority(v); }

  static void Describe(engine::TypeBuilder<AdvancedLayoutElement>& t);

 private:
  // The smaller of the object's preferred size along the axis (0 horizontal, 1 vertical) and
  // the cap.
  float Capped(int axis, float cap) const;
};

}  // namespace Com::Qarn::AppBase
