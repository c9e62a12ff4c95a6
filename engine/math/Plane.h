#pragma once
// Plane of points p with Dot(normal, p) + distance == 0.

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through `point`, facing `inNormal` (normalised).
  Plane(const Vector3& inNormal, const Vector3& point);
  Plane(const Vector3& inNormal, float d);
  // Through three points; the normal is Cross(b - a, c - a), normalised.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  // True on the side the normal faces.
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

  // Distance along the ray to the plane when the ray meets it ahead of its origin; none when the
  // ray is parallel to the plane or the plane lies behind.
  std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
