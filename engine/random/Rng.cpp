/*
 * Picks the stream behind the global draws and shapes its raw output into integers and floats.
 */
#include "engine/random/Rng.h"

#include "engine/core/Lifecycle.h"

namespace engine {

Rng& Rng::InUse() {
  if (Rng* current = Current()) return *current;
  static Rng fallback(1u);
  static const bool hooked = Lifecycle::OnReset([] { fallback.InitState(1u); });
  (void)hooked;
  return fallback;
}

Rng Rng::FromGlobal() {
  Rng& global = InUse();
  // Separate statements fix which draw becomes the high half; inside one expression the order
  // would be unspecified.
  const std::uint64_t high = global.NextUInt();
  const std::uint64_t low = global.NextUInt();
  return Rng((high << 32u) | low);
}

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracting in 64 bits avoids int overflow: the full int range gives 4294967295, which still
  // fits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextBelow(span)));
}

float Rng::Value() {
  // A float holds every integer up to 2^24 exactly, so no step is rounded.
  constexpr std::uint32_t kSteps = 1u << 24;
  return static_cast<float>(NextBelow(kSteps + 1u)) / static_cast<float>(kSteps);
}

float Rng::Range(float min, float max) {
  const double t = Value();
  // Both ends come out exactly: t = 0 gives min, t = 1 gives max.
  return static_cast<float>(static_cast<double>(min) * (1.0 - t) + static_cast<double>(max) * t);
}

}  // namespace engine
