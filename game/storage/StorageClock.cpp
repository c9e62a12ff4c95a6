#include "game/storage/StorageClock.h"

namespace LocalStorage {

// The headless clock starts at 2025-01-01T00:00:00Z.
std::uint64_t StorageClock::NowUnixSeconds() { return 1735689600u; }

}  // namespace LocalStorage
