#pragma once
// Turns screen points into world points by cutting the camera's ray through the point with a
// plane: the horizontal plane y = distance (HeightIntercept), or the plane through a reference
// object facing along its forward axis, moved by distance along that axis (PlaneIntercept).
// A ray parallel to the plane, or one that meets it behind the camera, gives the point at the
// far clip distance along the ray, moved onto the plane: the result is never NaN or infinite.

#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::input {

struct ScreenDepth {
  enum class ConversionType { HeightIntercept, PlaneIntercept };

  static ScreenDepth HeightIntercept(float height);
  static ScreenDepth PlaneIntercept(Ref<Transform> reference, float offset = 0.0f);

  ConversionType conversion = ConversionType::HeightIntercept;
  float distance = 0.0f;
  // Layers the conversion stands for; the intercepts themselves cut a plane, not colliders.
  int layers = -1;
  Ref<Transform> reference;

  // Through `camera`, the main camera when unset. Without a camera (or a reference object for a
  // plane intercept): an error and the origin on the plane.
  Vector3 Convert(const Vector2& screen, Ref<Camera> camera = {}) const;
  // The world motion between two screen points: Convert(now) - Convert(last).
  Vector3 ConvertDelta(const Vector2& last, const Vector2& now, Ref<Camera> camera = {}) const;
  // The plane the points land on; the horizontal one at `distance` when the reference is gone.
  Plane CutPlane() const;
};

}  // namespace engine::input
