/*
 * Checks day arithmetic on Unix seconds, readings of the current time and the logging of a
 * measured span. The day tests work on plain numbers, the clock tests set a fake platform clock
 * through the shared fixture, and the span test steps a test engine. A span is kept in static
 * state: SetLogTimeBegin stores the start that SetLogTimeEnd measures from, so the two must be
 * called in that order.
 */
#include "game/shell/DatetimeHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/test/TestEngine.h"
#include "tests/game/shell/ShellClockFixture.h"

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t k2025 = 1735689600;  // 2025-01-01 00:00:00 UTC

TEST(DatetimeHelperTest, DayNumbers) {
  EXPECT_EQ(DatetimeHelper::GetDayBySeconds(0), 0);
  EXPECT_EQ(DatetimeHelper::GetDayBySeconds(kDay - 1), 0);
  EXPECT_EQ(DatetimeHelper::GetDayBySeconds(kDay), 1);
  // 1735689600 / 86400 is exactly 20089, the first second of that day.
  EXPECT_EQ(DatetimeHelper::GetDayBySeconds(k2025), 20089);
  EXPECT_EQ(DatetimeHelper::GetDayBySeconds(-1), 0) << "integer division truncates";
  EXPECT_EQ(DatetimeHelper::GetDayBySeconds(-kDay), -1);
}

TEST(DatetimeHelperTest, IntervalsAndSameDay) {
  struct Case {
    const char* name;
    std::int64_t a, b;
    int interval;
  };
  const Case cases[] = {
      {"OneSecondAcrossMidnight", k2025 - 1, k2025, 1},
      {"SameDayMorningAndNight", k2025, k2025 + kDay - 1, 0},
      {"OrderDoesNotMatter", k2025 + 10 * kDay, k2025, 10},
      {"SameInstant", k2025, k2025, 0},
      {"HugeDistanceClamped", INT64_MAX, INT64_MIN, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DatetimeHelper::GetDayInterval(c.a, c.b), c.interval);
    EXPECT_EQ(DatetimeHelper::GetDayInterval(c.b, c.a), c.interval);
    // Two times fall on the same day exactly when their interval is 0, so both functions are held
    // to one rule.
    EXPECT_EQ(DatetimeHelper::IsSameDay(c.a, c.b), c.interval == 0);
  }
}

}  // namespace

namespace {

class DatetimeHelperClockTest : public ShellClockFixture {};

TEST_F(DatetimeHelperClockTest, UnixSecondsDropTheFraction) {
  EXPECT_EQ(DatetimeHelper::GetCurrentTimeUnixSeconds(), 1735689600u);
  // One microsecond short of a full second must still give the old second.
  elapsed = 999999;
  EXPECT_EQ(DatetimeHelper::GetCurrentTimeUnixSeconds(), 1735689600u);
  elapsed = 1000000;
  EXPECT_EQ(DatetimeHelper::GetCurrentTimeUnixSeconds(), 1735689601u);
  // Five seconds before 1970 would be negative, but the result is unsigned, so it is held at 0.
  platform.clock.startUnixMicros = -5000000;
  elapsed = 0;
  EXPECT_EQ(DatetimeHelper::GetCurrentTimeUnixSeconds(), 0u) << "before 1970";
  EXPECT_EQ(DatetimeHelper::UTC_STARTTIME.time_since_epoch().count(), 0);
}

TEST_F(DatetimeHelperClockTest, NowDateTimeIsLocal) {
  platform.clock.localOffsetMicros = 8LL * 3600 * 1000000;
  const auto local = DatetimeHelper::GetNowDateTime();
  EXPECT_EQ(local.time_since_epoch(), std::chrono::microseconds(k2025Micros + platform.clock.localOffsetMicros));
}

}  // namespace

namespace {

TEST(DatetimeHelperSpanTest, LogsTheRealSecondsOfASpan) {
  engine::test::Options options;
  options.frameDelta = 0.25f;
  engine::test::TestEngine engine(options);
  engine.Step(1);
  DatetimeHelper::SetLogTimeBegin();
  // The start is the time after one frame of 0.25 s; three more frames lead to 1.0, and 1.0 - 0.25
  // gives the logged 0.75.
  EXPECT_EQ(DatetimeHelper::nowTime, 0.25f);
  engine.Step(3);
  DatetimeHelper::SetLogTimeEnd("load took ");
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Warning, "load took 0.75"));
}

}  // namespace
