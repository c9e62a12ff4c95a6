/*
 * Checks random drawing in layers: first the raw 32-bit generator against fixed numbers, then the
 * Random facade, which draws from the Rng installed with Rng::SetCurrent, then Rng's own
 * instances. The fixture installs its member `global`, so a facade call and a direct call on
 * `global` move the same state. Many expectations are exact, so a change in seeding, rounding or
 * the number of draws per call fails here.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/random/Pcg32.h"
#include "engine/random/Rng.h"

namespace engine {
namespace {

// Installs its own global stream for the test and restores the default after.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Rng::SetCurrent(&global); }
  // `global` dies with the fixture, so the installed pointer must be cleared first or later draws
  // would go through a dangling one.
  void TearDown() override { Rng::SetCurrent(nullptr); }
  Rng global{1u};
};

TEST(Pcg32Test, MatchesTheReferenceSequence) {
  Pcg32 pcg(42u, 54u);
  const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (std::uint32_t e : expected) EXPECT_EQ(pcg.Next(), e);
}

TEST(Pcg32Test, BoundedDrawsStayBelowTheBound) {
  Pcg32 pcg(7u, 54u);
  // Bound 1 leaves 0 as the sole result; the two largest bounds do not fit a signed int, so signed
  // arithmetic on them would go wrong.
  for (std::uint32_t bound : {1u, 2u, 3u, 1000u, 0x80000001u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(pcg.NextBelow(bound), bound);
  }
  EXPECT_EQ(pcg.NextBelow(0u), 0u);
}

TEST_F(RandomTest, SameSeedSameSequence) {
  Random::InitState(12345);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
  const float firstValue = Random::Value();
  Random::InitState(12345);
  std::vector<int> second;
  for (int i = 0; i < 50; ++i) second.push_back(Random::Range(0, 1000));
  EXPECT_EQ(first, second);
  EXPECT_EQ(Random::Value(), firstValue);
  // The facade draws from the installed stream, the same as an instance of that seed.
  Rng same(12345u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(same.Range(0, 1000), first[static_cast<std::size_t>(i)]);
  Random::InitState(12346);
  std::vector<int> other;
  for (int i = 0; i < 50; ++i) other.push_back(Random::Range(0, 1000));
  EXPECT_NE(first, other);
  // Negative seeds are their 32 bits.
  Random::InitState(-1);
  const float a = Random::Value();
  // Reseeding `global` directly reaches the facade because it is the installed stream. The int -1
  // must match 0xFFFFFFFF, not a sign-extended 64-bit value.
  global.InitState(0xFFFFFFFFu);
  EXPECT_EQ(Random::Value(), a);
}

TEST_F(RandomTest, IntegerRangeIsHalfOpenAndUniform) {
  struct Case {
    int min, max;
  } cases[] = {{0, 3}, {-5, 5}, {10, 11}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
               {-2, 0}};
  // In the full int case max - min is 4294967295, which overflows int, so the width has to be
  // taken unsigned.
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
  }
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 3))];
  // The standard deviation of each count is about 82 (the root of 30000 * 1/3 * 2/3), so 400 is
  // nearly five of them.
  for (int n : counts) EXPECT_NEAR(n, 10000, 400);
}

TEST_F(RandomTest, EmptyIntegerRangeGivesMinWithoutADraw) {
  Rng copy = global;
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(9, 2), 9);
  EXPECT_EQ(global, copy);  // the stream did not move
}

TEST_F(RandomTest, FloatDrawsAreGridStepsWithBothEndsReachable) {
  Rng rng(2024u);
  for (int i = 0; i < 10000; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // 16777216 is 2^24; scaling by a power of two is exact, so a draw of the form k / 2^24 gives a
    // whole number.
    const float scaled = v * 16777216.0f;
    ASSERT_EQ(scaled, std::floor(scaled));
  }
  // Streams known to reach the ends early: seed 4056 draws 0 at index 27, seed 16417 draws 1 at
  // index 92. Range(float) at those same draws gives exactly its ends.
  auto valueAt = [](std::uint64_t seed, int index) {
    Rng r(seed);
    // The index counts from zero: 27 draws are thrown away and the 28th is returned.
    for (int i = 0; i < index; ++i) r.Value();
    return r.Value();
  };
  auto rangeAt = [](std::uint64_t seed, int index, float min, float max) {
    Rng r(seed);
    for (int i = 0; i < index; ++i) r.Value();
    return r.Range(min, max);
  };
  EXPECT_EQ(valueAt(4056u, 27), 0.0f);
  EXPECT_EQ(valueAt(16417u, 92), 1.0f);
  EXPECT_EQ(rangeAt(4056u, 27, -3.5f, 7.25f), -3.5f);
  EXPECT_EQ(rangeAt(16417u, 92, -3.5f, 7.25f), 7.25f);
  // In float arithmetic min + (max - min) * 1 may round away from max for ends such as 0.1 and
  // 0.3, yet the end must come back exactly.
  EXPECT_EQ(rangeAt(16417u, 92, 0.1f, 0.3f), 0.3f);
}

TEST_F(RandomTest, FloatRangeStaysBetweenItsEnds) {
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    // Float ends may come in either order, unlike the integer form, which answers min when max is
    // lower.
    const float reversed = Random::Range(3.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, FromGlobalIsSeededByTheGlobalStream) {
  global.InitState(7u);
  Rng a = Rng::FromGlobal();
  Rng b = Rng::FromGlobal();
  EXPECT_NE(a, b);
  const std::uint32_t a1 = a.NextUInt();
  global.InitState(7u);
  Rng again = Rng::FromGlobal();
  EXPECT_EQ(again.NextUInt(), a1);
  // Making one moved the global stream by two draws.
  Rng reference(7u);
  reference.NextUInt();
  reference.NextUInt();
  EXPECT_EQ(global, reference);
}

TEST(RandomDefaultTest, WithoutAnInstalledStreamTheProcessDefaultIsUsed) {
  Rng::SetCurrent(nullptr);
  Rng& fallback = Rng::InUse();
  Rng mine(99u);
  Rng::SetCurrent(&mine);
  EXPECT_EQ(&Rng::InUse(), &mine);
  Rng::SetCurrent(nullptr);
  EXPECT_EQ(Rng::Current(), nullptr);
  EXPECT_EQ(&Rng::InUse(), &fallback);
  // The default is seeded 1: reseeding it with 1 does not change a fresh copy's first draws.
  Rng fresh(1u);
  // With nothing installed this reseeds the process default itself, and that state outlives the
  // test.
  Random::InitState(1);
  EXPECT_EQ(Random::Value(), fresh.Value());
}

}  // namespace
}  // namespace engine
