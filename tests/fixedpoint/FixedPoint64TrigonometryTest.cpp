/*
 * Checks the lookup tables, square root, trigonometry and table generators of a fixed-point number
 * with 32 fractional bits, where raw 2^32 stands for 1. Exact raw results are pinned in case
 * tables, and sweeps then compare results with the floating-point library within stated bounds or,
 * for roots, with 128-bit integer arithmetic. The table checks come first because a changed entry
 * would also shift the pinned sine, tangent and arc cosine results further down. The generator
 * tests at the end work on files in a temporary folder, which they make the working directory of
 * the whole process while they run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixedpoint/ArgumentOutOfRangeError.h"
#include "fixedpoint/FixedPoint64.h"
#include "tests/fixedpoint/FixedPointTestSupport.h"

namespace {

using Drayfen::Math::FixedPoint::ArgumentOutOfRangeError;
using Drayfen::Math::FixedPoint::FixedPoint64;
using fixedpoint_test::Raw;
using fixedpoint_test::SampleRaws;
using fixedpoint_test::UInt128;
using F = FixedPoint64;

// Index of the last table entry, 205886. It is also the number of steps between the first and last
// entries, so the divisor 205886 used below belongs to the same table size.
constexpr int kLast = F::LUT_SIZE - 1;

// Folds a table into one 64-bit number, byte by byte, with the low byte of each entry first.
// Taking bytes by shifting instead of reading memory keeps the result the same on hosts of either
// byte order. The start value and multiplier are baked into the checksums below, so changing
// either one means recomputing those.
std::uint64_t Fnv1a(const F::Lut& lut) {
  std::uint64_t h = 1469598103934665603u;
  for (const std::int64_t v : lut) {
    const auto u = static_cast<std::uint64_t>(v);
    for (int b = 0; b < 8; ++b) {
      h ^= (u >> (8 * b)) & 0xFF;
      // The unsigned product wraps modulo 2^64, which the language defines; a signed type here
      // would overflow.
      h *= 1099511628211u;
    }
  }
  return h;
}

// ---- the tables ---------------------------------------------------------------------------------

struct LutEntry {
  // Selects the table through TableNamed, and is printed when the entry differs.
  const char* table;
  int index;
  // Expected entry in units of 2^-32: 0x100000000 is 1, and 0x8000 is 2^-17.
  std::int64_t raw;
};

// Any name other than "Sin" or "Tan" selects the arc cosine table, so a misspelt name in a new
// case is compared with the wrong table instead of being reported.
const F::Lut& TableNamed(const std::string& name) {
  if (name == "Sin") return F::SinLut();
  if (name == "Tan") return F::TanLut();
  return F::AcosLut();
}

TEST(FixedPoint64Tables, KnownEntries) {
  // Index 102943 is exactly half of 205886, which gives easy cross-checks: the angle is pi/4, so
  // the tangent is 1 (0x100000000), and the arc cosine entry is that of 0.5. The last tangent has
  // no finite value and is stored as the largest 64-bit integer.
  const LutEntry entries[] = {
      {"Sin", 0, 0},
      {"Sin", 1, 0x8000},
      {"Sin", 2, 0x10000},
      {"Sin", 102943, 0xB504F333},
      {"Sin", 205885, 0xFFFFFFFF},
      {"Sin", 205886, 0x100000000},
      {"Tan", 0, 0},
      {"Tan", 1, 0x8000},
      {"Tan", 2, 0x10000},
      {"Tan", 102943, 0x100000000},
      {"Tan", 205885, 0x1FFFF19342BB8},
      {"Tan", 205886, 0x7FFFFFFFFFFFFFFF},
      {"Acos", 0, 0x1921FB544},
      {"Acos", 1, 0x1921F63C7},
      {"Acos", 2, 0x1921F124A},
      {"Acos", 102943, 0x10C152382},
      {"Acos", 205885, 0xCBA596},
      {"Acos", 205886, 0},
      // The angle is i × (pi/2), then / 205886: forming (pi/2) / 205886 first moves these by one.
      {"Tan", 191358, 38590226225},
      {"Tan", 204512, 409698297216},
      // The ratio is rounded to single precision first: in double it would give 0x110496E8A.
      {"Acos", 100001, 0x110496EAE},
      // The exact value lies within a few units of the last place of an integer: these follow the
      // correctly rounded double.
      {"Sin", 187000, 0xFD58DA15},
      {"Tan", 179067, 0x4D1A047F5},
      {"Tan", 204972, 0x8F66C8E9A5},
      {"Tan", 205389, 0x107B928E495},
  };
  for (const LutEntry& e : entries)
    EXPECT_EQ(TableNamed(e.table)[static_cast<std::size_t>(e.index)], e.raw)
        << e.table << "Lut[" << e.index << "]";
}

TEST(FixedPoint64Tables, Checksums) {
  EXPECT_EQ(F::SinLut().size(), 205887u);
  // The checksum covers the entries outside the short list above, but it only says that something
  // differs. The rule check below names the table and index.
  EXPECT_EQ(Fnv1a(F::SinLut()), 0x50A86E0F2F49BADBu);
  EXPECT_EQ(Fnv1a(F::TanLut()), 0x53D8DA8D4E707AA9u);
  EXPECT_EQ(Fnv1a(F::AcosLut()), 0x2BF75C048E8EC4EFu);
}

// Every entry against its rule evaluated in wider precision: wherever the exact value is not within
// a few double rounding steps of an integer, the entry is that value truncated.
TEST(FixedPoint64Tables, EveryEntryFollowsItsRule) {
  // The comparison needs a reference more precise than the double arithmetic it judges. Where long
  // double has the same 53 bits, a mismatch could not be blamed on either side, so the test is
  // skipped.
  if constexpr (std::numeric_limits<long double>::digits <= 53) {
    GTEST_SKIP() << "long double is no wider than double here";
  } else {
    const double halfPi = std::numbers::pi / 2;
    int checked = 0;
    const auto check = [&](const char* table, int i, long double exactScaled, std::int64_t entry) {
      // Eight units in the last place of a double of this size. For a sine just under 1 the scaled
      // value lies just below 2^32, so one unit is 2^-21 and the margin is 2^-18.
      const long double margin = 8 * std::ldexp(1.0L, std::ilogb(static_cast<double>(exactScaled)) - 52);
      const long double floorValue = std::floor(exactScaled);
      // This close to an integer, a tiny rounding difference decides which way truncation goes, so
      // the exact value cannot settle the entry. Such entries are left out and not counted.
      if (exactScaled - floorValue < margin || floorValue + 1 - exactScaled < margin) return;
      ++checked;
      EXPECT_EQ(entry, static_cast<std::int64_t>(floorValue)) << table << "Lut[" << i << "]";
    };
    // Both end entries are left out: the sine and tangent at 0 and the arc cosine at the end are
    // zero, for which ilogb has no usable exponent, and the last tangent is a capped value.
    for (int i = 1; i < kLast; ++i) {
      // The angle stays in double and keeps this order of operations, because its rounding is part
      // of the rule. Only the function applied to it is evaluated in wider precision.
      const double angle = static_cast<double>(i) * halfPi / 205886.0;
      const auto k = static_cast<std::size_t>(i);
      check("Sin", i, std::sin(static_cast<long double>(angle)) * 4294967296.0L, F::SinLut()[k]);
      check("Tan", i, std::tan(static_cast<long double>(angle)) * 4294967296.0L, F::TanLut()[k]);
      // Both operands and the quotient are single precision on purpose; widening happens only
      // after the ratio has been rounded.
      const float r = static_cast<float>(i) / static_cast<float>(205886);
      check("Acos", i, std::acos(static_cast<long double>(r)) * 4294967296.0L, F::AcosLut()[k]);
    }
    // Guards against a margin that quietly skips too much. There are 3 × 205885 = 617655
    // candidates, so more than 617615 must be compared, leaving room for at most 39 skipped.
    EXPECT_GT(checked, 3 * (kLast - 1) - 40);  // only a few dozen sit that close to an integer
  }
}

TEST(FixedPoint64Tables, FirstUseFromManyThreadsBuildsOneTable) {
  constexpr int kThreads = 8;
  // Sized before the threads start, so the elements never move. Every thread writes only its own
  // slot, which is why no lock is needed.
  std::vector<const F::Lut*> seen(kThreads);
  std::vector<std::int64_t> sines(kThreads);
  // Holds the threads back until they have all been created, so that their calls overlap instead
  // of running one after another.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value because the loop variable changes while the threads run; the
    // rest is shared by reference and outlives the joins.
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      sines[static_cast<std::size_t>(t)] = F::Sin(F::One)._raw;
      seen[static_cast<std::size_t>(t)] = &F::SinLut();
    });
  }
  go.store(true);
  // The joins must come before the vectors are read: they end the writes and make them visible to
  // this thread.
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(seen[static_cast<std::size_t>(t)], &F::SinLut());
    EXPECT_EQ(sines[static_cast<std::size_t>(t)], 3614088617);
  }
  EXPECT_EQ(Fnv1a(F::SinLut()), 0x50A86E0F2F49BADBu);
}

// ---- square root --------------------------------------------------------------------------------

TEST(FixedPoint64Sqrt, KnownRoots) {
  struct Case {
    const char* name;
    F x;
    std::int64_t root;
  };
  // With raw = x × 2^32, the root in raw units is sqrt(raw × 2^32). For raw 1 that is sqrt(2^32) =
  // 65536, and for 2^30 it is sqrt(2^94) = 2^47.
  const Case cases[] = {
      {"0", F::Zero, 0},
      {"4", F(4), 2 * F::ONE},
      {"0.25", F(0.25), F::HALF},
      {"2", F(2), 6074001000},
      {"raw 1", Raw(1), 65536},
      {"raw 2", Raw(2), 92682},  // 92681.9
      {"raw MAX", Raw(F::MAX_VALUE), 199032864766430},
      {"1", F::One, F::ONE},
      {"2^30", F(1 << 30), std::int64_t{1} << 47},
  };
  for (const Case& c : cases) EXPECT_EQ(F::Sqrt(c.x)._raw, c.root) << c.name;
}

// The root of raw × 2^32 rounded to the nearest integer (a square root is never halfway), by the
// fast path and by the digit-by-digit method alike.
TEST(FixedPoint64Sqrt, MatchesTheExactRoundedRoot) {
  std::vector<std::int64_t> raws = SampleRaws(20000, 21);
  for (std::int64_t k = 1; k < 2000; ++k) {
    raws.push_back(k * k);  // exact squares of the raw step
    raws.push_back(k * k + k);  // roots at x.5 - epsilon and their neighbours
    raws.push_back(k * k + k + 1);
  }
  for (const std::int64_t raw : raws) {
    if (raw < 0) continue;
    // The shifted value needs up to 95 bits, hence the 128-bit type.
    const UInt128 n = static_cast<UInt128>(static_cast<std::uint64_t>(raw)) << 32;
    // The floating-point root is only a starting guess. The two loops that follow step it down and
    // then up until r × r <= n < (r + 1) × (r + 1), so its rounding cannot affect the expected
    // value.
    auto r = static_cast<UInt128>(std::sqrt(static_cast<long double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    // Since (r + 1/2)^2 is r × r + r + 1/4, an integer n reaches it exactly when n - r × r exceeds
    // r. For raw 2, n is 8589934592 and r is 92681; the remainder 166831 is greater than r, so the
    // root becomes 92682.
    if (n - r * r > r) ++r;  // n >= (r + 1/2)^2
    ASSERT_EQ(F::Sqrt(Raw(raw))._raw, static_cast<std::int64_t>(r)) << raw;
    ASSERT_EQ(Drayfen::Math::FixedPoint::detail::SqrtDigitByDigit(raw), static_cast<std::int64_t>(r)) << raw;
  }
}

TEST(FixedPoint64Sqrt, NegativeArgumentIsRejected) {
  // Raw -1 is the negative value closest to zero, so it pins the edge of the accepted range; the
  // minimum pins the other end.
  for (const F x : {F(-1), Raw(-1), Raw(F::MIN_VALUE)}) {
    try {
      F::Sqrt(x);
      // Records the failure without leaving the loop, so the remaining inputs are still tried. An
      // exception of another type is not caught here and fails the test.
      ADD_FAILURE() << "no error for raw " << x._raw;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), "x");
      EXPECT_STREQ(e.what(), "Negative value passed to Sqrt");
    }
  }
}

// ---- sine and cosine ----------------------------------------------------------------------------

TEST(FixedPoint64Trigonometry, AngleReductionMirrorsIntoTheFirstQuadrant) {
  struct Case {
    const char* name;
    std::int64_t angle, reduced;
    bool flipHorizontal, flipVertical;
  };
  // For -pi/2, adding PI_TIMES_2 gives 3 PI_OVER_2 + 1. Taking off PI sets the vertical flip and
  // leaves PI_OVER_2 + 1; taking off PI_OVER_2 sets the horizontal flip and leaves 1. The reduced
  // angle is the plain remainder, and the mirroring is only reported through the flags.
  const Case cases[] = {
      {"0", 0, 0, false, false},
      {"pi/2 - 1", F::PI_OVER_2 - 1, F::PI_OVER_2 - 1, false, false},
      {"pi/2", F::PI_OVER_2, 0, true, false},
      {"pi - 1", F::PI - 1, F::PI_OVER_2 - 1, true, false},
      {"pi", F::PI, 0, false, true},
      {"3pi/2", F::PI + F::PI_OVER_2, 0, true, true},
      {"2pi + 1 wraps to 0", F::PI_TIMES_2, 0, false, false},
      {"2 PI, one short of PI_TIMES_2", 2 * F::PI, 0, false, true},
      // A negative angle gains PI_TIMES_2 = 2 PI + 1, so raw -1 becomes 2 PI.
      {"-1", -1, 0, false, true},
      {"-pi/2", -F::PI_OVER_2, 1, true, true},
      {"-PI_TIMES_2 reduces to raw 1", -F::PI_TIMES_2, 1, false, true},
      {"MIN", F::MIN_VALUE, (F::MIN_VALUE % F::PI_TIMES_2 + F::PI_TIMES_2) % F::PI % F::PI_OVER_2,
       ((F::MIN_VALUE % F::PI_TIMES_2 + F::PI_TIMES_2) % F::PI) >= F::PI_OVER_2,
       (F::MIN_VALUE % F::PI_TIMES_2 + F::PI_TIMES_2) >= F::PI},
  };
  for (const Case& c : cases) {
    // The flags start as the opposite of what is expected, so a flag that the call leaves
    // unwritten fails the check.
    bool flipH = !c.flipHorizontal;
    bool flipV = !c.flipVertical;
    EXPECT_EQ(F::ClampSinValue(c.angle, flipH, flipV), c.reduced) << c.name;
    EXPECT_EQ(flipH, c.flipHorizontal) << c.name;
    EXPECT_EQ(flipV, c.flipVertical) << c.name;
  }
}

TEST(FixedPoint64Trigonometry, SineAndCosineAtKnownAngles) {
  struct Case {
    const char* name;
    F value, expected;
  };
  // These are exact raw results, not tolerances. The quarter-turn angles must hit 0, 1 or -1
  // exactly, and both signs of an angle are listed because a negative one takes a different path
  // through the reduction.
  const Case cases[] = {
      {"Sin(0)", F::Sin(F::Zero), F::Zero},
      {"Sin(PiOver2)", F::Sin(F::PiOver2), F::One},
      {"Sin(Pi)", F::Sin(F::Pi), F::Zero},
      {"Sin(-PiOver2)", F::Sin(-F::PiOver2), -F::One},
      {"Sin(3 PiOver2)", F::Sin(F::Pi + F::PiOver2), -F::One},
      {"Sin(One)", F::Sin(F::One), Raw(3614088617)},
      {"Sin(-One)", F::Sin(-F::One), Raw(-3614088617)},
      {"FastSin(One)", F::FastSin(F::One), Raw(3614106321)},
      // The truncated index is not symmetric: the mirrored one lands an entry lower.
      {"FastSin(-One)", F::FastSin(-F::One), Raw(-3614088617)},
      {"Sin(PiTimes2)", F::Sin(F::PiTimes2), F::Zero},
      {"Sin(-PiTimes2)", F::Sin(-F::PiTimes2), F::Zero},
      {"Sin(Pi + One)", F::Sin(F::Pi + F::One), Raw(-3614088617)},
      {"Sin(Pi - One)", F::Sin(F::Pi - F::One), Raw(3614088617)},
      {"Cos(0)", F::Cos(F::Zero), F::One},
      {"Cos(Pi)", F::Cos(F::Pi), -F::One},
      {"Cos(PiOver2)", F::Cos(F::PiOver2), F::Zero},
      {"Cos(One)", F::Cos(F::One), Raw(2320583448)},
      {"Cos(-One)", F::Cos(-F::One), Raw(2320583448)},
      {"FastCos(0)", F::FastCos(F::Zero), F::One},
      {"FastCos(Pi)", F::FastCos(F::Pi), -F::One},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// Around each multiple of pi/2 the sign and size of the result follow the mirror flags.
TEST(FixedPoint64Trigonometry, SineIsCloseToTheTrueSineAroundEveryQuadrantBoundary) {
  for (int k = -8; k <= 8; ++k) {
    const std::int64_t boundary = k * F::PI_OVER_2;
    // Offsets of one raw step fall just on either side of the boundary, where a flag changes. The
    // 1/8 rad offsets reach well inside the neighbouring quadrants.
    for (const std::int64_t offset : std::initializer_list<std::int64_t>{-F::ONE / 8, -1000, -1, 0, 1, 1000, F::ONE / 8}) {
      const F x = Raw(boundary + offset);
      // The expected sine is taken from the fixed-point angle itself, so rounding in the boundary
      // constant does not count as an error.
      const double expected = std::sin(x.AsDouble());
      // Neighbouring table entries are (pi/2) / 205886, about 7.6e-6 rad, apart, and a sine
      // changes by no more than its angle. The bound therefore allows for a bit over two entries.
      EXPECT_NEAR(F::Sin(x).AsDouble(), expected, 2e-5) << "k " << k << " offset " << offset;
      EXPECT_NEAR(F::FastSin(x).AsDouble(), expected, 2e-5) << "k " << k << " offset " << offset;
      EXPECT_NEAR(F::Cos(x).AsDouble(), std::cos(x.AsDouble()), 2e-5) << "k " << k << " offset " << offset;
    }
  }
  // Angles of up to 4096 rad in either direction.
  for (const std::int64_t raw : SampleRaws(3000, 31)) {
    // Raw 2^44 is 2^12 = 4096 rad, about 652 full turns.
    if (raw < -(std::int64_t{1} << 44) || raw > (std::int64_t{1} << 44)) continue;
    EXPECT_NEAR(F::Sin(Raw(raw)).AsDouble(), std::sin(Raw(raw).AsDouble()), 1e-4) << raw;
  }
}

// ---- tangent ------------------------------------------------------------------------------------

TEST(FixedPoint64Trigonometry, TangentInterpolatesBetweenEntries) {
  struct Case {
    const char* name;
    F value, expected;
  };
  // At PiOver2 the expected value is slightly below the last table entry, and the negative angle
  // gives its exact negation.
  const Case cases[] = {
      {"Tan(0)", F::Tan(F::Zero), F::Zero},
      {"Tan(One)", F::Tan(F::One), Raw(6689015243)},
      {"Tan(-One)", F::Tan(-F::One), Raw(-6689015243)},
      {"Tan(PiOver2)", F::Tan(F::PiOver2), Raw(0x7FFFFFFF8001FFFE)},
      {"Tan(-PiOver2)", F::Tan(-F::PiOver2), -Raw(0x7FFFFFFF8001FFFE)},
      {"Tan(Pi)", F::Tan(F::Pi), F::Zero},
      {"Tan(Pi + One)", F::Tan(F::Pi + F::One), Raw(6689015243)},
      {"Tan(Pi - One)", F::Tan(F::Pi - F::One), Raw(-6689015243)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  for (int i = -150; i <= 150; ++i) {
    const F x = F(i) / F(100);  // within ±1.5 rad
    const double t = std::tan(x.AsDouble());
    // The slope of the tangent is 1 + t × t, so a fixed error in the angle grows by that factor.
    // The bound is 1e-6 near zero and about 2e-4 at 1.5 rad, where t is about 14.1.
    EXPECT_NEAR(F::Tan(x).AsDouble(), t, 1e-6 * (1 + t * t)) << x.AsDouble();
  }
}

// ---- arc functions ------------------------------------------------------------------------------

TEST(FixedPoint64Trigonometry, ArcCosineAndArcSine) {
  struct Case {
    const char* name;
    F value, expected;
  };
  // For 0.999999 the table position is 0.999999 × 205887, about 205886.8, which is already past
  // the last index, so the result is 0 before the argument reaches 1. The 10430.4 limit is 2^31 /
  // 205887. The arc sine rows equal PiOver2 minus the arc cosine, which is why Asin(-One) is
  // written as PiOver2 - Pi.
  const Case cases[] = {
      {"Acos(0)", F::Acos(F::Zero), F::PiOver2},
      {"Acos(One)", F::Acos(F::One), F::Zero},
      {"Acos(-One)", F::Acos(-F::One), F::Pi},
      {"Acos(Half)", F::Acos(F::Half), Raw(4497643318)},
      {"Acos(-Half)", F::Acos(-F::Half), F::Pi - Raw(4497643318)},
      {"Acos(0.999999)", F::Acos(Raw(4294963001)), F::Zero},
      {"Acos(2)", F::Acos(F(2)), F::Zero},
      {"Acos(-2)", F::Acos(F(-2)), F::Pi},
      {"Acos(10430)", F::Acos(F(10430)), F::Zero},
      // Beyond |value| of about 10430.4 the product leaves 64 bits: still the capped result.
      {"Acos(10431)", F::Acos(F(10431)), F::Zero},
      {"Acos(-20000)", F::Acos(F(-20000)), F::Pi},
      {"Acos(MAX)", F::Acos(Raw(F::MAX_VALUE)), F::Zero},
      {"Acos(MIN)", F::Acos(Raw(F::MIN_VALUE)), F::Pi},
      {"Asin(0)", F::Asin(F::Zero), F::Zero},
      {"Asin(One)", F::Asin(F::One), F::PiOver2},
      {"Asin(-One)", F::Asin(-F::One), F::PiOver2 - F::Pi},
      {"Asin(Half)", F::Asin(F::Half), F::PiOver2 - Raw(4497643318)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  // The table position is value × 205887 where the table steps 1/205886: the result is acos of a
  // value larger by 1/205886 of itself, off by that much times the slope.
  for (int i = -1000; i <= 1000; i += 7) {
    const F x = F(i) / F(1000);
    const double v = std::fabs(x.AsDouble());
    // The slope of the arc cosine is 1 / sqrt(1 - v × v). At v = 0.5 the second term is about
    // 5.6e-6, for a bound near 1.6e-5; towards |v| = 1 the slope, and the bound with it, grows
    // steeply.
    const double bound = 1e-5 + 2 * v / (205886 * std::sqrt(1 - v * v));
    EXPECT_NEAR(F::Acos(x).AsDouble(), std::acos(x.AsDouble()), bound) << x.AsDouble();
    EXPECT_NEAR(F::Asin(x).AsDouble(), std::asin(x.AsDouble()), bound) << x.AsDouble();
  }
}

TEST(FixedPoint64Trigonometry, TwoArgumentArcTangent) {
  struct Case {
    const char* name;
    F value, expected;
  };
  // The raw values are those of an approximation, not true angles. Atan2(1, 1) is about 0.78955,
  // which is pi/2 - 1 / 1.28 and some 0.004 above pi/4. Atan2(1, -1) is Pi minus that same result:
  // 13493037704 - 3391075653 = 10101962051.
  const Case cases[] = {
      {"Atan2(0, -1)", F::Atan2(F::Zero, -F::One), F::Pi},
      {"Atan2(1, 0)", F::Atan2(F::One, F::Zero), F::PiOver2},
      {"Atan2(-1, 0)", F::Atan2(-F::One, F::Zero), -F::PiOver2},
      {"Atan2(0, 0)", F::Atan2(F::Zero, F::Zero), F::Zero},
      {"Atan2(0, 1)", F::Atan2(F::Zero, F::One), F::Zero},
      {"Atan2(1, 1)", F::Atan2(F::One, F::One), Raw(3391075653)},
      {"Atan2(1, -1)", F::Atan2(F::One, -F::One), Raw(10101962051)},
      {"Atan2(-1, -1)", F::Atan2(-F::One, -F::One), Raw(-10101962051)},
      {"Atan2(2, 1)", F::Atan2(F(2), F::One), Raw(4739524789)},
      {"Atan(1)", F::Atan(F::One), Raw(3391075653)},
      // |y / x| of 46341 and more: z × z would wrap, the result is the right angle.
      {"Atan2(1, 2^-16)", F::Atan2(F::One, Raw(65536)), F::PiOver2},
      {"Atan2(-1, 2^-16)", F::Atan2(-F::One, Raw(65536)), -F::PiOver2},
      {"Atan2(1, -2^-16)", F::Atan2(F::One, Raw(-65536)), F::PiOver2},
      {"Atan2(-1, -2^-16)", F::Atan2(-F::One, Raw(-65536)), -F::PiOver2},
      {"Atan2(1, raw 1) saturated quotient", F::Atan2(F::One, Raw(1)), F::PiOver2},
      {"Atan(MaxValue)", F::Atan(F::MaxValue), F::PiOver2},
      {"Atan(MinValue)", F::Atan(F::MinValue), -F::PiOver2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(FixedPoint64Trigonometry, ArcTangentStaysWithinItsApproximationErrorAndRange) {
  const std::int64_t limit = 199032864753454;  // largest |z| with z × z + 0.28 <= MaxValue
  // At the limit the formula still applies; one raw step beyond, the right angle.
  const F atLimit = F::Atan(Raw(limit));
  // The limit is about 46341, whose reciprocal is roughly 92700 raw steps. The result should lie
  // that far below the right angle, so a window of 200000 admits it while the strict upper check
  // rules out the capped value.
  EXPECT_GT(atLimit, F::PiOver2 - Raw(200000));
  EXPECT_LT(atLimit, F::PiOver2);
  EXPECT_EQ(F::Atan(Raw(limit + 1)), F::PiOver2);
  // Proves that the limit constant is the exact edge. 1202590844 is 0.28 in raw units, and the
  // shift by 32 puts the bound on the scale of a product of two raw values. The squares need 128
  // bits.
  const UInt128 square = static_cast<UInt128>(limit) * static_cast<UInt128>(limit);
  const UInt128 bound = static_cast<UInt128>(F::MaxValue._raw - 1202590844) << 32;
  EXPECT_TRUE(square <= bound && static_cast<UInt128>(limit + 1) * static_cast<UInt128>(limit + 1) > bound);

  // The quotients run from tiny to far beyond what the type can hold: 2e9 / 1e-4 is 2e13, while
  // the largest value is just under 2^31. With both signs of y and x, every quadrant is covered.
  const double magnitudes[] = {1e-4, 0.01, 0.3, 1.0, 2.0, 100.0, 30000.0, 50000.0, 1e6, 2e9};
  for (const double my : magnitudes) {
    for (const double mx : magnitudes) {
      for (const int sy : {-1, 1}) {
        for (const int sx : {-1, 1}) {
          const F y = F(sy * my);
          const F x = F(sx * mx);
          const F a = F::Atan2(y, x);
          // The reference uses the inputs after conversion to fixed point, so the rounding of
          // 1e-4, for instance, is not charged to the arc tangent.
          EXPECT_NEAR(a.AsDouble(), std::atan2(y.AsDouble(), x.AsDouble()), 0.0051)
              << "y " << y.AsDouble() << " x " << x.AsDouble();
          EXPECT_TRUE(a >= -F::Pi && a <= F::Pi) << "y " << y.AsDouble() << " x " << x.AsDouble();
        }
      }
    }
  }
}

// ---- table generators ---------------------------------------------------------------------------

class LutGeneratorTest : public ::testing::Test {
 protected:
  // The generators take no path and write fixed file names into the working directory, so the test
  // moves there. The process id in the folder name keeps test processes running at the same time
  // apart.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("fixedpoint_lut_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  // The working directory is restored first, so that the process does not stand in a folder being
  // deleted. Removal also matters for the next test in this process, which reuses the same folder
  // name and needs "SinLut.h" to be free.
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  // A file that cannot be opened gives an empty list, which the row count check then reports.
  static std::vector<std::string> Lines(const char* file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

TEST_F(LutGeneratorTest, WritesEightUpperCaseHexEntriesPerLine) {
  F::GenerateSinLut();
  F::GenerateTanLut();
  F::GenerateAcosLut();
  struct Case {
    const char* file;
    const char* firstRow;
    const char* lastRowEnd;
  };
  const Case cases[] = {
      {"SinLut.h", "            0x0L, 0x8000L, 0x10000L, ", " 0xFFFFFFFFL, 0x100000000L, "},
      {"TanLut.h", "            0x0L, 0x8000L, 0x10000L, ",
       " 0x1FFFF19342BB8L, 0x7FFFFFFFFFFFFFFFL, "},
      {"AcosLut.h", "            0x1921FB544L, 0x1921F63C7L, 0x1921F124AL, ", " 0xCBA596L, 0x0L, "},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Lines(c.file);
    std::vector<std::string> rows;
    for (const std::string& line : lines)
      if (line.rfind("            0x", 0) == 0) rows.push_back(line);
    // Rounds up: 25735 full rows hold 205880 entries and one more row holds the other 7, which
    // makes 25736. This has to be an ASSERT, since front() and back() below need at least one row.
    ASSERT_EQ(rows.size(), (205887u + 7) / 8) << c.file;
    EXPECT_EQ(rows.front().rfind(c.firstRow, 0), 0u) << c.file << ": " << rows.front();
    EXPECT_TRUE(rows.back().ends_with(c.lastRowEnd)) << c.file << ": " << rows.back();
    std::size_t entries = 0;
    // Stops before the last row, which is shorter. Entries are separated by spaces, so each
    // extracted word is one entry with its comma.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
      std::istringstream row(rows[r]);
      std::string entry;
      std::size_t count = 0;
      while (row >> entry) ++count;
      EXPECT_EQ(count, 8u) << c.file << " row " << r;
      entries += count;
    }
    EXPECT_EQ(entries + 7, 205887u) << c.file;  // the last row holds the final 7 entries
  }
}

TEST_F(LutGeneratorTest, AFailedWritePassesTheErrorOn) {
  // A directory with that name makes opening the file for writing fail without relying on
  // permissions, which a privileged user would bypass.
  std::filesystem::create_directory("SinLut.h");  // a folder in the file's place
  EXPECT_THROW(F::GenerateSinLut(), std::ios_base::failure);
}

}  // namespace
