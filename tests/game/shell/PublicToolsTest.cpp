/*
 * Checks the shell's PublicTools singleton: the first-launch mark, the debug flag, time stamps and
 * time text, quitting, net state, direction sectors and formation points. The first fixture
 * installs an in-memory preference store, and the second adds a controllable platform clock to it.
 * Both drop the singleton before and after a test, because the new-user check happens when an
 * instance is first asked for. The tests then move the clock, preferences, platform or random
 * source and read the result back through PublicTools.
 */
#include "game/shell/PublicTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Rng.h"
#include "tests/game/shell/ShellClockFixture.h"

namespace {

class PublicToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store goes in before the reset, so an instance made from here on finds its FirstLaunch
    // key in this fixture's own prefs.
    engine::Prefs::SetCurrent(&prefs);
    PublicTools::ResetInstanceForTesting();
  }
  void TearDown() override {
    // Reverse order of SetUp: the instance goes first, while the store it worked with is still
    // current.
    PublicTools::ResetInstanceForTesting();
    engine::Prefs::SetCurrent(nullptr);
  }
  engine::MemoryPrefs prefs;
};

TEST_F(PublicToolsTest, FirstStartMarksTheDeviceAndLaterStartsSeeTheMark) {
  EXPECT_FALSE(prefs.HasKey("FirstLaunch"));
  PublicTools& first = PublicTools::Instance();
  EXPECT_TRUE(first.IsNewUser);
  EXPECT_EQ(prefs.GetInt("FirstLaunch", 0), 1);
  EXPECT_EQ(&PublicTools::Instance(), &first);
  EXPECT_TRUE(PublicTools::Instance().IsNewUser) << "the check runs once per instance";

  PublicTools::ResetInstanceForTesting();  // the next run on the same device
  EXPECT_FALSE(PublicTools::Instance().IsNewUser);
  EXPECT_EQ(prefs.GetInt("FirstLaunch", 0), 1);
}

TEST_F(PublicToolsTest, AnyStoredFirstLaunchValueCountsAsSeen) {
  prefs.SetString("FirstLaunch", "");
  EXPECT_FALSE(PublicTools::Instance().IsNewUser);
  EXPECT_EQ(prefs.GetString("FirstLaunch", "x"), "") << "left as it was";
}

TEST_F(PublicToolsTest, DebugUserOnlyWhenTheIntPreferenceIsOne) {
  struct Case {
    const char* name;
    std::function<void(engine::MemoryPrefs&)> store;
    bool expected;
  };
  const Case cases[] = {
      {"Absent", [](engine::MemoryPrefs&) {}, false},
      {"One", [](engine::MemoryPrefs& p) { p.SetInt("Debug_User", 1); }, true},
      {"Zero", [](engine::MemoryPrefs& p) { p.SetInt("Debug_User", 0); }, false},
      {"Two", [](engine::MemoryPrefs& p) { p.SetInt("Debug_User", 2); }, false},
      {"TextOne", [](engine::MemoryPrefs& p) { p.SetString("Debug_User", "1"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The singleton is not reset between rows, so the flag has to follow the store on each call:
    // One gives true and Zero, right after it, gives false from the same instance.
    prefs.DeleteAll();
    c.store(prefs);
    EXPECT_EQ(PublicTools::Instance().IsDebugUser(), c.expected);
  }
}

}  // namespace

namespace {

class PublicToolsClockTest : public ShellClockFixture {
 protected:
  void SetUp() override {
    // The base fixture brings up the clock and platform first, and TearDown takes it down last,
    // after the instance and the store are gone.
    ShellClockFixture::SetUp();
    engine::Prefs::SetCurrent(&prefs);
    PublicTools::ResetInstanceForTesting();
  }
  void TearDown() override {
    PublicTools::ResetInstanceForTesting();
    engine::Prefs::SetCurrent(nullptr);
    ShellClockFixture::TearDown();
  }
  engine::MemoryPrefs prefs;
};

TEST_F(PublicToolsClockTest, TimeStampRoundsToTheNearestMillisecond) {
  const std::int64_t base = k2025Micros / 1000;
  struct Case {
    std::int64_t elapsedMicros;
    std::int64_t expected;
  };
  // Exact halves go to the even millisecond: base is even, so 500 stays at base, while 1500 and
  // 2500 both land on base + 2. Rounding halves up would turn 500 into base + 1.
  for (const Case& c : {Case{0, base}, Case{499, base}, Case{501, base + 1}, Case{500, base},
                        Case{1500, base + 2}, Case{2500, base + 2}, Case{999, base + 1}}) {
    SCOPED_TRACE(c.elapsedMicros);
    elapsed = c.elapsedMicros;
    EXPECT_EQ(PublicTools::GetTimeStamp(), c.expected);
  }
  // -1500 us is -1.5 ms, a tie that goes to the even -2. With 900 us elapsed it is -0.6 ms, which
  // gives -1; cutting toward zero would give 0.
  platform.clock.startUnixMicros = -1500;  // before 1970 the rounding still goes to the nearest
  elapsed = 0;
  EXPECT_EQ(PublicTools::GetTimeStamp(), -2);
  elapsed = 900;
  EXPECT_EQ(PublicTools::GetTimeStamp(), -1);
}

TEST_F(PublicToolsClockTest, TimeTextIsLocalWithMilliseconds) {
  EXPECT_EQ(PublicTools::Instance().GetTimeStr(), "2025-01-01 00:00:00:000");
  platform.clock.localOffsetMicros = 8LL * 3600 * 1000000;
  // The text cuts the microseconds off instead of rounding: 123999 us prints as 123, not 124. The
  // eight-hour offset carries the clock past midnight into the next day.
  elapsed = ((23LL * 60 + 59) * 60 + 58) * 1000000 + 123999;  // 23:59:58.123999 UTC
  EXPECT_EQ(PublicTools::Instance().GetTimeStr(), "2025-01-02 07:59:58:123");
  // One microsecond before midnight must borrow from the date as well, giving 999 ms of the
  // previous year's last second.
  platform.clock.localOffsetMicros = -1;
  elapsed = 0;
  EXPECT_EQ(PublicTools::Instance().GetTimeStr(), "2024-12-31 23:59:59:999");
}

TEST_F(PublicToolsClockTest, QuitAndNetStateGoThroughThePlatform) {
  PublicTools& tools = PublicTools::Instance();
  EXPECT_FALSE(engine::platform::Application::QuitRequested());
  tools.QuitGame();
  EXPECT_TRUE(engine::platform::Application::QuitRequested());
  platform.application.internetReachable = false;
  EXPECT_FALSE(tools.GetNetState());
  platform.application.internetReachable = true;
  EXPECT_TRUE(tools.GetNetState());
}

TEST_F(PublicToolsClockTest, RelativeDirectionSectors) {
  struct Case {
    const char* name;
    engine::Vector3 direction;
    int expected;
  };
  // Degrees are measured from +z, positive toward +x. Each sector keeps its lower edge: 45 belongs
  // to 90, 135 to 180, -45 to 0 and -135 to -90. Length plays no part, as Long45 shows. The last
  // three rows pin the results for input without a usable heading.
  const Case cases[] = {
      {"Ahead", {0, 0, 1}, 0},
      {"Right", {1, 0, 0}, 90},
      {"Left", {-1, 0, 0}, -90},
      {"Behind", {0, 0, -1}, 180},
      {"Exactly45", {1, 0, 1}, 90},
      {"ExactlyMinus45", {-1, 0, 1}, 0},
      {"Long45", {3, 0, 3}, 90},
      {"Exactly135", {1, 0, -1}, 180},
      {"ExactlyMinus135", {-1, 0, -1}, -90},
      {"JustRightOfBehind", {0.01f, 0, -1}, 180},
      {"JustLeftOfBehind", {-0.01f, 0, -1}, 180},
      {"JustLeftOfAhead", {-0.01f, 0, 1}, 0},
      {"StraightUp", {0, 1, 0}, 90},
      {"Zero", {0, 0, 0}, 0},
      {"NaN", {std::nanf(""), 0, 1}, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PublicTools::Instance().CalculateRelativeDirection(c.direction), c.expected);
  }
}

TEST_F(PublicToolsClockTest, FormationScattersAroundTheCentre) {
  engine::Rng rng(7);
  engine::Rng::SetCurrent(&rng);
  const engine::Vector3 centre(10.f, 2.f, -4.f);
  const auto points = PublicTools::Instance().GetFormation(centre, 3);
  ASSERT_EQ(points.size(), 3u);
  // A second generator with the same seed repeats the draws, so the exact comparison proves two
  // draws per point, x before z, and none for y. A changed draw order would fail here even though
  // the points stayed in range.
  engine::Rng replay(7);
  for (const auto& p : points) {
    EXPECT_EQ(p.x, centre.x + replay.Range(-1.5f, 1.5f)) << "x drawn first";
    EXPECT_EQ(p.y, centre.y);
    EXPECT_EQ(p.z, centre.z + replay.Range(-1.5f, 1.5f));
    EXPECT_LE(std::fabs(p.x - centre.x), 1.5f);
    EXPECT_LE(std::fabs(p.z - centre.z), 1.5f);
  }
  // Zero and negative counts both give an empty list.
  EXPECT_TRUE(PublicTools::Instance().GetFormation(centre, 0).empty());
  EXPECT_TRUE(PublicTools::Instance().GetFormation(centre, -2).empty());
  // rng lives on this stack frame, so it is detached before it goes out of scope.
  engine::Rng::SetCurrent(nullptr);
}

}  // namespace
