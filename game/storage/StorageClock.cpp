/*
 * Gives the engine clock's UTC seconds, with negative readings raised to 0 instead of wrapping.
 */
#include "game/storage/StorageClock.h"

#include "engine/platform/Clock.h"

namespace LocalStorage {

std::uint64_t StorageClock::NowUnixSeconds() {
  const std::int64_t s = engine::platform::Clock::UtcNowUnixSeconds();
  return s > 0 ? static_cast<std::uint64_t>(s) : 0u;
}

}  // namespace LocalStorage
