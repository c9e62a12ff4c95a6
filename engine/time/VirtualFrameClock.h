#pragma once

#include <cstdint>

#include "engine/time/FrameClock.h"

namespace engine {

// Headless clock: reads 0 in frame 0 and moves on by a fixed frame delta before each later
// frame. Advance() moves it on now (inside a callback: a slow frame).
class VirtualFrameClock final : public FrameClock {
 public:
  explicit VirtualFrameClock(std::int64_t frameMicros = 16'667) : frameMicros_(frameMicros < 0 ? 0 : frameMicros) {}

  std::int64_t RealMicros() override { return nowMicros_; }
  void BeforeFrame() override { AdvanceMicros(frameMicros_); }

  void Advance(float seconds);
  void AdvanceMicros(std::int64_t micros);

  std::int64_t FrameMicros() const { return frameMicros_; }
  void SetFrameMicros(std::int64_t micros) { frameMicros_ = micros < 0 ? 0 : micros; }
  void SetFrameDelta(float seconds);

 private:
  std::int64_t frameMicros_;
  std::int64_t nowMicros_ = 0;
};

}  // namespace engine
