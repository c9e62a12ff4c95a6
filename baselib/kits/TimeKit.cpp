/*
 * Supplies the current time, counts days between timestamps and turns durations into short texts
 * or localisation keys. Two file-wide variables, the day length and the server-time source, are
 * shared by the static methods and carry no locking. The day length affects the day arithmetic
 * alone; the duration texts go through Split, and the time-ago texts through Interval and then Ago
 * or AgoII, all with fixed days of 86400 seconds. A server-time source should be installed before
 * GetServerTime is called, or the device clock answers instead.
 */
#include "baselib/kits/TimeKit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/platform/Clock.h"

namespace Com::Qarn::AppBase {
namespace {

int gTimeOfDay = 86400;
// Empty until a source is set; setting an empty function brings back the device-clock fallback.
std::function<int()> gServerTimeGetter;

// Integer division as the day arithmetic needs it: a zero divisor raises, the one overflowing
// quotient wraps.
std::int64_t Div(std::int64_t a, std::int64_t b) {
  if (b == 0) throw std::domain_error("Attempted to divide by zero.");
  // Negates in unsigned arithmetic, because the smallest 64-bit value divided by -1 has no signed
  // result.
  if (b == -1) return static_cast<std::int64_t>(std::uint64_t{0} - static_cast<std::uint64_t>(a));
  return a / b;
}
std::int64_t Mod(std::int64_t a, std::int64_t b) {
  if (b == 0) throw std::domain_error("Attempted to divide by zero.");
  // A remainder by -1 is 0 for any number; returning it directly avoids the overflow that the %
  // operator has for the smallest value.
  if (b == -1) return 0;
  return a % b;
}

// current - last, saturated to the 64-bit range.
std::int64_t Interval(std::int64_t last, std::int64_t current) {
  std::int64_t d;
  // On overflow the order of the two times tells which end of the range to return, so a huge gap
  // keeps its sign in the day and second counts made from it.
  if (__builtin_sub_overflow(current, last, &d))
    return current > last ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return d;
}

// "{0:00}": at least two digits, a minus sign before them.
std::string Pad2(std::int64_t v) {
  // The magnitude is formed in unsigned arithmetic so that the smallest 64-bit value works too.
  // The sign is put on after padding: -5 gives "-05".
  std::string digits = std::to_string(v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v)
                                            : static_cast<std::uint64_t>(v));
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return (v < 0 ? "-" : "") + digits;
}
std::string Str(std::int64_t v) { return std::to_string(v); }

struct Parts {
  int days, hours, minutes, seconds;
};
// Each unit is what remains after the larger ones: 93784 gives 1 day, 2 hours, 3 minutes and 4
// seconds. Division cuts toward zero, so a negative duration gives parts that are negative or
// zero.
Parts Split(int s) {
  int days = s / 86400;
  return {days, s / 3600 - days * 24, s / 60 - (s / 3600) * 60, s % 60};
}

// The tests run from small to large, and each relies on the earlier ones having returned. Division
// cuts toward zero, so a time less than a day in the future has day count 0 and gives "just_now",
// while one a full day ahead gives no text.
std::optional<std::string> Ago(std::int64_t days, std::int64_t seconds) {
  if (days < 0 || days > 30) return std::nullopt;
  if (days == 1) return "yesterday";
  if (days == 0) {
    if (seconds <= 59) return "just_now";
    if (seconds <= 119) return "1_minute_ago";
    if (seconds < 3600) return "minutes_ago_format," + Str(seconds / 60);
    if (seconds <= 7199) return "1_hour_ago";
    return "hour_ago_format," + Str(seconds / 3600);
  }
  if (days <= 6) return "days_ago_format," + Str(days);
  // Weeks are rounded up: 7 days give 1, 8 days give 2 and 30 days give 5.
  return "weeks_ago_format," + Str((days + 6) / 7);
}

std::string AgoII(std::int64_t days, std::int64_t seconds) {
  if (seconds < 3600) return "just_now";
  // The day count is held at 7, so a gap of 20 days still gives "days_ago_format,7". Unlike Ago,
  // this variant has a text for any interval; negative ones fall under "just_now".
  if (seconds > 86399) return "days_ago_format," + Str(std::clamp<std::int64_t>(days, 1, 7));
  return "hour_ago_format," + Str(seconds / 3600);
}

}  // namespace

int TimeKit::timeOfDay() { return gTimeOfDay; }
void TimeKit::SetTimeOfDay(int seconds) { gTimeOfDay = seconds; }
void TimeKit::SetupTimeOfDay(int seconds) { gTimeOfDay = seconds; }
void TimeKit::SetupServerTimeGetter(std::function<int()> getter) { gServerTimeGetter = std::move(getter); }

int TimeKit::GetServerTime() {
  if (gServerTimeGetter) return gServerTimeGetter();
  engine::Debug::LogError("server time getter error, please setup");
  return GetCurrentUnixTimeStamp();
}

int TimeKit::GetCurrentUnixTimeStamp() {
  std::int64_t seconds = engine::platform::Clock::UtcNowUnixSeconds();
  // The clamp precedes the cast, so a clock past the int range gives the nearest limit instead of
  // a wrapped value.
  return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t TimeKit::GetCurrentUnixTimeStampMil() { return engine::platform::Clock::UtcNowUnixMilliseconds(); }

TimeKit::DateTime TimeKit::UnixTimeStampToDateTimeUTC(double seconds) {
  // Years 1 to 9999 of the proleptic Gregorian calendar.
  constexpr double kMin = -62135596800.0;
  constexpr double kMax = 253402300800.0;
  if (!std::isfinite(seconds) || seconds < kMin || seconds >= kMax)
    throw std::out_of_range("Unix time outside the representable dates");
  double ms = std::round(seconds * 1000.0);
  // Rounding can lift a time just under the limit onto it: 253402300799.9999 rounds to the first
  // millisecond of year 10000, so it is set back by one millisecond.
  if (ms >= kMax * 1000.0) ms = kMax * 1000.0 - 1.0;
  return DateTime(std::chrono::milliseconds(static_cast<std::int64_t>(ms)));
}

std::int64_t TimeKit::CalculateDailyRemainTime(std::int64_t time) {
  return gTimeOfDay - Mod(time, gTimeOfDay);
}

bool TimeKit::IsSameDayTimestamp(double a, double b) {
  return std::trunc(a / gTimeOfDay) == std::trunc(b / gTimeOfDay);
}

std::int64_t TimeKit::CalculateDays(std::int64_t end, std::int64_t start) {
  if (start >= end) return 0;
  if (gTimeOfDay == 0) throw std::domain_error("Attempted to divide by zero.");
  // end > start, so the difference fits an unsigned 64-bit value.
  std::uint64_t diff = static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start);
  // Widened before negating, because the smallest int has no positive int counterpart. The sign is
  // put back on the quotient afterwards.
  std::uint64_t day = static_cast<std::uint64_t>(gTimeOfDay < 0 ? -std::int64_t{gTimeOfDay} : gTimeOfDay);
  std::uint64_t q = diff / day;
  return gTimeOfDay < 0 ? static_cast<std::int64_t>(std::uint64_t{0} - q) : static_cast<std::int64_t>(q);
}

std::int64_t TimeKit::CalculateWholeDays(std::int64_t end, std::int64_t start) {
  if (start >= end) return 0;
  // Divides each time first and then subtracts, so it counts boundaries and not elapsed time. With
  // a day of 86400, going from 86399 to 86401 gives 1 here but 0 in CalculateDays.
  std::int64_t a = Div(end, gTimeOfDay);
  std::int64_t b = Div(start, gTimeOfDay);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

std::string TimeKit::TimeFormatInMinSec(int t) {
  // Rounding the minutes down keeps the seconds within 0 to 59 for negative input: -1 gives -1
  // minute and 59 seconds, shown as "-01:59". The 64-bit step lets the smallest int be negated.
  std::int64_t m = t >= 0 ? t / 60 : -((-std::int64_t{t} + 59) / 60);  // floor(t / 60)
  std::int64_t s = t - 60 * m;
  return Pad2(m) + ":" + Pad2(s);
}

std::string TimeKit::TimeFormatInHrsMinSec(int seconds) {
  Parts p = Split(seconds);
  // Hours come from the whole duration, not from Split, so they run past 23: 90061 gives
  // "25:01:01".
  return Pad2(seconds / 3600) + ":" + Pad2(p.minutes) + ":" + Pad2(p.seconds);
}

std::string TimeKit::TimeFormatInDayHrsMinSec(int seconds) {
  Parts p = Split(seconds);
  if (p.days >= 1) return Str(p.days) + "d " + Pad2(p.hours) + "h:" + Pad2(p.minutes) + "m";
  return Pad2(p.hours) + "h:" + Pad2(p.minutes) + "m:" + Pad2(p.seconds) + "s";
}

std::string TimeKit::TimeFormationInYearMonthDay(double seconds) {
  // Flooring to days puts times before 1970 on the right date, where cutting toward zero would
  // move them a day later. A time out of range raises from the conversion.
  std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(UnixTimeStampToDateTimeUTC(seconds))};
  return Str(static_cast<int>(date.year())) + "/" + Str(static_cast<unsigned>(date.month())) + "/" +
         Str(static_cast<unsigned>(date.day()));
}

std::string TimeKit::TimeFormatInHrsMin(int seconds) {
  return Pad2(seconds / 3600) + ":" + Pad2(Split(seconds).minutes);
}

std::string TimeKit::TimeFormatInHrsMinString(int seconds) {
  return Str(seconds / 3600) + "h " + Str(Split(seconds).minutes) + "min";
}

std::string TimeKit::TimeLeftFormat(int seconds) {
  Parts p = Split(seconds);
  // At most two units are shown and the rest is dropped: 90000 gives "1d 1h", and 3605 gives "1h"
  // without its 5 seconds.
  if (seconds >= 86400) return p.hours == 0 ? Str(p.days) + "d" : Str(p.days) + "d " + Str(p.hours) + "h";
  if (p.hours > 0) return p.minutes == 0 ? Str(p.hours) + "h" : Str(p.hours) + "h " + Str(p.minutes) + "m";
  if (p.minutes > 0) return p.seconds == 0 ? Str(p.minutes) + "m" : Str(p.minutes) + "m " + Str(p.seconds) + "s";
  return Str(p.seconds) + "s";
}

std::string TimeKit::TimeLeftFormatSimple(int seconds) {
  Parts p = Split(seconds);
  return timeLeftFormatSimple(p.days, p.hours, p.minutes, p.seconds);
}

std::string TimeKit::timeLeftFormatSimple(int days, int hours, int minutes, int seconds) {
  Rounded r = CalcFormationTime(days, hours, minutes, seconds);
  if (r.days >= 1) return r.hours == 0 ? Str(r.days) + "d" : Str(r.days) + "d " + Str(r.hours) + "h";
  return r.minutes == 0 ? Str(r.hours) + "h" : Str(r.hours) + "h " + Str(r.minutes) + "m";
}

// Rounds up to the units that timeLeftFormatSimple shows: with days, begun minutes count as one
// more hour; without days, begun seconds count as one more minute. The carries go from small to
// large, so 23 h 59 min 1 s becomes 60 minutes, then 24 hours, then 1 day. Minutes are reset last
// because the hour carry still needs to see 60.
TimeKit::Rounded TimeKit::CalcFormationTime(int days, int hours, int minutes, int seconds) {
  if (days >= 1) {
    if (minutes > 0) ++hours;
    if (seconds == 60) ++minutes;
  } else if (seconds >= 1) {
    ++minutes;
    if (seconds == 60) ++minutes;
  }
  if (minutes == 60) ++hours;
  if (hours == 24) {
    ++days;
    hours = 0;
  }
  if (minutes == 60) minutes = 0;
  return {days, hours, minutes};
}

std::string TimeKit::TimeLeftFormatInCountDown(int seconds) {
  Parts p = Split(seconds);
  std::string clock = Pad2(p.hours) + ":" + Pad2(p.minutes) + ":" + Pad2(p.seconds);
  return p.days >= 1 ? Str(p.days) + "d " + clock : clock;
}

std::optional<std::string> TimeKit::AgoFormat(std::int64_t last, std::int64_t current) {
  std::int64_t s = Interval(last, current);
  return Ago(s / 86400, s);
}

std::optional<std::string> TimeKit::AgoFormat(DateTime last, DateTime current) {
  // Works in milliseconds and derives days and seconds from the same difference, so both describe
  // one interval.
  std::int64_t ms = Interval(last.time_since_epoch().count(), current.time_since_epoch().count());
  return Ago(ms / 86'400'000, ms / 1000);
}

std::string TimeKit::AgoFormatII(std::int64_t last, std::int64_t current) {
  std::int64_t s = Interval(last, current);
  return AgoII(s / 86400, s);
}

std::string TimeKit::AgoFormatII(DateTime last, DateTime current) {
  std::int64_t ms = Interval(last.time_since_epoch().count(), current.time_since_epoch().count());
  return AgoII(ms / 86'400'000, ms / 1000);
}

}  // namespace Com::Qarn::AppBase
