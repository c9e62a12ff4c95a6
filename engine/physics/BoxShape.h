#pragma once
// An axis-aligned box in a transform's space (centre and size there), as box and mesh colliders
// use it: its world box and ray tests against the box as the transform places, turns and
// scales it.

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Transform;

struct BoxShape {
  static Bounds WorldBounds(const Transform& space, const Vector3& center, const Vector3& size);
  static std::optional<RaycastHit> Intersect(const Transform& space, const Vector3& center, const Vector3& size,
                                             const Ray& ray, float maxDistance);
};

}  // namespace engine
