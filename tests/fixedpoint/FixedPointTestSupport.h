/*
 * Gives the fixed-point tests raw-value construction, sampled inputs and readable FixedPoint64
 * output in failed assertions. PrintTo sits in the value's own namespace because GoogleTest finds
 * it there by argument-dependent lookup. SampleRaws starts with a fixed list of edge values and
 * fills up from a seeded generator, so the same count and seed give the same list on every run.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "fixedpoint/FixedPoint64.h"

namespace Drayfen::Math::FixedPoint {

// Readable failure messages: raw value in hex and decimal, and the approximate value.
inline void PrintTo(const FixedPoint64& value, std::ostream* os) {
  *os << "raw " << value._raw << " (0x" << std::hex << static_cast<std::uint64_t>(value._raw)
      << std::dec << ", ~" << value.AsDouble() << ")";
}

}  // namespace Drayfen::Math::FixedPoint

namespace fixedpoint_test {

using Drayfen::Math::FixedPoint::FixedPoint64;

// __extension__ keeps GCC and Clang from warning about the non-standard 128-bit types under
// -pedantic.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

inline FixedPoint64 Raw(std::int64_t raw) { return FixedPoint64::FromRaw(raw); }

// Raw values spread over every magnitude, with the limits and sentinels mixed in.
inline std::vector<std::int64_t> SampleRaws(std::size_t count, std::uint64_t seed) {
  static const std::int64_t edges[] = {0,
                                       1,
                                       -1,
                                       FixedPoint64::ONE,
                                       -FixedPoint64::ONE,
                                       FixedPoint64::HALF,
                                       -FixedPoint64::HALF,
                                       FixedPoint64::MAX_VALUE,
                                       FixedPoint64::MIN_VALUE,
                                       FixedPoint64::MAX_VALUE - 1,
                                       FixedPoint64::MIN_VALUE + 1,
                                       FixedPoint64::MIN_VALUE + 2,
                                       FixedPoint64::PI,
                                       -FixedPoint64::PI_OVER_2};
  std::mt19937_64 rng(seed);
  // The edges go in whole, so a count below 14 still returns all 14.
  std::vector<std::int64_t> out(std::begin(edges), std::end(edges));
  while (out.size() < count) {
    const std::uint64_t bits = rng();
    const int shift = static_cast<int>(rng() % 64);
    // The shift keeps the sign: 0 leaves a full-width value, 60 leaves -8 to 7, and 63 leaves 0 or
    // -1.
    const auto v = static_cast<std::int64_t>(bits) >> shift;
    out.push_back(v);
  }
  return out;
}

}  // namespace fixedpoint_test
