#pragma once
// Unix-time helpers over the engine clock; days are counted in UTC from 1970-01-01.

#include <cstdint>
#include <string_view>

#include "engine/platform/Clock.h"

class DatetimeHelper {
 public:
  static constexpr std::int64_t SecondsPerDay = 86400;
  static constexpr engine::platform::Clock::UtcTime UTC_STARTTIME{};  // 1970-01-01 00:00:00 UTC

  // Whole seconds from UTC_STARTTIME to now, the fraction dropped (0 before it).
  static std::uint64_t GetCurrentTimeUnixSeconds();
  // seconds / 86400 (integer division).
  static int GetDayBySeconds(std::int64_t seconds);
  // The absolute difference of the two day numbers (at most INT_MAX).
  static int GetDayInterval(std::int64_t seconds1, std::int64_t seconds2);
  static bool IsSameDay(std::int64_t seconds1, std::int64_t seconds2);
  // The local now.
  static engine::platform::Clock::LocalTime GetNowDateTime();

  // Start of a timed span: the real time since start-up, in seconds.
  static inline float nowTime = 0.f;
  static void SetLogTimeBegin();
  // Logs as a warning `sLog` followed by the seconds elapsed since SetLogTimeBegin.
  static void SetLogTimeEnd(std::string_view sLog);
};
