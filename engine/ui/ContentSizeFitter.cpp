/*
 * Measures the layout's minimum or preferred size and applies it to its own rectangle, one axis
 * per call. It registers as a layout controller while enabled, if a UI system is current.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void ContentSizeFitter::OnEnabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddLayoutController(*this);
}

void ContentSizeFitter::OnDisabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveLayoutController(*this);
}

// Axis 0 is horizontal, 1 vertical. An unconstrained axis returns before measuring, so its present
// size stays, as it does on an object without a rectangle.
void ContentSizeFitter::Fit(int axis) {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rect) return;
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  const float size = mode == FitMode::MinSize ? Layout::MinSize(*rect, axis) : Layout::PreferredSize(*rect, axis);
  rect->SetSizeKeepingAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Base<Behaviour>();
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
  t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine::ui
