#include "engine/physics/MeshCollider.h"

#include "engine/physics/BoxShape.h"
#include "engine/physics/HexPrismShape.h"
#include "engine/scene/Transform.h"

namespace engine {

engine::Bounds MeshCollider::Bounds() const {
  return BoxShape::WorldBounds(GetTransform(), center, size);
}

std::optional<RaycastHit> MeshCollider::Intersect(const Ray& ray, float maxDistance) const {
  if (shape == MeshColliderShape::HexPrism)
    return HexPrismShape::Intersect(GetTransform(), center, size, ray, maxDistance);
  return BoxShape::Intersect(GetTransform(), center, size, ray, maxDistance);
}

}  // namespace engine
