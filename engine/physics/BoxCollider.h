#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box given by its centre and size in its transform's space.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  engine::Bounds Bounds() const override;
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
