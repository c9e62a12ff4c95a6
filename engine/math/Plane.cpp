/*
 * Builds planes with a unit normal and intersects them with rays.
 */
#include "engine/math/Plane.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

// normal is declared before distance, so the dot product already sees the unit normal.
Plane::Plane(const Vector3& inNormal, const Vector3& point)
    : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float along = Vector3::Dot(ray.direction, normal);
  const float offset = -Vector3::Dot(ray.origin, normal) - distance;
  if (math::Approximately(along, 0.0f)) return std::nullopt;
  const float enter = offset / along;
  // The negated test rejects NaN along with zero and negative distances.
  if (!(enter > 0.0f) || !std::isfinite(enter)) return std::nullopt;
  return enter;
}

}  // namespace engine
