#pragma once
// ScrollRect: moves its content inside its viewport by dragging and by the wheel, on the axes
// it allows. The content is clamped: it covers the viewport when larger, and sits at its pivot
// side when smaller. onValueChanged gets the normalized position after each move.

#include "engine/core/Ref.h"
#include "engine/core/SerializedEvent.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/IBeginDrag.h"
#include "engine/ui/IDrag.h"
#include "engine/ui/IEndDrag.h"
#include "engine/ui/IPotentialDrag.h"
#include "engine/ui/IScroll.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Behaviour,
                   public IPotentialDrag,
                   public IBeginDrag,
                   public IDrag,
                   public IEndDrag,
                   public IScroll {
 public:
  Ref<RectTransform> content;
  // Unset: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 1.0f;
  SerializedEvent<Vector2> onValueChanged;

  // 0 = left or bottom edge shown, 1 = right or top; content no larger than the viewport reads
  // 0 (or 1 when it sits above the viewport's minimum edge).
  Vector2 NormalizedPosition() const;
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetNormalizedPosition(const Vector2& value);
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  bool IsDragging() const { return dragging_; }
  // Puts the content back inside its limits (also run after each layout pass).
  void ClampContent();

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

  static void Describe(TypeBuilder<ScrollRect>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Bounds2 {
    Vector2 min;
    Vector2 max;
  };

  const RectTransform* ViewRect() const;
  // The content's corners in the viewport's space.
  bool ContentBounds(Bounds2& out) const;
  // Movement (viewport space) that brings the content within limits after moving it by delta.
  Vector2 ClampOffset(const Vector2& delta) const;
  // Moves the content by a viewport-space offset, clamped; notifies on change.
  void MoveContent(const Vector2& viewportDelta);
  void SetAxisNormalized(int axis, float value);

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
};

}  // namespace engine::ui
