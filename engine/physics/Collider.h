#pragma once
// Collider: a shape in its transform's space that rays can hit. Queries only (no simulation).
// A disabled collider, or one on an object inactive in hierarchy, is never hit.

#include <functional>
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);

class Collider : public Component {
 public:
  ~Collider() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled, alive and on an object active in hierarchy.
  bool CanBeHit() const;

  // The world box around the shape.
  virtual engine::Bounds Bounds() const = 0;
  // Where a ray with a unit direction first enters the shape, no farther than maxDistance
  // (point, normal and distance set). None when it misses or starts inside (or on) the shape.
  virtual std::optional<RaycastHit> Intersect(const Ray& ray, float maxDistance) const = 0;

  // Every live collider of the current scene world, in creation order.
  static void ForEach(const std::function<void(Collider&)>& fn);

 protected:
  Collider();

 private:
  friend void RegisterPhysicsTypes(TypeRegistry& registry);
  bool enabled_ = true;
};

}  // namespace engine
