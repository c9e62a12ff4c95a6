/*
 * Converts a screen point by building the cut plane, casting the camera's ray through the point
 * and taking the hit. Where a stage cannot give a usable value, a substitute that still lies on
 * the plane is returned, so callers get a point in each case and learn of bad input through the
 * log.
 */
#include "engine/input/ScreenDepth.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/math/Ray.h"
#include "engine/scene/Transform.h"

namespace engine::input {

namespace {
bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

ScreenDepth ScreenDepth::HeightIntercept(float height) {
  ScreenDepth d;
  d.conversion = ConversionType::HeightIntercept;
  d.distance = height;
  return d;
}

ScreenDepth ScreenDepth::PlaneIntercept(Ref<Transform> referenceObject, float offset) {
  ScreenDepth d;
  d.conversion = ConversionType::PlaneIntercept;
  d.distance = offset;
  d.reference = std::move(referenceObject);
  return d;
}

Plane ScreenDepth::CutPlane() const {
  // A distance that is not finite counts as 0 for both kinds of plane.
  const float offset = std::isfinite(distance) ? distance : 0.0f;
  if (conversion == ConversionType::PlaneIntercept) {
    if (const Transform* t = reference.Get()) {
      const Vector3 normal = t->Forward().Normalized();
      // With the reference at (0, 0, 5), forward (0, 0, 1) and distance 2, the plane passes
      // through (0, 0, 7). If the normal is zero or the point not finite, the same distance is
      // used as a height instead, giving the plane y = 2.
      const Vector3 point = t->Position() + normal * offset;
      if (normal != Vector3::Zero() && Finite(point)) return Plane(normal, point);
    }
  }
  return Plane(Vector3::Up(), Vector3(0.0f, offset, 0.0f));
}

Vector3 ScreenDepth::Convert(const Vector2& screen, Ref<Camera> camera) const {
  if (!camera) camera = Camera::Main();
  // Only reports; CutPlane makes the matching choice of the horizontal plane by itself.
  if (conversion == ConversionType::PlaneIntercept && !reference) {
    Debug::LogError("ScreenDepth: the plane intercept has no reference object; the ground plane is used");
  }
  const Plane plane = CutPlane();
  const Vector3 planeOrigin = plane.ClosestPointOnPlane(Vector3::Zero());
  const Camera* cam = camera.Get();
  if (!cam) {
    Debug::LogError("ScreenDepth: no camera to convert a screen point");
    return planeOrigin;
  }
  const Vector3 eye = cam->GetTransform().Position();
  // The foot of the camera on the plane: an eye at (3, 10, 4) over the plane y = 2 gives (3, 2,
  // 4).
  const Vector3 fallback = Finite(eye) ? plane.ClosestPointOnPlane(eye) : planeOrigin;
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) {
    Debug::LogError("ScreenDepth: a screen point that is not a number");
    return fallback;
  }

  const Ray ray = cam->ScreenToRay(screen);
  // A ray from (0, 10, 0) along (0, -0.8, 0.6) meets y = 0 at distance 12.5, the point (0, 0,
  // 7.5). The point is tested as well as the distance, since a huge finite distance can still
  // overflow a coordinate.
  if (const auto hit = plane.Raycast(ray); hit && std::isfinite(*hit)) {
    const Vector3 p = ray.GetPoint(*hit);
    if (Finite(p)) return p;
  }
  // Parallel, or the plane lies behind: the point at the far clip distance along the ray,
  // moved onto the plane.
  const Vector3 far = plane.ClosestPointOnPlane(ray.GetPoint(cam->FarClipPlane()));
  return Finite(far) ? far : fallback;
}

Vector3 ScreenDepth::ConvertDelta(const Vector2& last, const Vector2& now, Ref<Camera> camera) const {
  // Resolved once, so that both points go through the same camera.
  if (!camera) camera = Camera::Main();
  return Convert(now, camera) - Convert(last, camera);
}

}  // namespace engine::input
