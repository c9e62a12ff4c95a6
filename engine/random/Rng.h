#pragma once
// A seeded random stream. The engine's global stream is an Rng the engine installs (Current());
// the Random facade draws from InUse(): Current(), else a process-wide stream seeded 1 (tools run
// without an engine; a lifecycle reset seeds it anew). Game code draws through the Random facade
// or through Rng instances made by FromGlobal, never from the clock.

#include <cstdint>

#include "engine/log/CurrentOf.h"
#include "engine/random/Pcg32.h"

namespace engine {

class Rng : public CurrentOf<Rng> {
 public:
  static constexpr std::uint64_t kStream = 54u;

  explicit Rng(std::uint64_t seed = 1u) : pcg_(seed, kStream) {}

  // A new stream seeded by two draws of the current global stream.
  static Rng FromGlobal();

  // Current(), else the process-wide stream.
  static Rng& InUse();

  void InitState(std::uint64_t seed) { pcg_.Seed(seed, kStream); }

  std::uint32_t NextUInt() { return pcg_.Next(); }
  // Uniform in [0, bound); 0 when bound is 0.
  std::uint32_t NextBelow(std::uint32_t bound) { return pcg_.NextBelow(bound); }
  // Uniform in [min, max); min (without a draw) when max <= min.
  int Range(int min, int max);
  // k / 2^24 for k uniform in 0..2^24: both 0 and 1 can come out.
  float Value();
  // Uniform between min and max, both ends included.
  float Range(float min, float max);

  friend bool operator==(const Rng&, const Rng&) = default;

 private:
  Pcg32 pcg_;
};

}  // namespace engine
