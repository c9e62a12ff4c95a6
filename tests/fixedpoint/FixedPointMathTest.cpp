/*
 * Pins the scalar fixed-point helpers to exact raw results, where a raw value is the number times
 * 2^32. Each test lists a name, a computed value and an expected value, and ExpectCases compares
 * them without a tolerance, so a change in rounding by a single raw unit fails. Results that are a
 * plain sign or an exception are checked outside the lists.
 */
#include "fixedpoint/FixedPointMath.h"

#include <gtest/gtest.h>

#include "tests/fixedpoint/FixedPointTestSupport.h"

namespace {

using Drayfen::Math::FixedPoint::FixedPoint64;
using Drayfen::Math::FixedPoint::FixedPointMath;
using fixedpoint_test::Raw;
using F = FixedPoint64;
using M = FixedPointMath;

// Both values are computed while the list is being built, so an exception in one entry ends the
// test before the list is compared.
struct Case {
  const char* name;
  F actual;
  F expected;
};

void ExpectCases(std::initializer_list<Case> cases) {
  // EXPECT_EQ goes on after a mismatch, so one run reports each failing case by its name.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(FixedPointMath, StaticFieldsCopyTheNumbersConstants) {
  // Epsilon is 2^32 / 1000 cut to a whole raw unit, 4294967, so it lies just under 0.001.
  ExpectCases({
      {"Pi", M::Pi, Raw(13493037704)},
      {"PiOver2", M::PiOver2, Raw(6746518852)},
      {"Epsilon", M::Epsilon, Raw(4294967)},
      {"Deg2Rad", M::Deg2Rad, Raw(74961321)},
      {"Rad2Deg", M::Rad2Deg, Raw(246083499217)},
  });
  [[maybe_unused]] const M instance;
}

TEST(FixedPointMath, ForwardsToTheNumbersFunctions) {
  // The expected values pin the approximations, not the true functions: Atan(1) is raw 3391075653,
  // about 0.7895 where pi / 4 is 0.7854, and Atan2(1, -1) is Pi minus that same value. Round takes
  // the tie 2.5 to 2.
  ExpectCases({
      {"Sqrt", M::Sqrt(F(2)), Raw(6074001000)},
      {"Sin", M::Sin(F::One), Raw(3614088617)},
      {"Cos", M::Cos(F::One), Raw(2320583448)},
      {"Tan", M::Tan(F::One), Raw(6689015243)},
      {"Acos", M::Acos(F::Half), Raw(4497643318)},
      {"Asin", M::Asin(F::Half), F::PiOver2 - Raw(4497643318)},
      {"Atan", M::Atan(F::One), Raw(3391075653)},
      {"Atan2", M::Atan2(F::One, -F::One), Raw(10101962051)},
      {"Floor", M::Floor(F(-2.25)), F(-3)},
      {"Round", M::Round(F(2.5)), F(2)},
      {"Abs of MIN", M::Abs(Raw(F::MIN_VALUE)), F::MaxValue},
      // Rounds up, as the number's own Ceiling does.
      {"Ceiling(-2.25)", M::Ceiling(F(-2.25)), F(-2)},
      {"Ceiling(2.25)", M::Ceiling(F(2.25)), F(3)},
      {"Ceiling(4)", M::Ceiling(F(4)), F(4)},
  });
  EXPECT_EQ(M::Sign(F(-0.5)), -1);
  EXPECT_EQ(M::Sign(F::Zero), 0);
  EXPECT_THROW(M::Sqrt(F(-1)), std::out_of_range);
}

TEST(FixedPointMath, SelectionAndClampTestTheUpperBoundFirst) {
  // The inverted bounds reveal the order of the tests: 8 is first cut to the upper bound 6 and
  // then raised to the lower bound 7, while the opposite order would end at 6.
  ExpectCases({
      {"Clamp(8, 7, 6): min wins", M::Clamp(F(8), F(7), F(6)), F(7)},
      {"Clamp(5, 7, 6)", M::Clamp(F(5), F(7), F(6)), F(7)},
      {"Clamp(8, 1, 6)", M::Clamp(F(8), F(1), F(6)), F(6)},
      {"Clamp(0, 1, 6)", M::Clamp(F(0), F(1), F(6)), F(1)},
      {"Clamp(3, 1, 6)", M::Clamp(F(3), F(1), F(6)), F(3)},
      {"Max(1, 3, 2)", M::Max(F(1), F(3), F(2)), F(3)},
      {"Max(3, 1, 2)", M::Max(F(3), F(1), F(2)), F(3)},
      {"Max(1, 2, 3)", M::Max(F(1), F(2), F(3)), F(3)},
      {"Max(-1, -2)", M::Max(F(-1), F(-2)), F(-1)},
      {"Min(2, 2)", M::Min(F(2), F(2)), F(2)},
      {"Min(-1, -2)", M::Min(F(-1), F(-2)), F(-2)},
      {"Distance(-2, 3)", M::Distance(F(-2), F(3)), F(5)},
      {"Distance(3, -2)", M::Distance(F(3), F(-2)), F(5)},
  });
}

TEST(FixedPointMath, LinearInterpolationIsNotClampedAndRoundsDown) {
  // InverseLerp over the empty range from 2 to 2 gives -1 instead of failing, so a caller has to
  // rule that range out itself. One third has no exact form and is cut to 0x55555555.
  ExpectCases({
      {"Lerp(0, 10, 1.5)", M::Lerp(F(0), F(10), F(1.5)), F(15)},
      {"Lerp(0, 10, -0.5)", M::Lerp(F(0), F(10), F(-0.5)), F(-5)},
      {"Lerp(2, 4, 0.25)", M::Lerp(F(2), F(4), F(0.25)), F(2.5)},
      {"Lerp(0, raw -1, Half) rounds toward minus infinity", M::Lerp(F(0), Raw(-1), F::Half), Raw(-1)},
      {"InverseLerp(2, 2, 5)", M::InverseLerp(F(2), F(2), F(5)), Raw(static_cast<std::int64_t>(0xFFFFFFFF00000000u))},
      {"InverseLerp(0, 4, 1)", M::InverseLerp(F(0), F(4), F(1)), F(0.25)},
      {"InverseLerp(0, 3, 1)", M::InverseLerp(F(0), F(3), F(1)), Raw(0x55555555)},
      {"InverseLerp(0, 4, 6)", M::InverseLerp(F(0), F(4), F(6)), F(1.5)},
      {"Barycentric(1, 2, 4, 0.5, 0.25)", M::Barycentric(F(1), F(2), F(4), F(0.5), F(0.25)), F(2.25)},
      {"Barycentric at the corners", M::Barycentric(F(1), F(2), F(4), F(0), F(1)), F(4)},
  });
}

TEST(FixedPointMath, SplinesHitTheirControlPoints) {
  // SmoothStep takes a fraction, not a position between the bounds, and clamps it: 0.75 weighs 3 *
  // 0.5625 - 2 * 0.421875 = 0.84375, which puts 10 to 20 at 18.4375.
  ExpectCases({
      {"CatmullRom(0, 1, 2, 3, 0)", M::CatmullRom(F(0), F(1), F(2), F(3), F(0)), F(1)},
      {"CatmullRom(0, 1, 2, 3, One)", M::CatmullRom(F(0), F(1), F(2), F(3), F::One), F(2)},
      {"CatmullRom on a line", M::CatmullRom(F(1), F(2), F(3), F(4), F::Half), F(2.5)},
      {"CatmullRom(0, 2, 0, 0, 0.5)", M::CatmullRom(F(0), F(2), F(0), F(0), F::Half), F(1.125)},
      // The raw sum -1 halves to -1 (toward minus infinity), not 0.
      {"CatmullRom halves downward", M::CatmullRom(F(0), F(0), F(0), Raw(1), F::Half), Raw(-1)},
      {"Hermite at 0", M::Hermite(F(3), F(100), F(7), F(-50), F::Zero), F(3)},
      {"Hermite at One", M::Hermite(F(3), F(100), F(7), F(-50), F::One), F(7)},
      {"Hermite on a line", M::Hermite(F(0), F(1), F(1), F(1), F::Half), F(0.5)},
      {"Hermite with flat tangents", M::Hermite(F(1), F(0), F(3), F(0), F::Half), F(2)},
      {"Hermite(0, 1, 0, -1, 0.5)", M::Hermite(F(0), F(1), F(0), F(-1), F::Half), F(0.25)},
      {"SmoothStep(0, 1, 2)", M::SmoothStep(F(0), F(1), F(2)), F(1)},
      {"SmoothStep(0, 1, -1)", M::SmoothStep(F(0), F(1), F(-1)), F(0)},
      {"SmoothStep(0, 1, 0.5)", M::SmoothStep(F(0), F(1), F::Half), F(0.5)},
      {"SmoothStep(0, 1, 0.25)", M::SmoothStep(F(0), F(1), F(0.25)), F(0.15625)},
      {"SmoothStep(10, 20, 0.75)", M::SmoothStep(F(10), F(20), F(0.75)), F(18.4375)},
  });
}

}  // namespace
