/*
 * Pins down the scalar math functions at the points where they are easy to get wrong: wrap-around,
 * clamping, tolerance, integer limits and damping over time. Functions that share a signature or a
 * rule run through tables whose row name appears in a failure; the others are called directly.
 * Apart from the damping test, which feeds value and velocity back into the next call, no check
 * depends on an earlier one.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::math {
namespace {

struct ScalarCase {
  const char* name;
  float (*fn)(float, float);
  float a, b, expected;
};

// These wrappers have exactly the signature that the table stores, so their addresses can be taken
// whatever overloads or extra parameters the wrapped functions have.
float RepeatFn(float a, float b) { return Repeat(a, b); }
float PingPongFn(float a, float b) { return PingPong(a, b); }
float DeltaAngleFn(float a, float b) { return DeltaAngle(a, b); }

// PingPong repeats every two lengths: for length 2, an input of 5 is 1 into the second lap, while
// 3 is on the way back at 4 - 3 = 1. DeltaAngle picks the shorter turn and gives +180 for an exact
// half turn.
TEST(MathFunctionsTest, WrappingFunctionsTable) {
  const ScalarCase cases[] = {
      {"repeat inside", RepeatFn, 3.5f, 10.0f, 3.5f},
      {"repeat above", RepeatFn, 12.5f, 10.0f, 2.5f},
      {"repeat negative", RepeatFn, -1.0f, 360.0f, 359.0f},
      {"repeat exact length", RepeatFn, 360.0f, 360.0f, 0.0f},
      {"repeat tiny negative stays below length", RepeatFn, -1e-8f, 360.0f, 0.0f},
      {"pingpong rising", PingPongFn, 1.5f, 2.0f, 1.5f},
      {"pingpong falling", PingPongFn, 3.0f, 2.0f, 1.0f},
      {"pingpong second lap", PingPongFn, 5.0f, 2.0f, 1.0f},
      {"delta angle across zero", DeltaAngleFn, 350.0f, 10.0f, 20.0f},
      {"delta angle backwards", DeltaAngleFn, 10.0f, 350.0f, -20.0f},
      {"delta angle half turn is positive", DeltaAngleFn, 0.0f, 180.0f, 180.0f},
      {"delta angle many turns", DeltaAngleFn, 0.0f, 725.0f, 5.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.fn(c.a, c.b), c.expected, 1e-4f) << c.name;
  }
  // -1e-8 + 360 rounds to 360 in float, just outside the half-open range. The strict comparison,
  // without a tolerance, catches a result equal to the length.
  EXPECT_LT(Repeat(-1e-8f, 360.0f), 360.0f);
}

TEST(MathFunctionsTest, InterpolationClampsWhereItShould) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // An empty range would divide by zero, so the result is defined as 0.
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
  // The result is not wrapped back: half of the 20 degree turn from 350 is 360, not 0.
  EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // the short way, not through 180
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(SmoothStep(0.0f, 1.0f, 2.0f), 1.0f);
}

// The allowed difference grows with the operands: 0.5 is accepted at a million, while 1e-6 is too
// much next to zero.
TEST(MathFunctionsTest, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Approximately(0.0f, 1e-6f));
}

// Casting NaN or an out-of-range floating value to an integer is undefined behaviour in C++, so
// these conversions clamp to the nearest limit and turn NaN into 0.
TEST(MathFunctionsTest, FloatToIntConversionsNeverOverflow) {
  struct Case {
    const char* name;
    double in;
    std::int32_t out;
  } cases[] = {
      {"nan", std::nan(""), 0},
      {"plus infinity", std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
      {"minus infinity", -std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::min()},
      {"far above", 1e20, std::numeric_limits<std::int32_t>::max()},
      {"far below", -1e20, std::numeric_limits<std::int32_t>::min()},
      {"truncates", -2.9, -2},
      {"in range", 2147483000.0, 2147483000},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingToInt(c.in), c.out) << c.name;
  EXPECT_EQ(SaturatingToInt64(1e30), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(SaturatingToInt64(std::nan("")), 0);
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(-0.5f), 0);
  // 3e9 is beyond the 32-bit maximum of 2 147 483 647, so the rounding functions clamp as well.
  EXPECT_EQ(FloorToInt(3e9f), std::numeric_limits<std::int32_t>::max());
  // Halves go to the even neighbour.
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(RoundToInt(-2.5f), -2);
  EXPECT_EQ(RoundToInt(2.6f), 3);
}

TEST(MathFunctionsTest, SmoothDampApproachesWithoutOvershoot) {
  float velocity = 0.0f;
  float value = 0.0f;
  float previous = value;
  for (int i = 0; i < 200; ++i) {
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    // Comparing each step with the target and with the step before shows that the value only rises
    // and never passes 10; the end value alone would hide a swing.
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  // A capped speed limits each step.
  velocity = 0.0f;
  // The last argument caps the speed: 5 units per second for 0.1 s allow a move of at most 0.5.
  const float step = SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 0.1f, 5.0f);
  EXPECT_LE(step, 5.0f * 0.1f + 1e-4f);
  // No time passing changes nothing.
  velocity = 3.0f;
  // A zero time step would otherwise end in a division by zero when the velocity is derived from
  // the distance moved.
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(MathFunctionsTest, PowersOfTwo) {
  EXPECT_TRUE(IsPowerOfTwo(64));
  EXPECT_FALSE(IsPowerOfTwo(0));
  EXPECT_FALSE(IsPowerOfTwo(-8));
  EXPECT_EQ(NextPowerOfTwo(65), 128);
  EXPECT_EQ(NextPowerOfTwo(64), 64);
  EXPECT_EQ(NextPowerOfTwo(0), 1);
  // The next power, 2^31, does not fit into 32 signed bits, so the result stops at 2^30, which is
  // smaller than the input.
  EXPECT_EQ(NextPowerOfTwo(std::numeric_limits<std::int32_t>::max()), 1 << 30);
}

}  // namespace
}  // namespace engine::math
