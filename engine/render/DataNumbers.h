#pragma once
// Reading the number lists of render data entries.

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/json/Json.h"

namespace engine {

// A finite number within the float range; false (nothing written) otherwise.
inline bool ReadFloat(const json::Json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
  out = static_cast<float>(d);
  return true;
}

// A list of exactly N finite numbers; false (nothing written) otherwise.
template <std::size_t N>
bool ReadFloats(const json::Json& value, std::array<float, N>& out) {
  if (!value.is_array() || value.size() != N) return false;
  std::array<float, N> read{};
  for (std::size_t i = 0; i < N; ++i)
    if (!ReadFloat(value[i], read[i])) return false;
  out = read;
  return true;
}

}  // namespace engine
