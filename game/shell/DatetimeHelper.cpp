/*
 * Turns the engine clock into Unix seconds and day numbers, and logs how long a span took. The day
 * functions are plain arithmetic, IsSameDay resting on GetDayInterval. Timing shares the single
 * nowTime, so SetLogTimeBegin has to run before SetLogTimeEnd, and a second begin overwrites the
 * first.
 */
#include "game/shell/DatetimeHelper.h"

#include <limits>
#include <string>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/log/FloatText.h"
#include "engine/time/Time.h"

std::uint64_t DatetimeHelper::GetCurrentTimeUnixSeconds() {
  const std::int64_t seconds = engine::platform::Clock::UtcNowUnixSeconds();
  // A clock before 1970 gives a negative count, which the unsigned cast alone would wrap to a huge
  // number.
  return seconds < 0 ? 0u : static_cast<std::uint64_t>(seconds);
}

engine::platform::Clock::LocalTime DatetimeHelper::GetNowDateTime() { return engine::platform::Clock::LocalNow(); }

int DatetimeHelper::GetDayBySeconds(std::int64_t seconds) { return static_cast<int>(seconds / SecondsPerDay); }

// Counts day borders crossed, not elapsed time: 86399 and 86400 lie one second apart but give days
// 0 and 1, so 1.
int DatetimeHelper::GetDayInterval(std::int64_t seconds1, std::int64_t seconds2) {
  // Day numbers in 64 bits: the difference neither wraps nor overflows.
  const std::int64_t d = seconds1 / SecondsPerDay - seconds2 / SecondsPerDay;
  const std::int64_t distance = d < 0 ? -d : d;
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(distance > kMax ? kMax : distance);
}

bool DatetimeHelper::IsSameDay(std::int64_t seconds1, std::int64_t seconds2) {
  return GetDayInterval(seconds1, seconds2) == 0;
}

void DatetimeHelper::SetLogTimeBegin() {
  static const bool hooked = engine::Lifecycle::OnReset([] { nowTime = 0.f; });
  (void)hooked;
  nowTime = engine::Time::RealSinceStartup();
}

void DatetimeHelper::SetLogTimeEnd(std::string_view sLog) {
  engine::Debug::LogWarning(std::string(sLog) + engine::FloatText(engine::Time::RealSinceStartup() - nowTime));
}
