/*
 * Gives layout groups their shared parts: registration with the UI system, the choice of children
 * and the arithmetic that places them. An arrangement takes its children from LayoutChildren,
 * finds where the content begins with StartOffset, then places each child with SetChildAlongAxis.
 * Each axis is handled separately, so the horizontal and vertical steps can run at different
 * times.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutGroup::OnEnabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddLayoutController(*this);
}

void LayoutGroup::OnDisabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveLayoutController(*this);
}

// Null when the object has a plain Transform.
RectTransform* LayoutGroup::OwnRect() const {
  return dynamic_cast<RectTransform*>(&GetTransform());
}

// The list is built anew at each call, and one enabled LayoutElement with ignoreLayout is enough
// to leave a child out.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  const Transform& t = GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&t.GetChild(i));
    if (!child || !child->IsAlive()) continue;
    const SceneObject& o = child->GetSceneObject();
    if (!o.ActiveInHierarchy()) continue;
    bool ignored = false;
    for (const Ref<LayoutElement>& e : o.GetComponents<LayoutElement>())
      if (e->IsActiveAndEnabled() && e->ignoreLayout) ignored = true;
    if (!ignored) children.push_back(child);
  }
  return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2 and row
  // 1, giving 1.0 horizontally and 0.5 vertically.
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const RectTransform* rect = OwnRect();
  const float paddingSum = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = rect ? (axis == 0 ? rect->Size().x : rect->Size().y) : 0.0f;
  // With 200 available, 100 required and padding 10 left and 20 right, the surplus is 70, so
  // centred content starts at 10 + 35 = 45. A negative surplus moves centred content past both
  // edges evenly.
  const float surplus = available - (requiredSpaceWithoutPadding + paddingSum);
  const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
  return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  const Vector2 size = child.Size();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Whole vectors are read, changed on one axis and written back, which keeps the other axis as it
  // was.
  Vector2 anchorMin = child.AnchorMin();
  Vector2 anchorMax = child.AnchorMax();
  Vector2 sizeDelta = child.SizeDelta();
  Vector2 anchored = child.AnchoredPosition();
  const Vector2 pivot = child.Pivot();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0.0f;
    sizeDelta.x = size;
    // The anchored position refers to the pivot: pos 10, size 100 and pivot 0.5 give 60.
    anchored.x = pos + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = 1.0f;
    sizeDelta.y = size;
    // The position counts down from the top while y grows upwards, hence the signs: pos 10, size
    // 40 and pivot 0.5 give -10 - 20 = -30.
    anchored.y = -pos - size * (1.0f - pivot.y);
  }
  child.SetAnchorMin(anchorMin);
  child.SetAnchorMax(anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Base<Behaviour>();
  t.Field("padding", &LayoutGroup::padding);
  t.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine::ui
