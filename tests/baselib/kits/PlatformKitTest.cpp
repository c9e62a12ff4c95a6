// Kits that read the screen, the device clock and the preference store.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "baselib/kits/AppKit.h"
#include "baselib/kits/ScreenKit.h"
#include "baselib/kits/TimeKit.h"
#include "engine/log/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"

namespace Com::Qarn::AppBase {
namespace {

// Installs its own platform, preference store and logger as the current ones, so tests set the
// screen and clock directly and read back the stored strings and logged errors.
class PlatformKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::Platform::SetCurrent(&platform);
    engine::Prefs::SetCurrent(&prefs);
    logger.AddSink(logs);
    engine::Logger::SetCurrent(&logger);
  }
  // The current pointers refer to members of this fixture, so they are cleared before those
  // members are destroyed.
  void TearDown() override {
    engine::platform::Platform::SetCurrent(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    engine::Logger::SetCurrent(nullptr);
    // The getter is kept outside the fixture, so one set by a test would otherwise still answer in
    // the next.
    TimeKit::SetupServerTimeGetter(nullptr);
  }
  void SetScreen(int w, int h) {
    platform.screen.width = w;
    platform.screen.height = h;
  }
  engine::platform::Platform platform;
  engine::MemoryPrefs prefs;
  engine::Logger logger;
  std::shared_ptr<engine::CaptureSink> logs = std::make_shared<engine::CaptureSink>();
};

TEST_F(PlatformKitTest, ScreenKitMatchesTheWiderSide) {
  using Match = ScreenKit::ScreenMatchType;
  // The design is 1080 x 1920, aspect 0.5625. Up to that aspect the canvas width stays 1080 and
  // the height follows: 1080 / 0.45 = 2400. On wider screens the height stays 1920 and the width
  // follows: 1920 x 0.75 = 1440.
  struct {
    int w, h;
    Match match;
    float canvasW, canvasH;
  } cases[] = {{1080, 1920, Match::Width, 1080, 1920},   // exactly the design aspect
               {1536, 2048, Match::Height, 1440, 1920},  // wider
               {1080, 2400, Match::Width, 1080, 2400},   // taller
               {720, 1280, Match::Width, 1080, 1920},
               {2048, 1536, Match::Height, 2560, 1920}};
  for (const auto& c : cases) {
    SetScreen(c.w, c.h);
    EXPECT_FLOAT_EQ(ScreenKit::GetAspectRatio(), static_cast<float>(c.w) / static_cast<float>(c.h));
    EXPECT_EQ(ScreenKit::CalcScreenMatchType(), c.match) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ScreenKit::GetCanvasSize().x, c.canvasW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(ScreenKit::GetCanvasSize().y, c.canvasH) << c.w << "x" << c.h;
  }
  // Pins the number behind the enumerator, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(ScreenKit::ScreenMatchType::Height), 1);
}

TEST_F(PlatformKitTest, PrefsIntListRoundTripsAndDeletes) {
  AppKit::SetPrefsIntList("k", std::vector<int>{3, 1, -2});
  EXPECT_EQ(engine::Prefs::GetString("k"), "3,1,-2");
  EXPECT_EQ(AppKit::GetPrefsIntList("k"), (std::vector<int>{3, 1, -2}));
  // Saving an empty list removes the key instead of storing an empty string, and a null list below
  // does the same.
  AppKit::SetPrefsIntList("k", std::vector<int>{});
  EXPECT_FALSE(engine::Prefs::HasKey("k"));
  EXPECT_TRUE(AppKit::GetPrefsIntList("k").empty());
  AppKit::SetPrefsIntList("k", std::vector<int>{5});
  AppKit::SetPrefsIntList("k", nullptr);
  EXPECT_FALSE(engine::Prefs::HasKey("k"));
  // A key that exists with an empty string reads as an empty list and is not an error, as the
  // count at the end confirms.
  engine::Prefs::SetString("e", "");
  EXPECT_TRUE(AppKit::GetPrefsIntList("e").empty());
  // A leading space or a plus sign is accepted in front of a number.
  engine::Prefs::SetString("s", " 7,+8");
  EXPECT_EQ(AppKit::GetPrefsIntList("s"), (std::vector<int>{7, 8}));
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 0);
}

TEST_F(PlatformKitTest, CorruptedPrefsIntListLogsAndReadsEmpty) {
  // One bad piece discards the whole list, including the good numbers before it. The cases are an
  // empty piece, a non-number, a trailing comma, a number beyond int and a double sign.
  for (const char* stored : {"1,,2", "1,x", "1,2,", "99999999999", "+-3"}) {
    // Cleared for each string so that the count of 1 belongs to that string alone.
    logs->Clear();
    engine::Prefs::SetString("bad", stored);
    EXPECT_TRUE(AppKit::GetPrefsIntList("bad").empty()) << stored;
    EXPECT_EQ(logs->Count(engine::LogLevel::Error), 1) << stored;
    EXPECT_TRUE(logs->ContainsSubstring(engine::LogLevel::Error, "\"bad\"")) << stored;
  }
}

TEST_F(PlatformKitTest, UnixTimeFollowsTheDeviceClock) {
  // The clock is in microseconds and both readings cut off the rest: the final 123456 leaves 123
  // milliseconds, or nothing in whole seconds.
  platform.clock.startUnixMicros = 1'735'689'600'123'456;
  EXPECT_EQ(TimeKit::GetCurrentUnixTimeStamp(), 1'735'689'600);
  EXPECT_EQ(TimeKit::GetCurrentUnixTimeStampMil(), 1'735'689'600'123);
  // 5,000,000,000 seconds exceed the int maximum of 2,147,483,647, so the result is clamped and
  // does not wrap.
  platform.clock.startUnixMicros = 5'000'000'000'000'000;  // past 2038: held at the int range
  EXPECT_EQ(TimeKit::GetCurrentUnixTimeStamp(), std::numeric_limits<int>::max());
}

TEST_F(PlatformKitTest, ServerTimeWithoutSourceLogsEveryCall) {
  platform.clock.startUnixMicros = 1'000'000'000'000'000;
  // With no source set the device clock answers: 10^15 microseconds are 10^9 seconds.
  EXPECT_EQ(TimeKit::GetServerTime(), 1'000'000'000);
  EXPECT_EQ(TimeKit::GetServerTime(), 1'000'000'000);
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "server time getter error, please setup"));
  TimeKit::SetupServerTimeGetter([] { return 42; });
  EXPECT_EQ(TimeKit::GetServerTime(), 42);
  // Still 2, so a working source adds no error.
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
