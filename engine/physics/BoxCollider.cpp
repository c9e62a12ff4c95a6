/*
 * Answers a collider's world box and ray test by passing its transform, centre and size to
 * BoxShape, which does the geometry.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BoxShape.h"
#include "engine/scene/Transform.h"

namespace engine {

engine::Bounds BoxCollider::Bounds() const {
  return BoxShape::WorldBounds(GetTransform(), center, size);
}

std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  return BoxShape::Intersect(GetTransform(), center, size, ray, maxDistance);
}

}  // namespace engine
