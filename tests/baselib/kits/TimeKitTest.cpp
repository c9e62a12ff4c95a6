/*
 * Checks durations as text, dates, "how long ago" keys and day arithmetic, all on fixed numbers so
 * that no result depends on the clock. The duration formatters share one parameterised test fed by
 * a table of function, seconds and expected text. The other tests use a fixture whose job is to
 * restore the day length, a static setting of TimeKit that the last test changes. The interval
 * tests run each row through both the integer and the date-time overload, which must agree.
 */
#include "baselib/kits/TimeKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace Com::Qarn::AppBase {
namespace {

class TimeKitTest : public ::testing::Test {
 protected:
  // The day length is static and outlives a test. Without this reset a later test in the same
  // process would meet the 0 left by DayArithmeticFollowsTheDayLength, and its divisions would
  // throw.
  void TearDown() override { TimeKit::SetupTimeOfDay(86400); }
};

// The formatter is stored apart from its input, so one test body can call them all and can name
// the seconds when a comparison fails.
struct FormatCase {
  const char* name;
  std::function<std::string(int)> format;
  int seconds;
  std::string expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class TimeKitFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeKitFormats, GiveTheExpectedText) {
  const auto& c = GetParam();
  EXPECT_EQ(c.format(c.seconds), c.expected) << c.seconds;
}

// 90061 is one day, one hour, one minute and one second, so a mixed-up or missing field shows. The
// simple format rounds up and carries: 125 seconds become 3m, 3599 reach 60 minutes and turn into
// 1h, and 86399 turn into 1d. From a day on, 90061 gives 1d 2h, but a single second past 23 hours
// adds nothing and stays 1d 23h.
INSTANTIATE_TEST_SUITE_P(
    Durations, TimeKitFormats,
    ::testing::Values(FormatCase{"MinSec", TimeKit::TimeFormatInMinSec, 125, "02:05"},
                      FormatCase{"MinSecUncapped", TimeKit::TimeFormatInMinSec, 3600, "60:00"},
                      FormatCase{"MinSecZero", TimeKit::TimeFormatInMinSec, 0, "00:00"},
                      FormatCase{"HrsMinSec", TimeKit::TimeFormatInHrsMinSec, 3725, "01:02:05"},
                      FormatCase{"HrsMinSecBeyondADay", TimeKit::TimeFormatInHrsMinSec, 90061, "25:01:01"},
                      FormatCase{"DayHrsMinSecBelowADay", TimeKit::TimeFormatInDayHrsMinSec, 3725, "01h:02m:05s"},
                      FormatCase{"DayHrsMinSecFromADay", TimeKit::TimeFormatInDayHrsMinSec, 90061, "1d 01h:01m"},
                      FormatCase{"DayHrsMinSecOneDay", TimeKit::TimeFormatInDayHrsMinSec, 86400, "1d 00h:00m"},
                      FormatCase{"HrsMin", TimeKit::TimeFormatInHrsMin, 90061, "25:01"},
                      FormatCase{"HrsMinString", TimeKit::TimeFormatInHrsMinString, 3725, "1h 2min"},
                      FormatCase{"LeftDaysHours", TimeKit::TimeLeftFormat, 90061, "1d 1h"},
                      FormatCase{"LeftWholeDay", TimeKit::TimeLeftFormat, 86400, "1d"},
                      FormatCase{"LeftHoursMinutes", TimeKit::TimeLeftFormat, 3660, "1h 1m"},
                      FormatCase{"LeftWholeHour", TimeKit::TimeLeftFormat, 3600, "1h"},
                      FormatCase{"LeftMinutesSeconds", TimeKit::TimeLeftFormat, 125, "2m 5s"},
                      FormatCase{"LeftWholeMinutes", TimeKit::TimeLeftFormat, 120, "2m"},
                      FormatCase{"LeftSeconds", TimeKit::TimeLeftFormat, 59, "59s"},
                      FormatCase{"LeftZero", TimeKit::TimeLeftFormat, 0, "0s"},
                      FormatCase{"SimpleRoundsMinutesUp", TimeKit::TimeLeftFormatSimple, 125, "0h 3m"},
                      FormatCase{"SimpleWholeHour", TimeKit::TimeLeftFormatSimple, 3600, "1h"},
                      FormatCase{"SimpleCarriesIntoAnHour", TimeKit::TimeLeftFormatSimple, 3599, "1h"},
                      FormatCase{"SimpleCarriesIntoADay", TimeKit::TimeLeftFormatSimple, 86399, "1d"},
                      FormatCase{"SimpleRoundsHoursUp", TimeKit::TimeLeftFormatSimple, 90061, "1d 2h"},
                      FormatCase{"SimpleCarriesDaysHours", TimeKit::TimeLeftFormatSimple, 86400 + 23 * 3600 + 1,
                                 "1d 23h"},
                      FormatCase{"SimpleOneSecond", TimeKit::TimeLeftFormatSimple, 1, "0h 1m"},
                      FormatCase{"SimpleZero", TimeKit::TimeLeftFormatSimple, 0, "0h"},
                      FormatCase{"CountDownWithDays", TimeKit::TimeLeftFormatInCountDown, 90061, "1d 01:01:01"},
                      FormatCase{"CountDownBelowADay", TimeKit::TimeLeftFormatInCountDown, 3725, "01:02:05"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TimeKitTest, YearMonthDayIsTheUtcDateWithoutLeadingZeros) {
  EXPECT_EQ(TimeKit::TimeFormationInYearMonthDay(0), "1970/1/1");
  // The leap day of 2000 exists because the year is divisible by 400; a plain century rule would
  // give March 1. The next line is the last second of 2024 in UTC.
  EXPECT_EQ(TimeKit::TimeFormationInYearMonthDay(951782400), "2000/2/29");
  EXPECT_EQ(TimeKit::TimeFormationInYearMonthDay(1735689600 - 1), "2024/12/31");
  // Time points count milliseconds, so 1.5 seconds are 1500. A fraction below half a millisecond
  // before the epoch ends up at 0.
  EXPECT_EQ(TimeKit::UnixTimeStampToDateTimeUTC(1.5).time_since_epoch().count(), 1500);
  EXPECT_EQ(TimeKit::UnixTimeStampToDateTimeUTC(-0.0004).time_since_epoch().count(), 0);
  // Converting NaN, infinity or a huge double to an integer is undefined in C++, so such values
  // have to be rejected first. -1e12 seconds would still fit into 64-bit milliseconds, so that
  // value shows a limit on the date itself.
  for (double bad : {std::nan(""), double(INFINITY), 1e300, -1e12})
    EXPECT_THROW(TimeKit::UnixTimeStampToDateTimeUTC(bad), std::out_of_range) << bad;
}

TEST_F(TimeKitTest, AgoFormatGivesKeysByInterval) {
  constexpr int kDay = 86400;
  // The rows sit on both sides of each threshold. Weeks are rounded up, so 7 days give 1, 8 days
  // give 2 and 30 days give 5, while minutes, hours and days are cut. A small step into the future
  // counts as just now; a whole day ahead, or 31 days back, has no key. A number follows its key
  // after a comma.
  struct {
    std::int64_t interval;
    std::optional<std::string> key;
  } cases[] = {{-kDay, std::nullopt},
               {-1, "just_now"},
               {0, "just_now"},
               {59, "just_now"},
               {60, "1_minute_ago"},
               {90, "1_minute_ago"},
               {119, "1_minute_ago"},
               {120, "minutes_ago_format,2"},
               {3599, "minutes_ago_format,59"},
               {3600, "1_hour_ago"},
               {7199, "1_hour_ago"},
               {7200, "hour_ago_format,2"},
               {kDay - 1, "hour_ago_format,23"},
               {kDay, "yesterday"},
               {2 * kDay - 1, "yesterday"},
               {2 * kDay, "days_ago_format,2"},
               {6 * kDay + 5, "days_ago_format,6"},
               {7 * kDay, "weeks_ago_format,1"},
               {8 * kDay, "weeks_ago_format,2"},
               {30 * kDay + kDay - 1, "weeks_ago_format,5"},
               {31 * kDay, std::nullopt}};
  // A fixed base time is enough because the key depends only on the difference of the two
  // arguments.
  const std::int64_t last = 1'700'000'000;
  for (const auto& c : cases) {
    EXPECT_EQ(TimeKit::AgoFormat(last, last + c.interval), c.key) << c.interval;
    auto at = [](double s) { return TimeKit::UnixTimeStampToDateTimeUTC(s); };
    EXPECT_EQ(TimeKit::AgoFormat(at(last), at(static_cast<double>(last + c.interval))), c.key) << c.interval;
  }
  // Date-times count whole seconds and days of the interval.
  auto at = [](double s) { return TimeKit::UnixTimeStampToDateTimeUTC(s); };
  // 59.999 seconds are cut to 59 and not rounded to a minute.
  EXPECT_EQ(TimeKit::AgoFormat(at(100.0), at(159.999)), "just_now");
  EXPECT_EQ(TimeKit::AgoFormat(at(100.0), at(160.0)), "1_minute_ago");
}

TEST_F(TimeKitTest, AgoFormatIICapsDays) {
  constexpr int kDay = 86400;
  // This variant knows neither minutes nor weeks: anything below an hour, including a time in the
  // future, is just now, and the day count stops at 7. It has a key for each interval here, so the
  // expected value is a plain string and not an optional.
  struct {
    std::int64_t interval;
    std::string key;
  } cases[] = {{-5 * kDay, "just_now"},        {3599, "just_now"},           {3600, "hour_ago_format,1"},
               {kDay - 1, "hour_ago_format,23"}, {kDay, "days_ago_format,1"}, {3 * kDay + 7, "days_ago_format,3"},
               {40 * kDay, "days_ago_format,7"}};
  for (const auto& c : cases) {
    // With a base of 1000 the row of minus five days produces a negative timestamp, so times
    // before 1970 are covered too.
    EXPECT_EQ(TimeKit::AgoFormatII(1000, 1000 + c.interval), c.key) << c.interval;
    EXPECT_EQ(TimeKit::AgoFormatII(TimeKit::UnixTimeStampToDateTimeUTC(1000),
                                   TimeKit::UnixTimeStampToDateTimeUTC(1000.0 + static_cast<double>(c.interval))),
              c.key)
        << c.interval;
  }
}

TEST_F(TimeKitTest, DayArithmeticFollowsTheDayLength) {
  EXPECT_EQ(TimeKit::timeOfDay(), 86400);
  // Exactly at the start of a day the whole day remains: the result is 86400, not 0. One second
  // later it is 86399.
  EXPECT_EQ(TimeKit::CalculateDailyRemainTime(86400), 86400);
  EXPECT_EQ(TimeKit::CalculateDailyRemainTime(86401), 86399);
  // The same two times, two seconds apart, show the difference between the helpers.
  // CalculateWholeDays compares day numbers, 1 - 0 = 1, whereas CalculateDays divides the elapsed
  // time and gives 0.
  EXPECT_EQ(TimeKit::CalculateWholeDays(86401, 86399), 1);
  EXPECT_EQ(TimeKit::CalculateDays(86401, 86399), 0);
  EXPECT_EQ(TimeKit::CalculateDays(3 * 86400 + 5, 5), 3);
  // A first time that lies before the second gives 0 and not a negative count.
  EXPECT_EQ(TimeKit::CalculateDays(5, 3 * 86400), 0);
  EXPECT_EQ(TimeKit::CalculateWholeDays(5, 5), 0);
  EXPECT_TRUE(TimeKit::IsSameDayTimestamp(86399.9, 0));
  EXPECT_FALSE(TimeKit::IsSameDayTimestamp(86400, 86399));
  EXPECT_TRUE(TimeKit::IsSameDayTimestamp(-86399, 86399));  // truncation toward zero
  // With a day of 3600 seconds, 3601 is one second into the second day and 7300 seconds hold two
  // full days. The helpers must therefore read the setting on each call instead of assuming 86400.
  TimeKit::SetupTimeOfDay(3600);
  EXPECT_EQ(TimeKit::CalculateDailyRemainTime(3601), 3599);
  EXPECT_EQ(TimeKit::CalculateDays(7300, 0), 2);
  // A day length of zero is accepted by the setter and only fails on use, as a domain_error. The
  // last check needs no exception because an interval that is not positive returns 0 before the
  // division.
  TimeKit::SetTimeOfDay(0);
  EXPECT_THROW(TimeKit::CalculateDailyRemainTime(5), std::domain_error);
  EXPECT_THROW(TimeKit::CalculateDays(10, 0), std::domain_error);
  EXPECT_THROW(TimeKit::CalculateWholeDays(10, 0), std::domain_error);
  EXPECT_EQ(TimeKit::CalculateDays(0, 10), 0);  // no division needed
}

}  // namespace
}  // namespace Com::Qarn::AppBase
