#pragma once
// The global random source: forwards to Rng::InUse().

#include <cstdint>

#include "engine/random/Rng.h"

namespace engine {

struct Random {
  // Reseeds the global stream.
  static void InitState(std::int32_t seed);
  // Uniform in [min, max); min when max <= min.
  static int Range(int min, int max) { return Rng::InUse().Range(min, max); }
  // Uniform between min and max, both ends included.
  static float Range(float min, float max) { return Rng::InUse().Range(min, max); }
  // Uniform in [0, 1], both ends included.
  static float Value() { return Rng::InUse().Value(); }
};

}  // namespace engine
