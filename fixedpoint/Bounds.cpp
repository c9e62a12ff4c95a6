/*
 * Builds boxes and answers containment and nearest-point queries one axis at a time. Corners are
 * stored as given, so if min is above max on some axis, Countain is false for every point and
 * GetClosest always goes through Clamp.
 */
#include "fixedpoint/Bounds.h"

#include "fixedpoint/FixedPointMath.h"

namespace Drayfen::Math::FixedPoint {

Bounds::Bounds(const FixedPointVector3& min, const FixedPointVector3& max) : min_(min), max_(max) {}

Bounds Bounds::GetInstance(const FixedPointVector3& min, const FixedPointVector3& max) {
  return Bounds(min, max);
}

Bounds Bounds::GetInstance(const std::vector<FixedPointVector3>& points) {
  const FixedPoint64 zero = FixedPoint64::Zero;
  // Points (2, 3, 4) and (5, 6, 7) give the box from (0, 0, 0) to (5, 6, 7), and an empty list
  // gives a box of zero size at the origin.
  FixedPoint64 minX = zero, minY = zero, minZ = zero, maxX = zero, maxY = zero, maxZ = zero;
  for (const FixedPointVector3& point : points) {
    minX = FixedPointMath::Min(minX, point.x);
    maxX = FixedPointMath::Max(maxX, point.x);
    minY = FixedPointMath::Min(minY, point.y);
    maxY = FixedPointMath::Max(maxY, point.y);
    minZ = FixedPointMath::Min(minZ, point.z);
    maxZ = FixedPointMath::Max(maxZ, point.z);
  }
  return Bounds(FixedPointVector3(minX, minY, minZ), FixedPointVector3(maxX, maxY, maxZ));
}

bool Bounds::Countain(const FixedPointVector3& point) const {
  return min_.x <= point.x && point.x <= max_.x && min_.y <= point.y && point.y <= max_.y && min_.z <= point.z &&
         point.z <= max_.z;
}

FixedPointVector3 Bounds::Clamp(const FixedPointVector3& point) const {
  return FixedPointVector3(FixedPointMath::Clamp(point.x, min_.x, max_.x),
                           FixedPointMath::Clamp(point.y, min_.y, max_.y),
                           FixedPointMath::Clamp(point.z, min_.z, max_.z));
}

FixedPointVector3 Bounds::GetClosest(const FixedPointVector3& point) const {
  // For a box from 0 to 10 on each axis, (12, 5, -3) becomes (10, 5, 0).
  return Countain(point) ? point : Clamp(point);
}

}  // namespace Drayfen::Math::FixedPoint
