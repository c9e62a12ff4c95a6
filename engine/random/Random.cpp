#include "engine/random/Random.h"

namespace engine {

void Random::InitState(std::int32_t seed) {
  // The seed's 32 bits as they are: -1 and 4294967295 are one seed.
  Rng::InUse().InitState(static_cast<std::uint32_t>(seed));
}

}  // namespace engine
