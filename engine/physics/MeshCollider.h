#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A mesh's collider, stood in for by the box the mesh was authored to fill (centre and size in
// its transform's space).
class MeshCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  engine::Bounds Bounds() const override;
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
