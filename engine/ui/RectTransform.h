#pragma once
// RectTransform: the Transform of a UI object. Its rectangle follows its parent's:
//   size     = (anchorMax - anchorMin) * parentSize + sizeDelta
//   local xy = parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//              + anchoredPosition
// Writing the local (or world) position rewrites the anchored position. An enabled root canvas
// on the object places the rectangle itself (see Canvas).
// The size and the local placement are cached with the world matrix (see Transform): a setter
// drops them for the rectangle and everything below it; a root canvas's camera, screen and
// scaler are compared at each read of the rectangles it places.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "engine/ui/CameraView.h"
#include "engine/ui/RenderMode.h"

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
  void SetAnchorMin(const Vector2& v) { Write(anchorMin_, v); }
  const Vector2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v) { Write(anchorMax_, v); }
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(const Vector2& v) { Write(pivot_, v); }
  const Vector2& AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v) { Write(anchoredPosition_, v); }
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v) { Write(sizeDelta_, v); }

  // Width and height of the rectangle.
  Vector2 Size() const;
  // The rectangle in local space: its minimum corner is -pivot * size.
  Rect GetRect() const;
  // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;
  // For walks after an ordinary read of the tree's top (see Transform::CachedLocalToWorld): the
  // cached rectangle without comparing the canvas's polled data again.
  Rect CachedRect() const {
    if (!IsPlacementFresh()) EnsureFresh();
    return {-pivot_ * size_, size_};
  }
  // Sets the size along one axis while the anchors stay (sizeDelta absorbs the difference).
  void SetSizeKeepingAnchors(Axis axis, float size);

  // The parent's rectangle in the parent's space; empty when the parent is not a UI rectangle.
  Rect ParentRect() const;
  // The parent when it is a UI rectangle.
  RectTransform* ParentRectTransform() const;
  // The enabled root canvas that places this rectangle, if any.
  const Canvas* DrivingCanvas() const;
  // Compares what `canvas` (live, on this object) placed this rectangle by at its last
  // placement with what it reads now, and drops the placement when they differ; no placement
  // is computed. For callers that only need a change to show in UiPlacementVersion().
  // Whether they differed.
  bool PollCanvas(const Canvas& canvas) const;
  // Whether `canvas` placed this rectangle last as a world canvas and is one still, with its
  // switch as it was (`enabled`, `mode`: the canvas's now): PollCanvas would find nothing, as a
  // world canvas's placement follows nothing else. For pollers that read many canvases.
  bool WorldCanvasInputsKept(const Canvas& canvas, bool enabled, RenderMode mode) const {
    return canvas_ == &canvas && canvasInputs_.mode == RenderMode::World && mode == RenderMode::World &&
           canvasInputs_.enabled == enabled;
  }

  // For walks that already know the parent's rectangle (raycasts): the size and the local
  // matrix this rectangle has inside it (not for a canvas-driven rectangle).
  Vector2 SizeIn(const Rect& parentRect) const;
  Matrix4x4 LocalMatrixIn(const Rect& parentRect) const;

  static void Describe(TypeBuilder<RectTransform>& t);

 protected:
  void RefreshLocal() const override;
  void LocalPositionWritten() override;
  bool PollsPlacement() const override { return canvas_ != nullptr; }
  void PollPlacement() const override;

 private:
  // What a root canvas's placement follows beyond the setters.
  struct CanvasInputs {
    bool enabled = false;
    RenderMode mode = RenderMode::Overlay;
    float planeDistance = 0.0f;
    const void* camera = nullptr;
    CameraView view;
    int screenWidth = 0;
    int screenHeight = 0;
    const void* scaler = nullptr;
    bool scalerEnabled = false;
    Vector2 referenceResolution;
    float match = 0.0f;
    friend bool operator==(const CanvasInputs&, const CanvasInputs&) = default;
  };
  CanvasInputs ReadCanvasInputs() const;
  // ReadCanvasInputs() differs from canvasInputs_ (canvas_ set).
  bool CanvasInputsChanged() const;

  void Write(Vector2& field, const Vector2& v) {
    if (std::bit_cast<std::uint64_t>(field) == std::bit_cast<std::uint64_t>(v)) return;
    field = v;
    PlacementChanged();
  }
  // parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  void ApplyPlacement(const CanvasPlacement& placement) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};

  mutable Vector2 size_;
  // The enabled root canvas on this object (any render mode), found with the cache.
  mutable const Canvas* canvas_ = nullptr;
  mutable CanvasInputs canvasInputs_;
  mutable const void* scaler_ = nullptr;
  mutable std::uint64_t scalerVersion_ = ~std::uint64_t{0};
  // DrivingCanvas() as of hierarchy version drivingVersion_.
  mutable const Canvas* driving_ = nullptr;
  mutable std::uint64_t drivingVersion_ = ~std::uint64_t{0};
};

}  // namespace engine::ui
