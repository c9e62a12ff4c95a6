/*
 * Holds a pair of 32-bit integers that compares exactly and converts one way, to a float vector,
 * where magnitudes above 2^24 may be rounded.
 */
#pragma once
// Two-component integer vector (grid cells, pixel sizes).

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(std::int32_t ax, std::int32_t ay) : x(ax), y(ay) {}

  constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

}  // namespace engine
