/*
 * Moves points between screen pixels, world space and a rectangle's plane. A hit test runs as a
 * chain: ContainsScreenPoint asks ScreenToLocal, which asks ScreenToWorldInRect, which builds a
 * ray with ScreenToRay and meets it with the plane; an empty optional at one step ends the chain
 * as a miss. The matrix inverses behind rays and camera poses sit in one-entry caches per thread.
 */
#include "engine/ui/RectMath.h"

#include <cmath>
#include <cstring>

#include "engine/math/Vector4.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// diag(1, 1, -1, 1): turns the camera's +z forward into the view space's -z.
Matrix4x4 FlipZ() {
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

// `f(m)` for a matrix, the last answer kept while the matrix keeps its bits (raycasts ask for
// one camera's again and again).
template <Matrix4x4 (*F)(const Matrix4x4&)>
const Matrix4x4& KeptFor(const Matrix4x4& m) {
  // Each F has its own slot on each thread, so the two kinds of inverse don't evict each other and
  // no lock is needed. The returned reference points into the slot: a later call with another
  // matrix overwrites what it shows.
  thread_local Matrix4x4 key;
  thread_local Matrix4x4 value;
  thread_local bool kept = false;
  if (!kept || std::memcmp(&key, &m, sizeof m) != 0) {
    value = F(m);
    key = m;
    kept = true;
  }
  return value;
}

Matrix4x4 CameraToWorldOf(const Matrix4x4& worldToCamera) {
  // FlipZ acts first: forward (0, 0, 1) becomes (0, 0, -1) in view space, and the inverse then
  // carries it into the world.
  return worldToCamera.Inverse() * FlipZ();
}
Matrix4x4 InverseOf(const Matrix4x4& m) {
  return m.Inverse();
}

const Matrix4x4& CameraToWorld(const CameraView& view) {
  return KeptFor<CameraToWorldOf>(view.worldToCamera);
}
}  // namespace

Vector3 RectMath::WorldToScreen(const CameraView& view, const Vector3& world) {
  const Vector4 clip = view.projection * (view.worldToCamera * Vector4(world.x, world.y, world.z, 1.0f));
  // A w of zero would divide by zero, so it counts as 1. After the division, x = 0.5 on a view 800
  // pixels wide gives (0.5 + 1) * 0.5 * 800 = 600.
  const float w = clip.w == 0.0f ? 1.0f : clip.w;
  const float x = (clip.x / w + 1.0f) * 0.5f * view.pixelSize.x;
  const float y = (clip.y / w + 1.0f) * 0.5f * view.pixelSize.y;
  // Depth is a world distance along the unit forward, negative behind the camera, and not the
  // projected z.
  const float depth = Vector3::Dot(world - CameraPosition(view), CameraForward(view));
  return {x, y, depth};
}

Vector3 RectMath::WorldToScreen(const ICanvasCamera* camera, const Vector3& world) {
  if (!camera) return {world.x, world.y, 0.0f};
  return WorldToScreen(camera->CanvasView(), world);
}

Ray RectMath::ScreenToRay(const CameraView& view, const Vector2& screen) {
  const Matrix4x4& inverse = KeptFor<InverseOf>(view.projection * view.worldToCamera);
  // The reverse of WorldToScreen's mapping: pixel 600 of 800 gives 0.5. A view without width or
  // height takes its centre, 0, instead of dividing by zero.
  const float nx = view.pixelSize.x > 0.0f ? 2.0f * screen.x / view.pixelSize.x - 1.0f : 0.0f;
  const float ny = view.pixelSize.y > 0.0f ? 2.0f * screen.y / view.pixelSize.y - 1.0f : 0.0f;
  const Vector3 nearPoint = inverse.MultiplyPoint({nx, ny, -1.0f});
  const Vector3 farPoint = inverse.MultiplyPoint({nx, ny, 1.0f});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray RectMath::ScreenToRay(const ICanvasCamera* camera, const Vector2& screen) {
  if (!camera) return Ray({screen.x, screen.y, 0.0f}, Vector3::Forward());
  return ScreenToRay(camera->CanvasView(), screen);
}

Vector3 RectMath::CameraPosition(const CameraView& view) {
  return CameraToWorld(view).GetPosition();
}

Vector3 RectMath::CameraForward(const CameraView& view) {
  return CameraToWorld(view).MultiplyVector(Vector3::Forward()).Normalized();
}

std::optional<Vector3> RectMath::ScreenToWorldInRect(const RectTransform& rect, const Vector2& screen,
                                                     const ICanvasCamera* camera) {
  const Ray ray = ScreenToRay(camera, screen);
  const Vector3 normal = rect.Rotation() * Vector3::Forward();
  const float facing = Vector3::Dot(normal, ray.direction);
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  // The normal stands in both products, so its sign cancels and a rectangle seen from behind is
  // met too. For a plane at z = 10 and a ray from z = 0 along (0, 0, 1), t is 10 / 1 = 10.
  const float t = Vector3::Dot(normal, rect.Position() - ray.origin) / facing;
  if (!std::isfinite(t)) return std::nullopt;
  // An overlay ray is a line through the screen point; a camera ray starts at the camera.
  if (camera && t < 0.0f) return std::nullopt;
  return ray.GetPoint(t);
}

std::optional<Vector2> RectMath::ScreenToLocal(const RectTransform& rect, const Vector2& screen,
                                               const ICanvasCamera* camera) {
  const auto world = ScreenToWorldInRect(rect, screen, camera);
  if (!world) return std::nullopt;
  const Vector3 local = rect.InverseTransformPoint(*world);
  return Vector2(local.x, local.y);
}

bool RectMath::ContainsScreenPoint(const RectTransform& rect, const Vector2& screen, const ICanvasCamera* camera) {
  const auto local = ScreenToLocal(rect, screen, camera);
  return local && rect.GetRect().Contains(*local);
}

Rect RectMath::SafeAreaAnchors() {
  const Rect safe = platform::Screen::SafeArea();
  const float w = static_cast<float>(platform::Screen::Width());
  const float h = static_cast<float>(platform::Screen::Height());
  // On a screen 1000 pixels high, a safe area from y = 50 to y = 950 becomes 0.05 to 0.95.
  return Rect::MinMaxRect(safe.XMin() / w, safe.YMin() / h, safe.XMax() / w, safe.YMax() / h);
}

}  // namespace engine::ui
