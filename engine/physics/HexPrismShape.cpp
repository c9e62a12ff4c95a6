#include "engine/physics/HexPrismShape.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A pair of parallel faces: |dot(normal, p − center)| ≤ limit.
struct Slab {
  Vector3 normal;
  float limit = 0;
};

}  // namespace

std::optional<RaycastHit> HexPrismShape::Intersect(const Transform& space, const Vector3& center, const Vector3& size,
                                                   const Ray& ray, float maxDistance) {
  const Matrix4x4 toLocal = space.WorldToLocalMatrix();
  if (toLocal == Matrix4x4::Zero()) return std::nullopt;  // scaled flat to nothing
  const float w = std::fabs(size.x), h = std::fabs(size.y), l = std::fabs(size.z);
  if (!(w > 0) || !(h > 0) || !(l > 0)) return std::nullopt;
  // The local ray keeps the world parameter: world point = origin + direction * t.
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin) - center;
  const Vector3 d = toLocal.MultiplyVector(ray.direction);

  // Top and bottom, the two sides along z, and the four slanted sides in pairs: a slanted side
  // runs from the corner (0, ±l/2) to (±w/2, ±l/4), that is |±x/w + 2z/l| ≤ 1.
  const std::array<Slab, 4> slabs{{{{0, 1, 0}, h * 0.5f},
                                   {{1, 0, 0}, w * 0.5f},
                                   {{1.0f / w, 0, 2.0f / l}, 1.0f},
                                   {{-1.0f / w, 0, 2.0f / l}, 1.0f}}};

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  bool inside = true;
  Vector3 localNormal;
  for (const Slab& s : slabs) {
    const float at = Vector3::Dot(s.normal, o);
    const float along = Vector3::Dot(s.normal, d);
    inside = inside && std::fabs(at) <= s.limit;
    if (std::fabs(along) < 1e-12f) {
      if (std::fabs(at) > s.limit) return std::nullopt;
      continue;
    }
    float t1 = (-s.limit - at) / along;
    float t2 = (s.limit - at) / along;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      localNormal = along > 0.0f ? -s.normal : s.normal;
    }
    if (t2 < exit) exit = t2;
  }
  if (inside || enter > exit || exit < 0.0f || enter < 0.0f || !(enter <= maxDistance)) return std::nullopt;

  // Normals go to the world by the inverse transpose.
  Vector3 normal = toLocal.Transpose().MultiplyVector(localNormal).Normalized();
  if (normal == Vector3::Zero()) normal = -ray.direction;

  RaycastHit hit;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = normal;
  return hit;
}

}  // namespace engine
