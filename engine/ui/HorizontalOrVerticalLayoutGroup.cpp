/*
 * Measures and places children in one row or column. SizesOf gives each child's minimum, preferred
 * and flexible size; Calc combines them into the totals that the size queries return, and
 * SetChildrenAlongAxis uses the same numbers to share out the actual room. Each axis is either the
 * one children follow each other on, where sizes add up, or the one across it, where the largest
 * child counts.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace engine::ui {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                     int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes s{};
  if (control) {
    s.min = Layout::MinSize(child, axis);
    s.preferred = Layout::PreferredSize(child, axis);
    s.flexible = Layout::FlexibleSize(child, axis);
  } else {
    const Vector2 size = child.Size();
    // A child that is not controlled keeps its size, so minimum and preferred are both its current
    // one.
    s.min = s.preferred = axis == 0 ? size.x : size.y;
    s.flexible = 0.0f;
  }
  // Also applies to a child that is not controlled: its slot grows while its own size stays.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calc(int axis) const {
  const float paddingSum = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  Totals t{paddingSum, paddingSum, 0.0f};
  // True for the width of a column and the height of a row.
  const bool acrossAxis = isVertical_ != (axis == 1);
  const std::vector<RectTransform*> children = LayoutChildren();
  for (const RectTransform* child : children) {
    const ChildSizes s = SizesOf(*child, axis);
    if (acrossAxis) {
      t.min = std::max(s.min + paddingSum, t.min);
      t.preferred = std::max(s.preferred + paddingSum, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      t.min += s.min + spacing;
      t.preferred += s.preferred + spacing;
      t.flexible += s.flexible;
    }
  }
  if (!acrossAxis && !children.empty()) {
    // The loop added a spacing after every child, and the last one has none: padding 10, children
    // 50 and 30 and spacing 5 give 100 - 5 = 95.
    t.min -= spacing;
    t.preferred -= spacing;
  }
  // A child may prefer less than its minimum; the total never does.
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  RectTransform* rect = OwnRect();
  if (!rect) return;
  const float size = axis == 0 ? rect->Size().x : rect->Size().y;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool acrossAxis = isVertical_ != (axis == 1);
  const float paddingSum = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const std::vector<RectTransform*> children = LayoutChildren();

  if (acrossAxis) {
    const float inner = size - paddingSum;
    for (RectTransform* child : children) {
      const ChildSizes s = SizesOf(*child, axis);
      // With inner 200, minimum 20 and preferred 80, a child gets 80, or 200 when it is flexible.
      // A minimum above the inner room wins and the child overflows.
      const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float childSize = axis == 0 ? child->Size().x : child->Size().y;
        // Size is left alone; the child is only shifted within its slot by the alignment share of
        // the difference.
        SetChildAlongAxis(*child, axis, start + (required - childSize) * alignment);
      }
    }
    return;
  }

  const Totals totals = Calc(axis);
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float perFlexible = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    // With nobody to take the surplus, the children are aligned as one block, and the division
    // below is never by zero. Otherwise a surplus of 90 over a flexible total of 3 gives 30 per
    // unit.
    if (totals.flexible == 0.0f) {
      pos = StartOffset(axis, totals.preferred - paddingSum);
    } else {
      perFlexible = surplus / totals.flexible;
    }
  }
  float minToPreferred = 0.0f;
  // Equal totals would divide by zero. With minimum 100, preferred 200 and size 150 the factor is
  // 0.5, so a child between 40 and 100 gets 70. Below the total minimum it stays 0 and the
  // children overflow.
  if (totals.min != totals.preferred) {
    minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
  }
  for (RectTransform* child : children) {
    const ChildSizes s = SizesOf(*child, axis);
    const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child->Size().x : child->Size().y;
      SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not the child's own size, so a child that is not controlled does not
    // shift the ones after it.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>();
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

}  // namespace engine::ui
