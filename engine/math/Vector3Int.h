/*
 * Holds three 32-bit integers that compare exactly, with no arithmetic of its own; math is done
 * after converting to floats, which may round magnitudes above 2^24.
 */
#pragma once
// Three-component integer vector.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(std::int32_t ax, std::int32_t ay, std::int32_t az) : x(ax), y(ay), z(az) {}

  constexpr Vector3 ToVector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

}  // namespace engine
