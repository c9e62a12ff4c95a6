#pragma once
// Facade over Platform::InUse().clock: the date and time of day. Headless runs count from
// 2025-01-01T00:00:00Z along the engine's frame clock, local time equal to UTC; windowed runs read
// the operating system.

#include <chrono>
#include <cstdint>

namespace engine::platform {

struct Clock {
  using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
  using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

  static UtcTime UtcNow();
  static LocalTime LocalNow();
  static std::int64_t UtcNowUnixMicroseconds();
  static std::int64_t UtcNowUnixMilliseconds();
  // Whole seconds, the fraction dropped (towards the past).
  static std::int64_t UtcNowUnixSeconds();
  // The local wall-clock reading counted as if it were UTC.
  static std::int64_t LocalNowUnixMilliseconds();
};

}  // namespace engine::platform
