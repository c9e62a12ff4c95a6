// Seconds to microseconds: rounded as llround rounds, for every kind of float.

#include "engine/tasks/DurationToMicros.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::int64_t Reference(float seconds) {
  const double micros = static_cast<double>(seconds) * 1e6;
  if (!(micros > 0.0)) return 0;
  if (micros >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::llround(micros));
}

TEST(DurationToMicrosTest, EdgesAndHalves) {
  EXPECT_EQ(engine::DurationToMicros(0.f), 0);
  EXPECT_EQ(engine::DurationToMicros(-1.f), 0);
  EXPECT_EQ(engine::DurationToMicros(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(engine::DurationToMicros(std::numeric_limits<float>::infinity()), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(engine::DurationToMicros(1e13f), std::numeric_limits<std::int64_t>::max()) << "past the range";
  EXPECT_EQ(engine::DurationToMicros(0.25f), 250000);
  EXPECT_EQ(engine::DurationToMicros(0.5f), 500000);
  // 1/128 s is 7812.5 µs exactly: halves round away from zero.
  EXPECT_EQ(engine::DurationToMicros(1.f / 128), 7813);
  EXPECT_EQ(engine::DurationToMicros(3.f / 128), 23438);
  // Just under and just over half a microsecond.
  EXPECT_EQ(engine::DurationToMicros(std::nextafter(5e-7f, 0.f)), Reference(std::nextafter(5e-7f, 0.f)));
  EXPECT_EQ(engine::DurationToMicros(std::nextafter(5e-7f, 1.f)), 1);
}

// Every 997th float bit pattern from the smallest positive to past the range: the same as llround.
TEST(DurationToMicrosTest, MatchesLlroundOverTheWholeRange) {
  const std::uint32_t last = std::bit_cast<std::uint32_t>(2e13f);
  int differ = 0;
  for (std::uint32_t bits = 1; bits < last && differ < 5; bits += 997) {
    const float seconds = std::bit_cast<float>(bits);
    if (engine::DurationToMicros(seconds) != Reference(seconds)) {
      ADD_FAILURE() << "differs at " << seconds << " s";
      ++differ;
    }
  }
}

// Doubles across (0, 1e15), the range of animation steps, with halves on the way.
TEST(DurationToMicrosTest, RoundingMatchesLlroundForPositiveDoubles) {
  const std::uint64_t last = std::bit_cast<std::uint64_t>(1e15);
  const std::uint64_t step = last / 2000003;
  int differ = 0;
  for (std::uint64_t bits = 1; bits < last && differ < 5; bits += step) {
    const double micros = std::bit_cast<double>(bits);
    for (const double x : {micros, std::floor(micros) + 0.5}) {
      if (!(x > 0.0)) continue;
      if (engine::RoundPositiveMicros(x) != std::llround(x)) {
        ADD_FAILURE() << "differs at " << x;
        ++differ;
      }
    }
  }
}

}  // namespace
