#pragma once
// RectTransform: the Transform of a UI object. Its rectangle follows its parent's:
//   size     = (anchorMax - anchorMin) * parentSize + sizeDelta
//   local xy = parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//              + anchoredPosition
// Writing the local (or world) position rewrites the anchored position. An enabled root canvas
// on the object places the rectangle itself (see Canvas).

#include <array>
#include <optional>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasPlacement.h"

namespace engine::ui {

class Canvas;

class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;

  const Vector2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
  const Vector2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(const Vector2& v) { pivot_ = v; }
  const Vector2& AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v) { anchoredPosition_ = v; }
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }

  // Width and height of the rectangle.
  Vector2 Size() const;
  // The rectangle in local space: its minimum corner is -pivot * size.
  Rect GetRect() const;
  // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;
  // Sets the size along one axis while the anchors stay (sizeDelta absorbs the difference).
  void SetSizeKeepingAnchors(Axis axis, float size);

  // The parent's rectangle in the parent's space; empty when the parent is not a UI rectangle.
  Rect ParentRect() const;
  // The parent when it is a UI rectangle.
  RectTransform* ParentRectTransform() const;
  // The enabled root canvas that places this rectangle, if any.
  const Canvas* DrivingCanvas() const;

  // For walks that already know the parent's rectangle (raycasts): the size and the local
  // matrix this rectangle has inside it (not for a canvas-driven rectangle).
  Vector2 SizeIn(const Rect& parentRect) const;
  Matrix4x4 LocalMatrixIn(const Rect& parentRect) const;

  static void Describe(TypeBuilder<RectTransform>& t);

 protected:
  void RefreshLocal() const override;
  void LocalPositionWritten() override;

 private:
  // parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  void ApplyPlacement(const CanvasPlacement& placement) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
