#pragma once
// The global random source: forwards to Rng::Current().

#include <cstdint>

#include "engine/random/Rng.h"

namespace engine {

struct Random {
  // Reseeds the global stream.
  static void InitState(std::int32_t seed);
  // Uniform in [min, max); min when max <= min.
  static int Range(int min, int max) { return Rng::Current().Range(min, max); }
  // Uniform between min and max, both ends included.
  static float Range(float min, float max) { return Rng::Current().Range(min, max); }
  // Uniform in [0, 1], both ends included.
  static float Value() { return Rng::Current().Value(); }
};

}  // namespace engine
