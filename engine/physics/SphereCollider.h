#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere given by its centre and radius in its transform's space; the radius grows with the
// largest axis of the transform's scale.
class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  Vector3 WorldCenter() const;
  float WorldRadius() const;

  engine::Bounds Bounds() const override;
  std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
