/*
 * Works out a UI rectangle's size and local placement, either from its anchors inside the parent's
 * rectangle or from the enabled root canvas on the same object. RefreshLocal is the centre: it
 * fills size_ and the local position, and reads such as Size call EnsureFresh before they use
 * them. Setters drop the cached placement through PlacementChanged. Canvas, camera, screen and
 * scaler values are plain data that announce no change, so a snapshot of them is kept and compared
 * when polled.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

namespace {
float SafeRatio(float a, float b) {
  // Lets ApplyPlacement divide by a parent scale of zero: that axis gets a local scale of 1
  // instead of infinity or NaN.
  return b == 0.0f ? 1.0f : a / b;
}
}  // namespace

RectTransform* RectTransform::ParentRectTransform() const {
  Ref<Transform> parent = Parent();
  Transform* p = parent.Get();
  // The class is final: its exact type is the only match.
  return p && typeid(*p) == typeid(RectTransform) ? static_cast<RectTransform*>(p) : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = ParentRectTransform()) return parent->GetRect();
  // With an empty parent rectangle the anchors have no effect: the size is sizeDelta_ and the
  // anchor reference is the origin.
  return {};
}

const Canvas* RectTransform::DrivingCanvas() const {
  if (!IsAlive()) return nullptr;
  // What it reads (this object's canvas, its switch, the canvases above) stays while neither
  // this object nor one above it changed.
  const std::uint64_t version = HierarchyVersion();
  // A null answer is cached like a found canvas, so objects without one skip the component lookup
  // too. When the version moved but the path to this object did not change, the old answer is only
  // stamped with the new version. All bits set means no lookup has been made yet.
  if (drivingVersion_ == version) return driving_;
  if (drivingVersion_ != ~std::uint64_t{0} && PathUnchangedSince(drivingVersion_)) {
    drivingVersion_ = version;
    return driving_;
  }
  Ref<Canvas> canvas = GetSceneObject().GetComponent<Canvas>();
  driving_ = canvas && canvas->Enabled() && canvas->IsRootCanvas() ? canvas.Get() : nullptr;
  drivingVersion_ = version;
  return driving_;
}

Vector2 RectTransform::Size() const {
  EnsureFresh();
  return size_;
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
  // Anchors 0 to 1 with a sizeDelta of -20 in a parent 300 wide give 280; equal anchors leave
  // sizeDelta alone as the size.
  return (anchorMax_ - anchorMin_) * parentRect.Size() + sizeDelta_;
}

Matrix4x4 RectTransform::LocalMatrixIn(const Rect& parentRect) const {
  const Vector2 xy = AnchorReferenceIn(parentRect) + anchoredPosition_;
  return Matrix4x4::TRS({xy.x, xy.y, localPosition_.z}, localRotation_, localScale_);
}

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  return {-pivot_ * size, size};
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
  // CachedRect skips the comparison of the canvas's polled data, so the full refresh has to come
  // first.
  EnsureFresh();
  const Rect r = CachedRect();
  return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.y + r.height, 0.0f}, Vector3{r.x + r.width, r.y + r.height, 0.0f},
          Vector3{r.x + r.width, r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  // LocalCorners has just refreshed the placement, which the cached matrix relies on.
  const Matrix4x4& toWorld = CachedLocalToWorld();
  for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::SetSizeKeepingAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentRect().Size();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // SizeIn solved for sizeDelta: for a width of 150 in a parent 400 wide with anchors 0.25 to
    // 0.75, delta.x is 150 - 400 * 0.5 = -50.
    delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  Write(sizeDelta_, delta);
}

Vector2 RectTransform::AnchorReference() const {
  return AnchorReferenceIn(ParentRect());
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
  // The pivot picks a point between the anchors: with parent minimum -200, width 400, anchors 0.25
  // to 0.75 and pivot 0, the reference is -200 + 400 * 0.25 = -100.
  return parentRect.Position() + parentRect.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::RefreshLocal() const {
  const Canvas* previous = canvas_;
  // Cleared first, so the paths without a driving canvas leave none behind and polling stops. The
  // previous pointer tells a newly found canvas, whose inputs are just recorded, from a known one,
  // whose inputs are compared.
  canvas_ = nullptr;
  if (!IsAlive()) {
    size_ = SizeIn(ParentRect());
    return;
  }
  if (const Canvas* canvas = DrivingCanvas()) {
    canvas_ = canvas;
    if (previous != canvas) {
      canvasInputs_ = ReadCanvasInputs();
    } else if (CanvasInputsChanged()) {
      // Polled data that changed while the placement was dropped is a change too.
      canvasInputs_ = ReadCanvasInputs();
      PlacementChanged();
    }
    // A canvas may return no placement; control then falls through to the anchors below.
    if (auto placement = canvas->DrivenPlacement(*this)) {
      size_ = placement->size;
      ApplyPlacement(*placement);
      return;
    }
  }
  const Rect parentRect = ParentRect();
  size_ = SizeIn(parentRect);
  // Only x and y come from the anchors; z, rotation and scale keep their stored values.
  const Vector2 xy = AnchorReferenceIn(parentRect) + anchoredPosition_;
  localPosition_.x = xy.x;
  localPosition_.y = xy.y;
}

RectTransform::CanvasInputs RectTransform::ReadCanvasInputs() const {
  CanvasInputs in;
  in.enabled = canvas_->Enabled();
  in.mode = canvas_->renderMode;
  // A world canvas leaves the rectangle to its transform: nothing else is read.
  if (in.mode == RenderMode::World) return in;
  in.planeDistance = canvas_->planeDistance;
  // An overlay canvas records no camera, so assigning one to it doesn't count as a change. Fields
  // left unread keep their defaults and compare equal.
  const ICanvasCamera* camera = in.mode == RenderMode::Overlay ? nullptr : canvas_->worldCamera.Get();
  in.camera = camera;
  if (camera && in.mode == RenderMode::Camera) in.view = camera->CanvasView();
  in.screenWidth = platform::Screen::Width();
  in.screenHeight = platform::Screen::Height();
  // Inputs are read at each poll, so the component lookup is repeated only when the hierarchy
  // version moves; a missing scaler is remembered as null.
  if (scalerVersion_ != HierarchyVersion()) {
    scaler_ = canvas_->GetComponent<CanvasScaler>().Get();
    scalerVersion_ = HierarchyVersion();
  }
  if (const auto* scaler = static_cast<const CanvasScaler*>(scaler_)) {
    in.scaler = scaler;
    in.scalerEnabled = scaler->Enabled();
    in.referenceResolution = scaler->referenceResolution;
    in.match = scaler->match;
  }
  return in;
}

bool RectTransform::CanvasInputsChanged() const {
  if (canvas_->Enabled() != canvasInputs_.enabled || canvas_->renderMode != canvasInputs_.mode) return true;
  // The rest of a world canvas's inputs is never read (see ReadCanvasInputs).
  if (canvasInputs_.mode == RenderMode::World) return false;
  return !(ReadCanvasInputs() == canvasInputs_);
}

void RectTransform::PollPlacement() const {
  // The snapshot stays old here; RefreshLocal takes the new values when it next runs.
  if (canvas_ && CanvasInputsChanged()) PlacementChanged();
}

bool RectTransform::PollCanvas(const Canvas& canvas) const {
  // canvas_ may be stale while the placement is dropped; compared only when it is `canvas`.
  if (canvas_ != &canvas || !CanvasInputsChanged()) return false;
  // Stored at once, unlike in PollPlacement, so the next poll doesn't report the same change
  // again.
  canvasInputs_ = ReadCanvasInputs();
  PlacementChanged();
  return true;
}

void RectTransform::ApplyPlacement(const CanvasPlacement& placement) const {
  const Vector3 worldScale{placement.scale, placement.scale, placement.scale};
  Ref<Transform> parentRef = Parent();
  const Transform* parent = parentRef.Get();
  if (!parent) {
    localPosition_ = placement.position;
    localRotation_ = placement.rotation.Normalized();
    localScale_ = worldScale;
    return;
  }
  // The placement is in world space. Undoing the parent's transform makes the rectangle land there
  // whatever its parent does: a world scale of 2 under a parent scale of 4 becomes 0.5.
  localPosition_ = parent->InverseTransformPoint(placement.position);
  localRotation_ = (Quaternion::Inverse(parent->Rotation()) * placement.rotation).Normalized();
  const Vector3 parentScale = parent->LossyScale();
  localScale_ = {SafeRatio(worldScale.x, parentScale.x), SafeRatio(worldScale.y, parentScale.y),
                 SafeRatio(worldScale.z, parentScale.z)};
}

void RectTransform::LocalPositionWritten() {
  // While a canvas drives the rectangle, the anchored position is left as it was. Otherwise this
  // reverses RefreshLocal: local x 130 with reference 100 gives an anchored x of 30, so the next
  // refresh yields 130 again.
  if (!IsAlive() || DrivingCanvas()) return;
  const Vector2 reference = AnchorReference();
  anchoredPosition_ = {localPosition_.x - reference.x, localPosition_.y - reference.y};
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Base<Transform>();
  t.Field("anchorMin", &RectTransform::anchorMin_);
  t.Field("anchorMax", &RectTransform::anchorMax_);
  t.Field("pivot", &RectTransform::pivot_);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  t.Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine::ui
