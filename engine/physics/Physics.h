#pragma once
// Ray queries against the colliders of the current scene world.

#include <optional>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct Physics {
  // The nearest hit within maxDistance of a collider whose object's layer is in `mask`; of
  // equally near hits, the collider made first. Disabled colliders, colliders on inactive
  // objects and colliders the ray starts inside are not hit. A ray without a direction, a
  // negative or NaN distance, or values that are not numbers hit nothing.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = math::Infinity,
                                           int mask = Layers::DefaultRaycastMask());
};

}  // namespace engine
