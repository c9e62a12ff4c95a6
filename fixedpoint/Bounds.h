#pragma once

#include <vector>

#include "fixedpoint/FixedPointVector3.h"

namespace Drayfen::Math::FixedPoint {

// Axis-aligned box between two corners. Nothing keeps min <= max per axis.
class Bounds {
 public:
  // Static factories: callable with or without an object.
  static Bounds GetInstance(const FixedPointVector3& min, const FixedPointVector3& max);
  // The box around the points and the origin (the running extremes start at 0).
  static Bounds GetInstance(const std::vector<FixedPointVector3>& points);

  const FixedPointVector3& min() const { return min_; }
  const FixedPointVector3& max() const { return max_; }

  // Both ends inclusive on every axis.
  bool Countain(const FixedPointVector3& point) const;
  // point itself when contained, else clamped into the box.
  FixedPointVector3 GetClosest(const FixedPointVector3& point) const;

 private:
  Bounds(const FixedPointVector3& min, const FixedPointVector3& max);
  // Per axis: above max gives max, then below min gives min.
  FixedPointVector3 Clamp(const FixedPointVector3& point) const;

  FixedPointVector3 min_;
  FixedPointVector3 max_;
};

}  // namespace Drayfen::Math::FixedPoint
