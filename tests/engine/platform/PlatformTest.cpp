/*
 * Checks the static facades for the application, screen, clock, device and folders, which answer
 * from the platform that is currently installed. The fixture owns a platform and a logger and
 * installs both around each test. A test either sets fields of the platform and reads them through
 * a facade, or calls a facade and reads back what was recorded. Time is a start instant plus a
 * supplied number of elapsed microseconds, so clock results can be compared exactly, except in the
 * test that asks for the system's time.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Screen.h"

namespace engine::platform {
namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is shared with the logger, so a test can read from it what was logged during its
    // own calls.
    logger.AddSink(capture);
    Logger::SetCurrent(&logger);
    Platform::SetCurrent(&platform);
  }
  void TearDown() override {
    // The installed pointers refer to members of this fixture, so they are cleared before those
    // members are destroyed.
    Platform::SetCurrent(nullptr);
    Logger::SetCurrent(nullptr);
  }
  Logger logger;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  Platform platform;
};

TEST_F(PlatformTest, HeadlessDefaults) {
  // Even without arguments from the caller there is one entry, and it is not empty, so code that
  // reads the first entry as the program name works.
  ASSERT_EQ(Application::CommandLineArgs().size(), 1u);
  EXPECT_FALSE(Application::CommandLineArgs().front().empty());
  EXPECT_TRUE(Application::IsPlaying());
  EXPECT_FALSE(Application::IsMobile());
  EXPECT_FALSE(Application::IsEditor());
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(Screen::Dpi(), 200.0f);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
  for (const auto* p : {&Folders::DataPath(), &Folders::StreamingAssetsPath(), &Folders::PersistentDataPath(),
                        &Folders::TemporaryCachePath()}) {
    EXPECT_TRUE(p->is_absolute()) << *p;
  }
  // No frame clock installed: the first instant of 2025 (UTC), local the same.
  EXPECT_EQ(Clock::UtcNowUnixMilliseconds(), 1735689600000);
  EXPECT_EQ(Clock::LocalNowUnixMilliseconds(), 1735689600000);
  const auto day = std::chrono::floor<std::chrono::days>(Clock::UtcNow());
  EXPECT_EQ(std::chrono::year_month_day(day), std::chrono::year(2025) / 1 / 1);
}

TEST_F(PlatformTest, FacadesForwardToTheInstalledPlatform) {
  Platform other;
  other.screen.width = 720;
  other.application.commandLineArgs = {"game", "-hup", "/tmp/x"};
  Platform::SetCurrent(&other);
  EXPECT_EQ(Screen::Width(), 720);
  EXPECT_EQ(Application::CommandLineArgs()[1], "-hup");
  // Also needed because the other platform is a local and must not stay installed when the test
  // ends.
  Platform::SetCurrent(&platform);
  EXPECT_EQ(Screen::Width(), 1080);
  Platform::SetCurrent(nullptr);
  EXPECT_EQ(Platform::Current(), nullptr);
  // With nothing installed InUse still gives a platform, the same one on each call, so that what
  // one facade call sets the next can read. It is not the one that was just taken out.
  EXPECT_EQ(&Platform::InUse(), &Platform::InUse());
  EXPECT_NE(&Platform::InUse(), &platform);
}

TEST_F(PlatformTest, ClockFollowsTheInstalledFrameClock) {
  std::int64_t micros = 0;
  // Captures the counter by reference, so each assignment to it below moves the clock.
  platform.clock.elapsedMicros = [&] { return micros; };
  micros = 2'500'000;  // 2.5 s in
  EXPECT_EQ(Clock::UtcNowUnixMicroseconds(), 1735689602500000);
  EXPECT_EQ(Clock::UtcNowUnixMilliseconds(), 1735689602500);
  // Half a second past 602 is cut to the whole second, not rounded up.
  EXPECT_EQ(Clock::UtcNowUnixSeconds(), 1735689602);
  // The first number is a day of 86,400 seconds. The second is 3,723 seconds, which is 3,600 + 2 *
  // 60 + 3.
  micros = 86'400'000'000 + 3'723'000'000;  // next day, 01:02:03
  const auto now = Clock::UtcNow();
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::hh_mm_ss time(now - day);
  EXPECT_EQ(std::chrono::year_month_day(day), std::chrono::year(2025) / 1 / 2);
  EXPECT_EQ(time.hours().count(), 1);
  EXPECT_EQ(time.minutes().count(), 2);
  EXPECT_EQ(time.seconds().count(), 3);
  EXPECT_EQ(Clock::LocalNow().time_since_epoch(), now.time_since_epoch());
  // The LL suffix matters: eight hours are 28.8 billion microseconds, too many for a 32-bit int.
  platform.clock.localOffsetMicros = 8LL * 3600 * 1000000;
  EXPECT_EQ(Clock::LocalNowUnixMilliseconds() - Clock::UtcNowUnixMilliseconds(), 8LL * 3600 * 1000);
  // Before the epoch, seconds round towards the past.
  platform.clock.startUnixMicros = 0;
  // Integer division in C++ cuts towards zero and would turn -1 microsecond into 0 seconds.
  // Rounding down gives -1 in both units.
  micros = -1;
  EXPECT_EQ(Clock::UtcNowUnixSeconds(), -1);
  EXPECT_EQ(Clock::UtcNowUnixMilliseconds(), -1);
}

TEST_F(PlatformTest, WallClockReadsTheSystem) {
  platform.clock.wallClock = true;
  const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t read = Clock::UtcNowUnixMilliseconds();
  // Read after the first time stamp and in the same unit, so it should not be smaller. The minute
  // allowed above it leaves room for a slow machine.
  EXPECT_GE(read, before);
  EXPECT_LT(read - before, 60'000);
}

TEST_F(PlatformTest, QuitAndFrameRateSettingsAreRecorded) {
  // Starts at a code that is not passed below, so a hook that never ran would show.
  int hookCode = -1;
  platform.application.onQuit = [&](int code) { hookCode = code; };
  Application::SetTargetFrameRate(60);
  Application::SetVSyncCount(1);
  // Records the request and calls the hook, but returns, so the checks after it still run.
  Application::Quit(3);
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(platform.application.quitExitCode, 3);
  EXPECT_EQ(platform.application.quitCalls, 1);
  EXPECT_EQ(hookCode, 3);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_EQ(Application::VSyncCount(), 1);
}

TEST_F(PlatformTest, DeviceCallsAreRecorded) {
  Device::Vibrate();
  Device::Vibrate();
  Device::OpenUrl("https://example.org/store");
  // Repeated calls are counted one by one, not merged.
  EXPECT_EQ(Device::VibrateCount(), 2);
  ASSERT_EQ(Device::OpenedUrls().size(), 1u);
  EXPECT_EQ(Device::OpenedUrls()[0], "https://example.org/store");
}

TEST_F(PlatformTest, ScreenSizeAndSafeArea) {
  Screen::SetResolution(1440, 2560);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1440, 2560));  // follows the size while unset
  platform.screen.safeArea = Rect(0, 80, 1440, 2400);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 80, 1440, 2400));
  // Zero and negative sizes are raised to 1, which keeps divisions by the width or height defined.
  Screen::SetResolution(0, -5);
  EXPECT_EQ(Screen::Width(), 1);
  EXPECT_EQ(Screen::Height(), 1);
}

TEST_F(PlatformTest, FoldersAreKeptAbsolute) {
  struct Case {
    const char* name;
    std::filesystem::path in;
    std::filesystem::path expected;
  } cases[] = {
      {"absolute", "/srv/game/persist", "/srv/game/persist"},
      {"trailing slash", "/srv/game/persist/", "/srv/game/persist"},
      {"dots", "/srv/game/./a/../persist", "/srv/game/persist"},
      {"relative", "save", std::filesystem::current_path() / "save"},
  };
  // Paths are compared element by element, and a trailing slash counts as an empty last element.
  // The results match only if the slash and the dots are gone from what is kept.
  for (const auto& c : cases) {
    platform.SetPersistentDataPath(c.in);
    EXPECT_EQ(Folders::PersistentDataPath(), c.expected) << c.name;
  }
  platform.SetDataPath("/opt/game/data");
  platform.SetStreamingAssetsPath("/opt/game/data/StreamingAssets");
  EXPECT_EQ(Folders::DataPath(), "/opt/game/data");
  EXPECT_EQ(Folders::StreamingAssetsPath(), "/opt/game/data/StreamingAssets");
  // Makes sure that the valid paths logged nothing, so the error checked below comes from the
  // empty one.
  EXPECT_EQ(capture->Count(LogLevel::Error), 0);
  platform.SetPersistentDataPath("");
  // "save" comes from the last row of the table: an empty path is refused with an error and the
  // folder set before it stays.
  EXPECT_EQ(Folders::PersistentDataPath(), std::filesystem::current_path() / "save");
  EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "persistent data folder"));
}

}  // namespace
}  // namespace engine::platform
