#pragma once
// Unix time, a settable server-time source and day length, day arithmetic, and duration,
// count-down and time-ago texts (the last as localisation keys). Times are Unix seconds (UTC).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Com::Qarn::AppBase {

class TimeKit {
 public:
  // A UTC date and time, to the millisecond.
  using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

  // Seconds in a day for the day arithmetic (default 86400). The duration texts always use 86400.
  static int timeOfDay();
  static void SetTimeOfDay(int seconds);
  static void SetupTimeOfDay(int seconds);
  static void SetupServerTimeGetter(std::function<int()> getter);
  // The source's value; without a source an error is logged and the device time is used.
  static int GetServerTime();
  // Whole seconds since 1970-01-01 00:00:00 UTC by the device clock, as a 32-bit int (held at the
  // int range past 2038).
  static int GetCurrentUnixTimeStamp();
  static std::int64_t GetCurrentUnixTimeStampMil();

  // Seconds after 1970-01-01 00:00:00 UTC, rounded to the millisecond. Raises std::out_of_range
  // for NaN, infinities and dates outside the years 1 to 9999.
  static DateTime UnixTimeStampToDateTimeUTC(double seconds);

  // timeOfDay - (time mod timeOfDay): a full day at a boundary. The day-arithmetic functions
  // raise std::domain_error while timeOfDay is 0.
  static std::int64_t CalculateDailyRemainTime(std::int64_t time);
  static bool IsSameDayTimestamp(double a, double b);
  // Whole days elapsed; 0 when start >= end.
  static std::int64_t CalculateDays(std::int64_t end, std::int64_t start);
  // Day boundaries crossed; 0 when start >= end.
  static std::int64_t CalculateWholeDays(std::int64_t end, std::int64_t start);

  static std::string TimeFormatInMinSec(int t);
  static std::string TimeFormatInHrsMinSec(int seconds);
  static std::string TimeFormatInDayHrsMinSec(int seconds);
  static std::string TimeFormationInYearMonthDay(double seconds);
  static std::string TimeFormatInHrsMin(int seconds);
  static std::string TimeFormatInHrsMinString(int seconds);
  static std::string TimeLeftFormat(int seconds);
  static std::string TimeLeftFormatSimple(int seconds);
  static std::string TimeLeftFormatInCountDown(int seconds);

  // Localisation keys for how long ago; "<key>,<n>" for the keys ending in "_format"; no text
  // beyond 30 days or for a negative day count.
  static std::optional<std::string> AgoFormat(std::int64_t last, std::int64_t current);
  static std::optional<std::string> AgoFormat(DateTime last, DateTime current);
  static std::string AgoFormatII(std::int64_t last, std::int64_t current);
  static std::string AgoFormatII(DateTime last, DateTime current);

 private:
  struct Rounded {
    int days, hours, minutes;
  };
  static std::string timeLeftFormatSimple(int days, int hours, int minutes, int seconds);
  static Rounded CalcFormationTime(int days, int hours, int minutes, int seconds);
};

}  // namespace Com::Qarn::AppBase
