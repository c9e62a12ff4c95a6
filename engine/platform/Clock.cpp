/*
 * Supplies UTC and local time in microseconds from either the system clock or a simulated start
 * plus elapsed time, as the platform's clock state selects. The public functions only convert the
 * result to their unit.
 */
#include "engine/platform/Clock.h"

#include <ctime>

#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

// Rounds down where plain division rounds towards zero: -1500 / 1000 gives -2, not -1, so times
// before 1970 also round to the past.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t WallUnixMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallLocalOffsetMicros(std::int64_t unixMicros) {
  const auto seconds = static_cast<std::time_t>(FloorDiv(unixMicros, 1000000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000000;
}

std::int64_t UtcMicros() {
  const auto& c = Platform::InUse().clock;
  if (c.wallClock) return WallUnixMicros();
  // Without an elapsed-time function the simulated clock stands still at its start.
  const std::int64_t elapsed = c.elapsedMicros ? c.elapsedMicros() : 0;
  return c.startUnixMicros + elapsed;
}

std::int64_t LocalMicros() {
  const auto& c = Platform::InUse().clock;
  // The offset is looked up for this same instant, so daylight saving is that of the time
  // returned.
  const std::int64_t utc = UtcMicros();
  return utc + (c.wallClock ? WallLocalOffsetMicros(utc) : c.localOffsetMicros);
}

}  // namespace

Clock::UtcTime Clock::UtcNow() { return UtcTime(std::chrono::microseconds(UtcMicros())); }
Clock::LocalTime Clock::LocalNow() { return LocalTime(std::chrono::microseconds(LocalMicros())); }
std::int64_t Clock::UtcNowUnixMicroseconds() { return UtcMicros(); }
std::int64_t Clock::UtcNowUnixMilliseconds() { return FloorDiv(UtcMicros(), 1000); }
std::int64_t Clock::UtcNowUnixSeconds() { return FloorDiv(UtcMicros(), 1000000); }
std::int64_t Clock::LocalNowUnixMilliseconds() { return FloorDiv(LocalMicros(), 1000); }

}  // namespace engine::platform
