#pragma once
// Sums of table and save numbers held to the int range instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

inline int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int ClampedSum(int a, int b) {
  return ClampToInt(std::int64_t{a} + b);
}
