#pragma once

#include <chrono>
#include <cstdint>

#include "engine/time/FrameClock.h"

namespace engine {

// Windowed runs: the steady wall clock, counted from the clock's construction.
class WallFrameClock final : public FrameClock {
 public:
  WallFrameClock() : start_(std::chrono::steady_clock::now()) {}
  std::int64_t RealMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
