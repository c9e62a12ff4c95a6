/*
 * Compares vectors and rotations within a tolerance and returns a gtest result that prints both
 * values on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testutil {

// The tolerance applies to each component, not to the distance. NaN fails, since comparing with it
// is false.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// Same rotation: q and -q are one rotation.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
  // Assumes unit quaternions, for which the dot product is 1 or -1 exactly when the rotations
  // match.
  const float d = std::fabs(Quaternion::Dot(a, b));
  if (std::fabs(d - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

}  // namespace engine::testutil
