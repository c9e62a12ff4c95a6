#pragma once
// LayoutGroup: places the active children of its rectangle (those without an enabled
// LayoutElement that ignores layout) and reports the sizes the arrangement needs. It applies in
// the layout passes of frame steps 6 and 12 and in Layout::Rebuild.

#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  int LayoutOrder() const override { return 1; }

  static void Describe(TypeBuilder<LayoutGroup>& t);

 protected:
  LayoutGroup() = default;

  void OnEnabled() override;
  void OnDisabled() override;

  // The children taking part, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform* OwnRect() const;
  // Fraction of the free space before the content along an axis (0 horizontal, 1 vertical;
  // 0 = left or top).
  float AlignmentOnAxis(int axis) const;
  // Start of content of that size (without padding) along the axis.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child along one axis: anchors to the top-left edge, position from the edge, and
  // size when controlled.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

}  // namespace engine::ui
