#pragma once
// Half-line from an origin along a unit direction.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  constexpr Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(const Vector3& anOrigin, const Vector3& aDirection) : origin(anOrigin), direction(aDirection.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
