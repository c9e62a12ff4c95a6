#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// What a mesh collider stands in for: the box the mesh was authored to fill, or a hex tile's
// prism (pointy-topped in the x-z plane, corners at ±z) filling that box.
enum class MeshColliderShape { Box, HexPrism };

// A mesh's collider, stood in for by an authored shape (centre and size in its transform's
// space).
class MeshCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();
  MeshColliderShape shape = MeshColliderShape::Box;

  engine::Bounds Bounds() const override;
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
