/*
 * Tests rays against a sphere in world space, unlike the box, which brings the ray into local
 * space. Bounds and Intersect share the same world centre and radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const {
  return GetTransform().TransformPoint(center);
}

// The sphere stays round under uneven scale: radius 0.5 with scale (1, -3, 2) gives 1.5.
float SphereCollider::WorldRadius() const {
  const Vector3 s = GetTransform().LossyScale();
  return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

engine::Bounds SphereCollider::Bounds() const {
  const float r = WorldRadius();
  return engine::Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Vector3 c = WorldCenter();
  const float r = WorldRadius();
  const Vector3 l = ray.origin - c;
  const float b = Vector3::Dot(l, ray.direction);
  const float inside = l.SqrMagnitude() - r * r;
  if (inside <= 0.0f) return std::nullopt;  // starts inside or on the surface
  // With a unit direction, t solves t² + 2bt + inside = 0. From 5 away, aimed at the centre of a
  // unit sphere: b = -5, inside = 24, disc = 1, t = 4.
  const float disc = b * b - inside;
  if (disc < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (!(t >= 0.0f) || !(t <= maxDistance)) return std::nullopt;

  RaycastHit hit;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).Normalized();
  if (hit.normal == Vector3::Zero()) hit.normal = -ray.direction;
  return hit;
}

}  // namespace engine
