#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;         // unit, facing the ray's origin side
  float distance = 0.0f;  // along the ray from its origin
  Ref<Collider> collider;
  Ref<Transform> transform;  // the collider's
};

}  // namespace engine
