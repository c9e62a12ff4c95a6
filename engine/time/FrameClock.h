#pragma once

#include <cstdint>

namespace engine {

// The real-time source of the frame loop, in microseconds since the clock started.
struct FrameClock {
  virtual ~FrameClock() = default;
  virtual std::int64_t RealMicros() = 0;
  // Called by the loop just before the Begin of every frame after frame 0.
  virtual void BeforeFrame() {}
};

}  // namespace engine
