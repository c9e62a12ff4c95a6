/*
 * Checks the fixed-point boxes: how they are built from points or from two corners, which points
 * they hold and which of their points lies nearest to a given one. A list of points is widened to
 * take in the origin, while two corners are taken as given, even when min lies above max on an
 * axis. Results are compared exactly, without a tolerance.
 */
#include "fixedpoint/Bounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/fixedpoint/GeometryTestSupport.h"

namespace {

using namespace fixedpoint_test;
using Drayfen::Math::FixedPoint::Bounds;
using V = FixedPointVector3;

TEST(Bounds, GetInstanceAroundPointsAlwaysHoldsTheOrigin) {
  struct Case {
    const char* name;
    std::vector<V> points;
    V min;
    V max;
  };
  // The box comes out as if the origin were one of the points: (2, 2, 2) and (3, 5, 4) give the
  // min (0, 0, 0) and not (2, 2, 2).
  const std::vector<Case> cases = {
      {"two positive points", {V(2, 2, 2), V(3, 5, 4)}, V(0, 0, 0), V(3, 5, 4)},
      {"one negative point", {V(-1, -2, -3)}, V(-1, -2, -3), V(0, 0, 0)},
      {"empty list", {}, V(0, 0, 0), V(0, 0, 0)},
      {"mixed signs", {V(4, -1, 2), V(-3, 6, D(0.5)), V(1, 1, -8)}, V(-3, -1, -8), V(4, 6, 2)},
  };
  for (const Case& c : cases) {
    const Bounds b = Bounds::GetInstance(c.points);
    EXPECT_EQ(b.min(), c.min) << c.name;
    EXPECT_EQ(b.max(), c.max) << c.name;
  }
  // Callable on an object too; it does not read that object.
  const Bounds first = Bounds::GetInstance(V(1, 1, 1), V(2, 2, 2));
  const Bounds second = first.GetInstance(V(-1, 0, 0), V(0, 1, 1));
  EXPECT_EQ(second.min(), V(-1, 0, 0));
  EXPECT_EQ(second.max(), V(0, 1, 1));
}

TEST(Bounds, ContainmentIsInclusiveAndClosestClampsEachAxis) {
  const Bounds box = Bounds::GetInstance(V(0, 0, 0), V(10, 10, 10));
  struct Case {
    const char* name;
    V point;
    bool contained;
    V closest;
  };
  // A raw step is 2^-32, the smallest there is. One step below 0 is already outside, and clamping
  // brings it back to 0.
  const Case cases[] = {
      {"inside", V(5, 5, 5), true, V(5, 5, 5)},
      {"on a face", V(0, 5, 5), true, V(0, 5, 5)},
      {"on a corner", V(10, 10, 0), true, V(10, 10, 0)},
      {"outside on two axes", V(-5, 5, 15), false, V(0, 5, 10)},
      {"one raw step outside", RawV3(-1, 0, 0), false, V(0, 0, 0)},
      {"far outside", V(-100, 200, D(-0.25)), false, V(0, 10, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.Countain(c.point), c.contained) << c.name;
    EXPECT_EQ(box.GetClosest(c.point), c.closest) << c.name;
  }
}

TEST(Bounds, InvertedAxisContainsNothingAndClampsToItsMin) {
  // Max tested first, then min: min wins on the inverted x axis.
  const Bounds inverted = Bounds::GetInstance(V(4, 0, 0), V(2, 10, 10));
  // No x is both at least 4 and at most 2, so nothing is contained. When clamped, 9 is cut to 2
  // and then raised to 4.
  for (const V& p : {V(3, 5, 5), V(2, 5, 5), V(4, 5, 5), V(0, 5, 5), V(9, 5, 5)}) {
    EXPECT_FALSE(inverted.Countain(p)) << ::testing::PrintToString(p);
    EXPECT_EQ(inverted.GetClosest(p).x, FixedPoint64(4)) << ::testing::PrintToString(p);
  }
  // The other axes still clamp normally: 12 falls to 10 and -1 rises to 0.
  EXPECT_EQ(inverted.GetClosest(V(3, 12, -1)), V(4, 10, 0));
}

}  // namespace
