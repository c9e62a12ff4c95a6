#pragma once
// A hexagonal prism in a transform's space: a pointy-topped hexagon in the x-z plane (corners at
// ±z), standing along y, fitting the box of `size` around `center`. A regular hex tile of
// circumradius r has size (r·√3, height, 2r). Its world box is that of its box; rays meet its
// eight faces, so a ray past a tile's corner misses the tile though it crosses the box.

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Transform;

struct HexPrismShape {
  static std::optional<RaycastHit> Intersect(const Transform& space, const Vector3& center, const Vector3& size,
                                             const Ray& ray, float maxDistance);
};

}  // namespace engine
