#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Seconds given as a float become integer microseconds once, when given: llround(s × 1e6).
// Negative and NaN give 0; values past the range saturate (a wait that never ends).
// llround(micros) for 0 < micros < 9.2e18 (halves away from zero), inline: the truncation and
// the fraction left are exact for every such double.
inline std::int64_t RoundPositiveMicros(double micros) {
  const auto whole = static_cast<std::int64_t>(micros);
  return micros - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

inline std::int64_t DurationToMicros(float seconds) {
  const double micros = static_cast<double>(seconds) * 1e6;
  if (!(micros > 0.0)) return 0;
  if (micros >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return RoundPositiveMicros(micros);
}

// a + b for non-negative b, stopping at the largest value instead of wrapping.
inline std::int64_t SaturatingAddMicros(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  return a + b;
}

}  // namespace engine
