/*
 * Pins the fixed-point number bit by bit: a signed 64-bit raw that stands for raw / 2^32. Expected
 * values are mostly raws, so a result that is off by a single step of 2^-32 fails. Tables hold the
 * edge cases, and products and quotients are also compared with 128-bit integer arithmetic over
 * many operand pairs. Products round down, quotients round to nearest, and conversions from float,
 * double and decimal cut toward zero. Plain sums and products wrap around, while quotients and the
 * Overflow functions stop at a limit.
 */
#include "fixedpoint/FixedPoint64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/fixedpoint/FixedPointTestSupport.h"

namespace {

using Drayfen::Math::FixedPoint::Decimal;
using Drayfen::Math::FixedPoint::DivideByZeroError;
using Drayfen::Math::FixedPoint::FixedPoint64;
using fixedpoint_test::Int128;
using fixedpoint_test::Raw;
using fixedpoint_test::SampleRaws;
using fixedpoint_test::UInt128;
using F = FixedPoint64;

// The raw of -1, that is -2^32. It is also what a division by zero returns.
constexpr std::int64_t kMinusOneRaw = static_cast<std::int64_t>(0xFFFFFFFF00000000u);

// Both sides are plain integers, so one table can mix constants, conversions and results of
// different operations. Each operation has already run when the table is built.
struct RawCase {
  const char* name;
  std::int64_t actual;
  std::int64_t expected;
};

// EXPECT and not ASSERT, so one run reports every wrong row by name.
void ExpectRawCases(const std::vector<RawCase>& cases) {
  for (const RawCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// ---- constants and static values ----------------------------------------------------------------

TEST(FixedPoint64Constants, RawConstantsAndStaticValuesHaveTheirExactRaws) {
  // Upper-case names are bare raws, the others are numbers. MaxValue lies one step inside
  // MAX_VALUE and MinValue two steps inside MIN_VALUE, because the raws beyond them serve as the
  // infinities and NaN. EN1 to EN8 are powers of ten rounded to nearest: 0.1 x 2^32 is 429496729.6
  // and becomes 429496730. LutInterval is (LUT_SIZE - 1) / PiOver2, about 131071.1.
  ExpectRawCases({
      {"MAX_VALUE", F::MAX_VALUE, 0x7FFFFFFFFFFFFFFF},
      {"MIN_VALUE", F::MIN_VALUE, std::numeric_limits<std::int64_t>::min()},
      {"NUM_BITS", F::NUM_BITS, 64},
      {"FRACTIONAL_PLACES", F::FRACTIONAL_PLACES, 32},
      {"ONE", F::ONE, 4294967296},
      {"TWO", F::TWO, 8589934592},
      {"TEN", F::TEN, 42949672960},
      {"HALF", F::HALF, 2147483648},
      {"PI_TIMES_2", F::PI_TIMES_2, 26986075409},
      {"PI", F::PI, 13493037704},
      {"PI_OVER_2", F::PI_OVER_2, 6746518852},
      {"LUT_SIZE", F::LUT_SIZE, 205887},
      {"MaxValue", F::MaxValue._raw, 0x7FFFFFFFFFFFFFFE},
      {"MinValue", F::MinValue._raw, static_cast<std::int64_t>(0x8000000000000002u)},
      {"One", F::One._raw, F::ONE},
      {"Two", F::Two._raw, F::TWO},
      {"Ten", F::Ten._raw, F::TEN},
      {"Half", F::Half._raw, F::HALF},
      {"Zero", F::Zero._raw, 0},
      {"PositiveInfinity", F::PositiveInfinity._raw, 0x7FFFFFFFFFFFFFFF},
      {"NegativeInfinity", F::NegativeInfinity._raw, static_cast<std::int64_t>(0x8000000000000001u)},
      {"NaN", F::NaN._raw, static_cast<std::int64_t>(0x8000000000000000u)},
      {"EN1", F::EN1._raw, 429496730},
      {"EN2", F::EN2._raw, 42949673},
      {"EN3", F::EN3._raw, 4294967},
      {"EN4", F::EN4._raw, 429497},
      {"EN5", F::EN5._raw, 42950},
      {"EN6", F::EN6._raw, 4295},
      {"EN7", F::EN7._raw, 429},
      {"EN8", F::EN8._raw, 43},
      {"Epsilon", F::Epsilon._raw, 4294967},
      {"Pi", F::Pi._raw, F::PI},
      {"PiOver2", F::PiOver2._raw, F::PI_OVER_2},
      {"PiTimes2", F::PiTimes2._raw, F::PI_TIMES_2},
      {"PiInv", F::PiInv._raw, 1367130551},
      {"PiOver2Inv", F::PiOver2Inv._raw, 2734261102},
      {"Deg2Rad", F::Deg2Rad._raw, 74961321},
      {"Rad2Deg", F::Rad2Deg._raw, 246083499217},
      {"LutInterval", F::LutInterval._raw, 562946081331096},
  });
}

TEST(FixedPoint64Constants, PiIsTruncatedAndTheTableSizeFollowsFromIt) {
  // pi × 2^32 = 13493037704.5..., cut toward zero; PI_TIMES_2 is one more than 2 × PI.
  EXPECT_EQ(F::PI, static_cast<std::int64_t>(std::acos(-1.0) * 4294967296.0));
  // Doubling before the cut keeps the half step that PI drops: 2 x 13493037704.52 is
  // 26986075409.04.
  EXPECT_EQ(F::PI_TIMES_2, 2 * F::PI + 1);
  // One table entry spans 2^15 raws: 6746518852 / 32768 is 205887.4, cut to 205887. A change of
  // PI_OVER_2 therefore changes the table's size.
  EXPECT_EQ(F::LUT_SIZE, F::PI_OVER_2 >> 15);
}

TEST(FixedPoint64Constants, PrecisionIsTheExactDecimalValueOfRawOne) {
  // 2^-32 needs 32 decimal places, which fits the decimal type without rounding.
  EXPECT_EQ(F::Precision.ToString(), "0.00000000023283064365386962890625");
  EXPECT_EQ(F::Precision, F::FromRaw(1).AsDecimal());
}

// ---- conversions in -----------------------------------------------------------------------------

TEST(FixedPoint64Conversion, FromIntegersShiftIntoTheIntegerPart) {
  // An integer is shifted left by 32 bits, so only its low 32 bits survive. 2^33 has none of them
  // set and gives 0; 2^31 + 5 becomes 0x80000005 in the upper half, whose top bit makes it
  // negative. FromRaw takes its argument unshifted.
  ExpectRawCases({
      {"int 3", F(3)._raw, 0x300000000},
      {"int -1", F(-1)._raw, kMinusOneRaw},
      {"int max", F(2147483647)._raw, 0x7FFFFFFF00000000},
      {"int min", F(-2147483647 - 1)._raw, F::MIN_VALUE},
      {"int64 2^33 loses its high bits", F(std::int64_t{1} << 33)._raw, 0},
      {"int64 2^31 + 5 wraps to negative", F((std::int64_t{1} << 31) + 5)._raw,
       static_cast<std::int64_t>(0x8000000500000000u)},
      {"default", F()._raw, 0},
      {"FromRaw", F::FromRaw(-12345)._raw, -12345},
  });
}

TEST(FixedPoint64Conversion, FromFloatTruncatesASinglePrecisionProduct) {
  const float inf = std::numeric_limits<float>::infinity();
  // Whatever does not fit, infinities and NaN included, becomes MIN_VALUE. The valid input -2^31
  // gives the same raw, so the result alone does not tell whether a conversion failed. The largest
  // float below 2^31 is 2^31 - 128, hence the 0x7FFFFF80 in the upper half.
  ExpectRawCases({
      {"0.5f", F(0.5f)._raw, 0x80000000},
      {"-0.75f", F(-0.75f)._raw, -0xC0000000LL},
      {"1e-10f truncates to 0", F(1e-10f)._raw, 0},
      {"-1e-10f truncates to 0", F(-1e-10f)._raw, 0},
      {"+infinity", F(inf)._raw, F::MIN_VALUE},
      {"-infinity", F(-inf)._raw, F::MIN_VALUE},
      {"NaN", F(std::numeric_limits<float>::quiet_NaN())._raw, F::MIN_VALUE},
      {"2^31 is out of range", F(2147483648.0f)._raw, F::MIN_VALUE},
      {"-2^31 is in range", F(-2147483648.0f)._raw, F::MIN_VALUE},
      {"largest float below 2^31", F(2147483520.0f)._raw, 0x7FFFFF8000000000},
      {"FromFloat", F::FromFloat(1.25f)._raw, 0x140000000},
      // 0.1f is 13421773 × 2^-27: its product with 2^32 is exact, 429496736.
      {"0.1f is the float's value, not 0.1", F(0.1f)._raw, 429496736},
  });
}

TEST(FixedPoint64Conversion, FromDoubleTruncatesADoublePrecisionProduct) {
  const double inf = std::numeric_limits<double>::infinity();
  // Double has enough bits to tell 0.1 from its float neighbour: 429496729 here against 429496736
  // from 0.1f. The row just below 2^31 is exact in a double, and its raw is 2^63 - 2^11.
  ExpectRawCases({
      {"0.1", F(0.1)._raw, 429496729},
      {"-0.1 truncates toward zero", F(-0.1)._raw, -429496729},
      {"1.5", F(1.5)._raw, 0x180000000},
      {"smallest step", F(std::ldexp(1.0, -32))._raw, 1},
      {"below the smallest step", F(std::ldexp(1.0, -33))._raw, 0},
      {"just below 2^31", F(2147483648.0 - std::ldexp(1.0, -21))._raw, 0x7FFFFFFFFFFFF800},
      {"2^31 is out of range", F(2147483648.0)._raw, F::MIN_VALUE},
      {"+infinity", F(inf)._raw, F::MIN_VALUE},
      {"NaN", F(std::numeric_limits<double>::quiet_NaN())._raw, F::MIN_VALUE},
  });
}

TEST(FixedPoint64Conversion, FromDecimalTruncatesTowardZeroAndRejectsOverflow) {
  // Unlike float and double, a decimal is not limited to 53 bits, so the rows around the largest
  // value can tell single steps apart. 0.0000000002 x 2^32 is about 0.86 of a step and is cut to
  // 0.
  ExpectRawCases({
      {"1.5", F(Decimal::Parse("1.5"))._raw, 0x180000000},
      {"-2.25", F(Decimal::Parse("-2.25"))._raw, -0x240000000LL},
      {"0.1 truncated", F(Decimal::Parse("0.1"))._raw, 429496729},
      {"-0.1 truncated toward zero", F(Decimal::Parse("-0.1"))._raw, -429496729},
      {"below one step", F(Decimal::Parse("0.0000000002"))._raw, 0},
      {"-2147483648", F(Decimal::Parse("-2147483648"))._raw, F::MIN_VALUE},
      {"a hair below -2147483648 truncates into range", F(Decimal::Parse("-2147483648.0000000001"))._raw,
       F::MIN_VALUE},
      // The largest value has 42 digits; a hair above it truncates to it, a hair below to one less.
      {"just above the largest value", F(Decimal::Parse("2147483647.9999999997671693563461303711"))._raw,
       F::MAX_VALUE},
      {"just below the largest value",
       F(Decimal::Parse("2147483647.99999999976716935634613037109"))._raw, F::MAX_VALUE - 1},
      {"integer decimal", F(Decimal(-7))._raw, -7 * F::ONE},
  });
  // A decimal out of range throws instead of becoming MIN_VALUE. The fraction is cut first:
  // 0.0000000001 beyond -2147483648 is only 0.43 of a step and vanishes, but 0.25 is 2^30 steps
  // and overflows.
  for (const char* text : {"2147483648", "-2147483648.25", "99999999999999999999"})
    EXPECT_THROW(F{Decimal::Parse(text)}, std::overflow_error) << text;
}

// ---- conversions out ----------------------------------------------------------------------------

TEST(FixedPoint64Conversion, IntegerPartsRoundTowardMinusInfinity) {
  struct Case {
    const char* name;
    F value;
    std::int64_t asLong;
  };
  // Dropping the 32 fraction bits rounds down and not toward zero: -2.75 gives -3, and the
  // smallest negative step already gives -1.
  const Case cases[] = {
      {"-0.5", F(-0.5), -1},   {"2.75", F(2.75), 2},   {"-2.75", F(-2.75), -3},
      {"raw -1", Raw(-1), -1}, {"raw 1", Raw(1), 0},   {"MAX", Raw(F::MAX_VALUE), 2147483647},
      {"MIN", Raw(F::MIN_VALUE), -2147483648LL},
  };
  // The cast, AsLong, AsInt and ToInt must agree on every row.
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<std::int64_t>(c.value), c.asLong) << c.name;
    EXPECT_EQ(c.value.AsLong(), c.asLong) << c.name;
    EXPECT_EQ(c.value.AsInt(), static_cast<int>(c.asLong)) << c.name;
    EXPECT_EQ(F::ToInt(c.value), static_cast<int>(c.asLong)) << c.name;
  }
}

TEST(FixedPoint64Conversion, FloatAndDoubleRoundTheRawToNearest) {
  // The raw is 1431655765, a little under a third. The nearest float lies above a third, while a
  // double holds the raw exactly.
  const F third = F::One / F(3);
  EXPECT_EQ(third.AsFloat(), 0.33333334f);
  EXPECT_EQ(static_cast<float>(third), 0.33333334f);
  EXPECT_EQ(F::ToFloat(third), 0.33333334f);
  EXPECT_EQ(third.AsDouble(), 1431655765.0 / 4294967296.0);
  EXPECT_EQ(static_cast<double>(third), third.AsDouble());
  // 2^40 + 2^16 + 1 lies just above a float halfway point and rounds up.
  EXPECT_EQ(Raw((std::int64_t{1} << 40) + (1 << 16) + 1).AsFloat(), 256.00003f);
  // Near 256 floats lie 2^-15 apart, which is 2^17 raws. 2^16 is therefore exactly half way and
  // goes to the even neighbour, 256.
  EXPECT_EQ(Raw((std::int64_t{1} << 40) + (1 << 16)).AsFloat(), 256.0f);  // tie to even
  EXPECT_EQ(Raw(F::MIN_VALUE).AsDouble(), -2147483648.0);
  EXPECT_EQ(Raw(-1).AsDouble(), -std::ldexp(1.0, -32));
}

TEST(FixedPoint64Conversion, DecimalIsTheExactValueAndConvertsBack) {
  // A raw divided by 2^32 always ends after at most 32 decimal places, so nothing is rounded as
  // long as the digits fit.
  EXPECT_EQ(F(1.5).AsDecimal().ToString(), "1.5");
  EXPECT_EQ(Raw(-1).AsDecimal().ToString(), "-0.00000000023283064365386962890625");
  EXPECT_EQ(Raw(F::MIN_VALUE).AsDecimal().ToString(), "-2147483648");
  EXPECT_EQ(static_cast<Decimal>(F(-3)).ToString(), "-3");
  // Forty-two digits do not fit: the value is rounded to the nearest 39-digit decimal.
  EXPECT_EQ(Raw(F::MAX_VALUE).AsDecimal().ToString(), "2147483647.99999999976716935634613037109");
  // Values of up to about 3.4 million are exact and come back unchanged.
  for (const std::int64_t raw : SampleRaws(2000, 7)) {
    // An odd raw needs all 32 places, and value x 10^32 must stay below 2^128, about 3.4 x 10^38.
    // That gives the 3.4 million; larger samples may be rounded and are skipped.
    if (raw > (std::int64_t{3000000} << 32) || raw < -(std::int64_t{3000000} << 32)) continue;
    EXPECT_EQ(F(Raw(raw).AsDecimal())._raw, raw);
  }
}

// ---- arithmetic ---------------------------------------------------------------------------------

TEST(FixedPoint64Arithmetic, AdditionAndSubtractionWrapWhileTheCheckedFormsSaturate) {
  // OverflowAdd and OverflowSub stop at MAX_VALUE and MIN_VALUE, the raws of PositiveInfinity and
  // NaN, and not at MaxValue and MinValue as OverflowMul does. Wrapping example: MaxValue + One is
  // 2^63 - 2 + 2^32, which comes round to MIN_VALUE + 2^32 - 2.
  ExpectRawCases({
      {"1 + 2", (F(1) + F(2))._raw, 3 * F::ONE},
      {"MAX + 1 wraps", (Raw(F::MAX_VALUE) + Raw(1))._raw, F::MIN_VALUE},
      {"MIN - 1 wraps", (Raw(F::MIN_VALUE) - Raw(1))._raw, F::MAX_VALUE},
      {"FastAdd wraps", F::FastAdd(F::MaxValue, F::One)._raw, F::MIN_VALUE + F::ONE - 2},
      {"FastSub wraps", F::FastSub(F::MinValue, F::One)._raw, F::MAX_VALUE - F::ONE + 3},
      {"OverflowAdd(MaxValue, One)", F::OverflowAdd(F::MaxValue, F::One)._raw, F::MAX_VALUE},
      {"OverflowAdd(MinValue, -One)", F::OverflowAdd(F::MinValue, -F::One)._raw, F::MIN_VALUE},
      {"OverflowAdd in range", F::OverflowAdd(F::MaxValue, -F::One)._raw, F::MAX_VALUE - 1 - F::ONE},
      {"OverflowAdd to exactly MAX", F::OverflowAdd(F::MaxValue, Raw(1))._raw, F::MAX_VALUE},
      {"OverflowSub(MinValue, One)", F::OverflowSub(F::MinValue, F::One)._raw, F::MIN_VALUE},
      {"OverflowSub(MaxValue, -One)", F::OverflowSub(F::MaxValue, -F::One)._raw, F::MAX_VALUE},
      {"OverflowSub(0, MIN)", F::OverflowSub(F::Zero, Raw(F::MIN_VALUE))._raw, F::MAX_VALUE},
      {"OverflowSub(-1, MIN) fits", F::OverflowSub(Raw(-1), Raw(F::MIN_VALUE))._raw, F::MAX_VALUE},
      {"OverflowSub in range", F::OverflowSub(F(-5), F(7))._raw, -12 * F::ONE},
      {"the operators do not saturate", (F::MaxValue + F::One)._raw, F::MIN_VALUE + F::ONE - 2},
  });
}

TEST(FixedPoint64Arithmetic, ProductsRoundTowardMinusInfinityAndWrap) {
  struct Case {
    const char* name;
    std::int64_t x, y, product, overflowProduct;
  };
  // The raws of MaxValue and MinValue, where the saturating product stops.
  const std::int64_t maxV = F::MAX_VALUE - 1;
  const std::int64_t minV = F::MIN_VALUE + 2;
  // Half a step rounds down: raw 1 x Half gives 0, but raw -1 x Half gives -1. MaxValue x Two is
  // 2^64 - 4, which wraps to -4. The wrapped results of 40000 x 60000 rely on the 64-bit
  // constructor dropping high bits in the same way. MIN x One fits into 64 bits, so it stays
  // MIN_VALUE and is not raised to MinValue.
  const Case cases[] = {
      {"1.5 x 1.5", F(1.5)._raw, F(1.5)._raw, F(2.25)._raw, F(2.25)._raw},
      {"raw -1 x Half", -1, F::HALF, -1, -1},
      {"raw 1 x Half", 1, F::HALF, 0, 0},
      {"-3 x 0.5", F(-3)._raw, F::HALF, F(-1.5)._raw, F(-1.5)._raw},
      {"MaxValue x Two", maxV, F::TWO, static_cast<std::int64_t>(0xFFFFFFFFFFFFFFFCu), maxV},
      {"-40000 x 60000", F(-40000)._raw, F(60000)._raw, F(-2400000000LL)._raw, minV},
      {"40000 x 60000", F(40000)._raw, F(60000)._raw, F(2400000000LL)._raw, maxV},
      {"-40000 x -60000", F(-40000)._raw, F(-60000)._raw, F(2400000000LL)._raw, maxV},
      {"MIN x -One", F::MIN_VALUE, -F::ONE, F::MIN_VALUE, maxV},
      {"MIN x One", F::MIN_VALUE, F::ONE, F::MIN_VALUE, F::MIN_VALUE},
      {"MaxValue x One", maxV, F::ONE, maxV, maxV},
      {"0 x MIN", 0, F::MIN_VALUE, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((Raw(c.x) * Raw(c.y))._raw, c.product) << c.name;
    // FastMul wraps exactly like the operator; only OverflowMul may differ.
    EXPECT_EQ(F::FastMul(Raw(c.x), Raw(c.y))._raw, c.product) << c.name;
    EXPECT_EQ(F::OverflowMul(Raw(c.x), Raw(c.y))._raw, c.overflowProduct) << c.name;
  }
}

// The product is floor(x × y / 2^32) modulo 2^64; the saturating one is that floor whenever it
// lies in [MinValue, MaxValue] and the limit of its sign when it lies beyond the 64-bit range.
TEST(FixedPoint64Arithmetic, ProductsMatchTheExactProductOverManyOperands) {
  const std::vector<std::int64_t> raws = SampleRaws(700, 11);
  for (const std::int64_t x : raws) {
    for (const std::int64_t y : raws) {
      // The cast comes before the multiplication, so the full product is kept. Shifting a negative
      // number right rounds it down, which is the floor the operator has to match.
      const Int128 floorProduct = (static_cast<Int128>(x) * y) >> 32;
      // Going through the unsigned type keeps the low 64 bits, which is the wrap-around.
      const auto wrapped = static_cast<std::int64_t>(static_cast<std::uint64_t>(floorProduct));
      // ASSERT stops at the first wrong pair; otherwise one mistake could print a message for each
      // of a great many pairs.
      ASSERT_EQ((Raw(x) * Raw(y))._raw, wrapped) << x << " * " << y;
      ASSERT_EQ(F::FastMul(Raw(x), Raw(y))._raw, wrapped) << x << " * " << y;
      const std::int64_t saturated = F::OverflowMul(Raw(x), Raw(y))._raw;
      // Floors that fit 64 bits but lie outside MinValue to MaxValue, such as MIN_VALUE itself,
      // match none of the three branches and are left to the table above.
      if (floorProduct >= F::MinValue._raw && floorProduct <= F::MaxValue._raw) {
        ASSERT_EQ(saturated, wrapped) << x << " * " << y;
      } else if (floorProduct > F::MAX_VALUE) {
        ASSERT_EQ(saturated, F::MaxValue._raw) << x << " * " << y;
      } else if (floorProduct < F::MIN_VALUE) {
        ASSERT_EQ(saturated, F::MinValue._raw) << x << " * " << y;
      }
    }
  }
}

TEST(FixedPoint64Arithmetic, QuotientsRoundToNearestWithTiesAwayFromZero) {
  const std::int64_t maxV = F::MAX_VALUE - 1;
  const std::int64_t minV = F::MIN_VALUE + 2;
  // 2 / 3 is 2863311530.67 steps and rounds up to 2863311531; raw 1 / 2^33 is exactly half a step
  // and goes to 1. Division by zero does not throw but gives -1, whatever the dividend. MIN / One
  // stops at MinValue although MIN x One keeps MIN_VALUE.
  ExpectRawCases({
      {"One / 3", (F::One / F(3))._raw, 0x55555555},
      {"2 / 3", (F(2) / F(3))._raw, 2863311531},
      {"-One / 3", (-F::One / F(3))._raw, -1431655765},
      {"2 / -3", (F(2) / F(-3))._raw, -2863311531},
      {"raw 1 / raw 2 (a tie, away from zero)", (Raw(1) / Raw(2))._raw, F::HALF},
      {"raw -1 / raw 2", (Raw(-1) / Raw(2))._raw, -F::HALF},
      {"raw 1 / 2^33 (a tie)", (Raw(1) / Raw(std::int64_t{1} << 33))._raw, 1},
      {"raw 1 / (2^33 + 1) rounds down", (Raw(1) / Raw((std::int64_t{1} << 33) + 1))._raw, 0},
      {"One / 0", (F::One / F::Zero)._raw, kMinusOneRaw},
      {"0 / 0", (F::Zero / F::Zero)._raw, kMinusOneRaw},
      {"MaxValue / Half", (F::MaxValue / F::Half)._raw, maxV},
      {"MaxValue / -Half", (F::MaxValue / -F::Half)._raw, minV},
      {"MIN / One", (Raw(F::MIN_VALUE) / F::One)._raw, minV},
      {"MIN / MIN", (Raw(F::MIN_VALUE) / Raw(F::MIN_VALUE))._raw, F::ONE},
      {"MAX / One", (Raw(F::MAX_VALUE) / F::One)._raw, F::MAX_VALUE},
      {"0 / 5", (F::Zero / F(5))._raw, 0},
      {"7 / 7", (F(7) / F(7))._raw, F::ONE},
      {"10000000 / 0.001", (F(10000000) / F::EN3)._raw, maxV},
      {"-10000000 / 0.001", (F(-10000000) / F::EN3)._raw, minV},
  });
}

// The division (and the bit-serial algorithm that also computes the constants) equals the exact
// quotient: q = floor(|x| × 2^33 / |y|) saturates when it
// needs more than 64 bits, otherwise (q + 1) / 2 with the sign of x / y.
TEST(FixedPoint64Arithmetic, QuotientsMatchTheExactQuotientOverManyOperands) {
  const std::vector<std::int64_t> raws = SampleRaws(700, 12);
  for (const std::int64_t x : raws) {
    for (const std::int64_t y : raws) {
      // The reference below would divide by zero; the table above covers that divisor.
      if (y == 0) continue;
      const auto mag = [](std::int64_t v) {
        // Negates in the unsigned type because the magnitude of the smallest raw, 2^63, does not
        // fit a signed 64-bit integer.
        return static_cast<UInt128>(v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
      };
      // 32 of the 33 bits scale the quotient to raws, and the extra one counts half steps for the
      // rounding. The shifted value stays within 2^96, so 128 bits are ample.
      const UInt128 q = (mag(x) << 33) / mag(y);
      const bool negative = (x < 0) != (y < 0);
      std::int64_t expected;
      // The limit is tested on the doubled quotient, before rounding. That is why MIN / One
      // saturates: 2^63 doubled is 2^64 and needs 65 bits.
      if ((q >> 64) != 0) {
        expected = negative ? F::MinValue._raw : F::MaxValue._raw;
      } else {
        // Adding 1 half step and halving rounds to nearest: q = 3 (1.5 steps) gives 2, and q = 2
        // stays 1. The sign comes afterwards, so ties move away from zero on both sides.
        const auto m = static_cast<std::uint64_t>((q + 1) >> 1);
        expected = static_cast<std::int64_t>(negative ? 0 - m : m);
      }
      ASSERT_EQ((Raw(x) / Raw(y))._raw, expected) << x << " / " << y;
      ASSERT_EQ(Drayfen::Math::FixedPoint::detail::DivideBitSerial(x, y), expected) << x << " / " << y;
    }
  }
}

TEST(FixedPoint64Arithmetic, RemainderKeepsTheSignOfTheDividend) {
  // The remainder follows the dividend's sign, as % does for C++ integers. MIN % raw -1 needs
  // care, because that operation is undefined for 64-bit integers and traps on some processors;
  // here it must give 0.
  ExpectRawCases({
      {"-7 % 3", (F(-7) % F(3))._raw, F(-1)._raw},
      {"7 % -3", (F(7) % F(-3))._raw, F(1)._raw},
      {"7.5 % 2", (F(7.5) % F(2))._raw, F(1.5)._raw},
      {"MIN % -1 raw", (Raw(F::MIN_VALUE) % Raw(-1))._raw, 0},
      {"FastMod -7 % 3", F::FastMod(F(-7), F(3))._raw, F(-1)._raw},
      {"FastMod MIN % -1 raw", F::FastMod(Raw(F::MIN_VALUE), Raw(-1))._raw, 0},
      {"MIN % One", (Raw(F::MIN_VALUE) % F::One)._raw, 0},
  });
  // Division by zero gives -1, but a remainder by zero throws, in the operator as well as in
  // FastMod.
  EXPECT_THROW(F(5) % F::Zero, DivideByZeroError);
  EXPECT_THROW(F::FastMod(F(5), F::Zero), DivideByZeroError);
}

TEST(FixedPoint64Arithmetic, NegationAndAbsoluteValueOfTheSmallestRaw) {
  // The smallest raw has no positive counterpart. Negation and Abs replace it with MaxValue, while
  // FastAbs returns it unchanged, so a result of FastAbs can still be negative.
  ExpectRawCases({
      {"-(MIN)", (-Raw(F::MIN_VALUE))._raw, F::MaxValue._raw},
      {"-(MinValue)", (-F::MinValue)._raw, F::MAX_VALUE - 1},
      {"-(One)", (-F::One)._raw, -F::ONE},
      {"Abs(MIN)", F::Abs(Raw(F::MIN_VALUE))._raw, F::MaxValue._raw},
      {"Abs(-2.5)", F::Abs(F(-2.5))._raw, F(2.5)._raw},
      {"Abs(3)", F::Abs(F(3))._raw, F(3)._raw},
      {"FastAbs(MIN)", F::FastAbs(Raw(F::MIN_VALUE))._raw, F::MIN_VALUE},
      {"FastAbs(-2.5)", F::FastAbs(F(-2.5))._raw, F(2.5)._raw},
      {"FastAbs(raw -1)", F::FastAbs(Raw(-1))._raw, 1},
      {"FastAbs(MAX)", F::FastAbs(Raw(F::MAX_VALUE))._raw, F::MAX_VALUE},
  });
}

TEST(FixedPoint64Arithmetic, CompoundAssignmentUsesTheOperators) {
  F v = F(10);
  v += F(2);
  v -= F::Half;
  v *= F(2);
  v /= F(3);
  // 10 + 2 - 0.5 is 11.5, doubled 23. The division is left to the end so that both sides round
  // once and in the same way.
  EXPECT_EQ(v, F(23) / F(3));
  v %= F(2);
  EXPECT_EQ(v, (F(23) / F(3)) % F(2));
}

TEST(FixedPoint64Arithmetic, CountLeadingZeroes) {
  struct Case {
    std::uint64_t x;
    int zeros;
  };
  // Counts from the top bit of 64. Zero has no set bit and gives the full width, 64.
  for (const Case c : {Case{1, 63}, Case{0x0F, 60}, Case{0x10, 59}, Case{0x8000000000000000u, 0},
                       Case{0x00FFFFFFFFFFFFFFu, 8}, Case{0x0800000000000000u, 4}, Case{0, 64}})
    EXPECT_EQ(F::CountLeadingZeroes(c.x), c.zeros) << std::hex << c.x;
}

// ---- rounding and selection ---------------------------------------------------------------------

TEST(FixedPoint64Rounding, FloorCeilingAndRoundHalfToEven) {
  struct Case {
    const char* name;
    F value, floor, ceiling, round;
  };
  // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. One raw step to
  // either side of a half decides the direction. Above 2147483647 there is no whole number left,
  // so Ceiling and Round of MAX_VALUE wrap to MIN_VALUE.
  const Case cases[] = {
      {"2.5", F(2.5), F(2), F(3), F(2)},
      {"3.5", F(3.5), F(3), F(4), F(4)},
      {"-2.5", F(-2.5), F(-3), F(-2), F(-2)},
      {"-3.5", F(-3.5), F(-4), F(-3), F(-4)},
      {"-2.25", F(-2.25), F(-3), F(-2), F(-2)},
      {"2.75", F(2.75), F(2), F(3), F(3)},
      {"just above 2.5", F(2.5) + Raw(1), F(2), F(3), F(3)},
      {"just below 3.5", F(3.5) - Raw(1), F(3), F(4), F(3)},
      {"4", F(4), F(4), F(4), F(4)},
      {"raw -1", Raw(-1), F(-1), F(0), F(0)},
      {"MAX wraps up", Raw(F::MAX_VALUE), Raw(0x7FFFFFFF00000000), Raw(F::MIN_VALUE), Raw(F::MIN_VALUE)},
  };
  // All expected values are whole, so each comparison also shows that no fraction bits remain.
  for (const Case& c : cases) {
    EXPECT_EQ(F::Floor(c.value), c.floor) << c.name;
    EXPECT_EQ(F::Ceiling(c.value), c.ceiling) << c.name;
    EXPECT_EQ(F::Round(c.value), c.round) << c.name;
  }
}

TEST(FixedPoint64Rounding, SignMinMaxAndClampTestTheLowerBoundFirst) {
  EXPECT_EQ(F::Sign(F(-3)), -1);
  EXPECT_EQ(F::Sign(F::Zero), 0);
  EXPECT_EQ(F::Sign(Raw(1)), 1);
  EXPECT_EQ(F::Sign(Raw(F::MIN_VALUE)), -1);
  EXPECT_EQ(F::Min(F(2), F(-1)), F(-1));
  EXPECT_EQ(F::Max(F(2), F(-1)), F(2));
  EXPECT_EQ(F::Min({F(3), F(1), F(2)}), F(1));
  EXPECT_EQ(F::Max({F(3), F(1), F(2)}), F(3));
  // All values are negative: a maximum that started from zero would wrongly give 0. Only an empty
  // list gives zero.
  EXPECT_EQ(F::Max({F(-3), F(-1), F(-2)}), F(-1));
  EXPECT_EQ(F::Max(std::span<const F>()), F::Zero);
  EXPECT_EQ(F::Min(std::span<const F>()), F::Zero);
  // The arguments are value, min and max, here with min above max. 5 is below 7 and returns 7 at
  // once; 8 passes that test and is then cut to 6. Bounds::GetClosest tests in the opposite order
  // and would turn 8 into 7.
  EXPECT_EQ(F::Clamp(F(5), F(7), F(6)), F(7));
  EXPECT_EQ(F::Clamp(F(8), F(7), F(6)), F(6));
  EXPECT_EQ(F::Clamp(F(8), F(1), F(6)), F(6));
  EXPECT_EQ(F::Clamp(F(0), F(1), F(6)), F(1));
  EXPECT_EQ(F::Clamp(F(3), F(1), F(6)), F(3));
}

// ---- comparison and identity --------------------------------------------------------------------

TEST(FixedPoint64Identity, ComparisonsAreSignedOnTheRaw) {
  // Listed in ascending order, so comparing two indices gives the expected answer for every pair.
  // The raw of NaN sorts below everything else and that of PositiveInfinity above.
  const F values[] = {Raw(F::MIN_VALUE), F(-1), Raw(-1), F::Zero, Raw(1), F::One, Raw(F::MAX_VALUE)};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    for (std::size_t j = 0; j < std::size(values); ++j) {
      const F a = values[i];
      const F b = values[j];
      EXPECT_EQ(a < b, i < j);
      EXPECT_EQ(a <= b, i <= j);
      EXPECT_EQ(a > b, i > j);
      EXPECT_EQ(a >= b, i >= j);
      EXPECT_EQ(a == b, i == j);
      EXPECT_EQ(a != b, i != j);
      EXPECT_EQ(a.Equals(b), i == j);
      // Exactly -1, 0 or 1, not just any number of the right sign.
      EXPECT_EQ(a.CompareTo(b), i < j ? -1 : (i > j ? 1 : 0));
    }
  }
  // The HP bar's comparisons with a zero made from the int 0.
  EXPECT_TRUE(F(-0.5f) < F(0));
  EXPECT_TRUE(F(0.0f) <= F(0));
  EXPECT_TRUE(F(0.0f) == F(0));
}

TEST(FixedPoint64Identity, EqualsConvertsNumbersAndRejectsOtherTypes) {
  EXPECT_TRUE(F(3).Equals(F(3)));
  // Raw(3) is three steps of 2^-32 and not the number 3.
  EXPECT_FALSE(F(3).Equals(Raw(3)));
  EXPECT_FALSE(F(3).Equals(std::string("3")));
  EXPECT_FALSE(F::Zero.Equals(nullptr));
  EXPECT_FALSE(F::One.Equals(Decimal(1)));  // a decimal converts only explicitly
  // Numbers convert implicitly and compare by value.
  EXPECT_TRUE(F(3).Equals(3));
  EXPECT_TRUE(F::Half.Equals(0.5f));
  EXPECT_TRUE(F::Zero.Equals(1e-10));  // truncates to raw 0
  // 10^-9 is 4.29 steps and is cut to raw 4, so it is no longer zero; 10^-10 is 0.43 of a step and
  // is.
  EXPECT_FALSE(F::Zero.Equals(1e-9));
}

TEST(FixedPoint64Identity, HashFoldsTheTwoHalves) {
  // The upper and lower 32 bits are combined by exclusive or: One has 1 and 0 and gives 1, and the
  // row with 5 and 3 gives 6. Different values can share a hash, as raw -1 and Zero do.
  EXPECT_EQ(F::One.GetHashCode(), 1);
  EXPECT_EQ(Raw(-1).GetHashCode(), 0);
  EXPECT_EQ(F::Zero.GetHashCode(), 0);
  EXPECT_EQ(Raw(0x0000000500000003).GetHashCode(), 6);
  EXPECT_EQ(Raw(F::MIN_VALUE).GetHashCode(), static_cast<int>(0x80000000u));
}

TEST(FixedPoint64Identity, SentinelsAreOnlyRecognisedByTheirTests) {
  EXPECT_FALSE(F::IsNaN(F::Zero));
  EXPECT_TRUE(F::IsNaN(F::NaN));
  EXPECT_FALSE(F::IsNaN(F::NegativeInfinity));
  EXPECT_TRUE(F::IsInfinity(Raw(0x7FFFFFFFFFFFFFFF)));
  EXPECT_TRUE(F::IsInfinity(F::NegativeInfinity));
  EXPECT_FALSE(F::IsInfinity(F::NaN));
  // MaxValue is one step below PositiveInfinity, so a result that saturates there does not count
  // as infinite.
  EXPECT_FALSE(F::IsInfinity(F::MaxValue));
  // Arithmetic treats them as plain raws.
  EXPECT_EQ((F::PositiveInfinity + Raw(1))._raw, F::MIN_VALUE);
  // Equality looks only at the raw, so NaN equals itself, unlike a floating-point NaN. Use IsNaN
  // for clarity, but a plain comparison works too.
  EXPECT_EQ(F::NaN, Raw(F::MIN_VALUE));
}

TEST(FixedPoint64Identity, TextIsTheShortestFloatText) {
  // The text goes through float and does not bring the value back: 0.33333334 read as a float
  // gives raw 1431655808, while the number printed here has raw 1431655765.
  EXPECT_EQ((F::One / F(3)).ToString(), "0.33333334");
  EXPECT_EQ(F(-1.5).ToString(), "-1.5");
  EXPECT_EQ(F(12).ToString(), "12");
  EXPECT_EQ(F::Zero.ToString(), "0");
  // Any raw other than zero is true, even the smallest step.
  EXPECT_TRUE(F(0).IsTrue() == false && Raw(1).IsTrue());
  EXPECT_EQ(Raw(-7).RawValue(), -7);
}

// ---- the operations the HP bar relies on --------------------------------------------------------

TEST(FixedPoint64Usage, HpRatioFromFloatAndIntHitPoints) {
  struct Case {
    const char* name;
    F current, total;
    float ratio;
  };
  // 16777216 is 2^24, up to which a float holds every whole number. The float and the int form
  // therefore give the same raw, and the ratio is exactly 1.
  const Case cases[] = {
      {"half of an int total", F(50), F(100), 0.5f},
      {"float current of an int total", F(37.5f), F(150), 0.25f},
      {"full", F(16777216.0f), F(16777216), 1.0f},
      {"a third", F(1), F(3), 0.33333334f},
  };
  for (const Case& c : cases) EXPECT_EQ((c.current / c.total).AsFloat(), c.ratio) << c.name;
  // Code that draws a ratio has to expect this negative value when the total is zero.
  EXPECT_EQ((F(10) / F(0)).AsFloat(), -1.0f);  // a zero total gives -1, no error
  EXPECT_EQ(static_cast<int>(static_cast<std::int64_t>(F(250))), 250);
}

// Every operation above is a constant expression: the statics need no run-time initialisation.
static_assert(F::EN2 * F(28) == F::FromRaw(1202590844));
// Checked while compiling. A constant expression may not contain undefined behaviour such as
// signed overflow, so a division that relied on it for these operands would not build.
static_assert((F::One / F(3))._raw == 0x55555555);
// Round must stay free of run-time library calls to remain usable here.
static_assert(F::Round(F(2.5)) == F(2));

}  // namespace
