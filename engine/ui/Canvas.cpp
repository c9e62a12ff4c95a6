/*
 * Finds the root of a canvas tree and works out where an enabled root canvas puts its own
 * rectangle. Size, scale and event camera are asked of the root, so a nested canvas answers with
 * the root's values. The placement takes its size from pixels divided by scale, and its pose
 * either directly from pixels or from rays cast through the camera. The root is cached in mutable
 * fields against the hierarchy version, so const queries may update them.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RaycastTargets.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
const Canvas* EnabledCanvasOn(const Transform& t) {
  Ref<Canvas> c = t.GetSceneObject().GetComponent<Canvas>();
  return c && c->Enabled() ? c.Get() : nullptr;
}
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

bool Canvas::IsRootCanvas() const {
  return !IsAlive() || &RootCanvas() == this;
}

const Canvas& Canvas::RootCanvas() const {
  if (!IsAlive()) return *this;
  // The walk is kept until the hierarchy or a switch along it changes: a change elsewhere
  // leaves every object on the way up as it was.
  const std::uint64_t version = Transform::HierarchyVersion();
  if (root_ && rootVersion_ == version) return *root_;
  // The version moved because of a change elsewhere; storing it lets the next call return at the
  // cheaper test above.
  if (root_ && GetTransform().PathUnchangedSince(rootVersion_)) {
    rootVersion_ = version;
    return *root_;
  }
  // The climb goes on past the first match, so the highest enabled canvas wins. This canvas's own
  // switch is not tested, which is why Drives checks Enabled separately.
  const Canvas* root = this;
  for (Ref<Transform> t = GetTransform().Parent(); t; t = t->Parent()) {
    if (const Canvas* c = EnabledCanvasOn(*t)) root = c;
  }
  root_ = root;
  rootVersion_ = version;
  return *root;
}

Canvas& Canvas::RootCanvas() {
  return const_cast<Canvas&>(static_cast<const Canvas&>(*this).RootCanvas());
}

// A camera left assigned in overlay mode is ignored.
const ICanvasCamera* Canvas::LiveCamera() const {
  if (renderMode == RenderMode::Overlay) return nullptr;
  return worldCamera.Get();
}

const ICanvasCamera* Canvas::EventCamera() const {
  const Canvas& root = RootCanvas();
  return root.LiveCamera();
}

bool Canvas::IsScreenSpaceOverlay() const {
  const Canvas& root = RootCanvas();
  return root.renderMode == RenderMode::Overlay || (root.renderMode == RenderMode::Camera && !root.LiveCamera());
}

Vector2 Canvas::PixelSize() const {
  const Canvas& root = RootCanvas();
  if (root.renderMode == RenderMode::Camera) {
    if (const ICanvasCamera* camera = root.LiveCamera()) return camera->CanvasPixelSize();
  }
  return {static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height())};
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  if (!root.IsAlive()) return 1.0f;
  Ref<CanvasScaler> scaler = root.GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1.0f;
  return scaler->ScaleFactorFor(root.PixelSize());
}

bool Canvas::Drives() const {
  return IsAlive() && Enabled() && renderMode != RenderMode::World && IsRootCanvas();
}

// At 1080 x 1920 pixels and a scale of 2 the rectangle is 540 x 960 canvas units.
std::optional<Vector2> Canvas::DrivenSize() const {
  if (!Drives()) return std::nullopt;
  const float scale = ScaleFactor();
  const Vector2 pixels = PixelSize();
  return Vector2(pixels.x / scale, pixels.y / scale);
}

std::optional<CanvasPlacement> Canvas::DrivenPlacement(const RectTransform& rect) const {
  if (!Drives()) return std::nullopt;
  CanvasPlacement placement;
  placement.size = *DrivenSize();
  const float scale = ScaleFactor();
  const Vector2 pixels = PixelSize();
  // The rectangle is positioned by its pivot: (0.5, 0.5) on 1080 x 1920 pixels gives (540, 960).
  // Without a camera, one world unit is one pixel.
  const Vector2 pivotPixel = rect.Pivot() * pixels;
  const ICanvasCamera* camera = LiveCamera();
  if (!camera) {
    placement.position = {pivotPixel.x, pivotPixel.y, 0.0f};
    placement.rotation = Quaternion::Identity();
    placement.scale = scale;
    return placement;
  }
  // The plane planeDistance in front of the camera, facing it.
  const CameraView view = camera->CanvasView();
  const Vector3 eye = RectMath::CameraPosition(view);
  const Vector3 forward = RectMath::CameraForward(view);
  const Matrix4x4 unproject = (view.projection * view.worldToCamera).Inverse();
  const auto onPlane = [&](const Vector2& screen) {
    // Maps pixels to clip space: of 1080 pixels, x = 0 gives -1, 540 gives 0 and 1080 gives 1. A
    // zero-sized axis falls back to the centre instead of dividing by zero.
    const float nx = pixels.x > 0.0f ? 2.0f * screen.x / pixels.x - 1.0f : 0.0f;
    const float ny = pixels.y > 0.0f ? 2.0f * screen.y / pixels.y - 1.0f : 0.0f;
    const Vector3 nearPoint = unproject.MultiplyPoint({nx, ny, -1.0f});
    const Ray ray(nearPoint, unproject.MultiplyPoint({nx, ny, 1.0f}) - nearPoint);
    const float along = Vector3::Dot(ray.direction, forward);
    // Solves for the step along the ray at which its depth in front of the eye equals
    // planeDistance. With an origin 1 unit deep, a distance of 100 and along = 0.5, t is 99 / 0.5
    // = 198. A ray parallel to the plane stays at its origin.
    const float t = along == 0.0f ? 0.0f : (planeDistance - Vector3::Dot(ray.origin - eye, forward)) / along;
    return ray.GetPoint(t);
  };
  const Vector3 bottom = onPlane({pixels.x * 0.5f, 0.0f});
  const Vector3 top = onPlane({pixels.x * 0.5f, pixels.y});
  // The view's world height on the plane, shared among its pixels: 192 units over 1920 pixels is
  // 0.1 per pixel, and a scale of 2 then makes a canvas unit 0.2 world units.
  const float unitsPerPixel = pixels.y > 0.0f ? (top - bottom).Magnitude() / pixels.y : 1.0f;
  const Vector3 up = (top - bottom).Normalized();
  placement.position = onPlane(pivotPixel);
  // With no height in pixels, bottom and top coincide and give no up direction, so world up stands
  // in.
  placement.rotation = Quaternion::LookRotation(forward, up.SqrMagnitude() > 0.0f ? up : Vector3::Up());
  placement.scale = unitsPerPixel * scale;
  return placement;
}

void Canvas::Wake() {
  if (!dynamic_cast<const RectTransform*>(&GetTransform())) {
    Debug::LogWarning("Canvas on '" + GetSceneObject().Name() + "' needs a UI object: its rectangle is not placed");
  }
}

void Canvas::OnEnabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(*this);
}

void Canvas::OnDisabled() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(*this);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Base<Behaviour>();
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("planeDistance", &Canvas::planeDistance);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine::ui
