#pragma once
// The integer draw of the generators: uniform in [min, max), min when max <= min. By default the
// engine's seeded global source; tests put a scripted source in its place.

#include <functional>

#include "engine/random/Random.h"

using RangeDraw = std::function<int(int min, int max)>;

inline RangeDraw EngineRangeDraw() {
  return [](int min, int max) { return engine::Random::Range(min, max); };
}
