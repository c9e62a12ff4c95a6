/*
 * Finds the nearest collider a ray hits by testing each live one of the current world in turn,
 * with no spatial index to narrow the search.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int mask) {
  // Written as a negated comparison so that NaN is refused too; an infinite distance passes.
  if (!(maxDistance >= 0.0f) || !Finite(ray.origin) || !Finite(ray.direction)) return std::nullopt;
  const Ray unit(ray.origin, ray.direction);
  if (unit.direction == Vector3::Zero()) return std::nullopt;

  std::optional<RaycastHit> best;
  Collider::ForEach([&](Collider& c) {
    if (!c.CanBeHit() || !Layers::Contains(mask, c.GetSceneObject().Layer())) return;
    auto hit = c.Intersect(unit, maxDistance);
    // Strictly nearer is required, so on a tie the collider visited first, which is the older one,
    // stays.
    if (!hit || (best && !(hit->distance < best->distance))) return;
    // The shape tests set only distance, point and normal; the owner is filled in here.
    hit->collider = Ref<Collider>(&c);
    hit->transform = Ref<Transform>(&c.GetTransform());
    best = std::move(hit);
  });
  return best;
}

}  // namespace engine
