#pragma once

#include <cstdint>

namespace LocalStorage {

// The save time source of the local storage.
struct StorageClock {
  // Unix seconds of the engine clock.
  static std::uint64_t NowUnixSeconds();
};

}  // namespace LocalStorage
