// The harness: one engine per test, reset hooks, captured logs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

// This stands for process-wide state that outlives any one engine. The hook registered below is
// what puts it back to 0.
int g_singleton = 0;

TEST(TestEngineTest, ResetHooksRunWhenAnEngineStartsAndEnds) {
  // The static guard keeps a repeated run in the same process, as with --gtest_repeat, from
  // registering the hook again.
  static bool registered = false;
  if (!registered) {
    engine::test::OnReset([] { g_singleton = 0; });
    registered = true;
  }
  // Writing 5 before the engine and 9 inside it makes the two zero checks independent: one needs
  // the hook at construction, the other at destruction.
  g_singleton = 5;
  {
    engine::test::TestEngine engine;
    EXPECT_EQ(g_singleton, 0);
    EXPECT_EQ(engine::Engine::Current(), &engine.GetEngine());
    g_singleton = 9;
  }
  EXPECT_EQ(g_singleton, 0);
  EXPECT_EQ(engine::Engine::Current(), nullptr);
}

TEST(TestEngineTest, CapturesTheEngineLogsAndSeedsTheRandomSource) {
  engine::test::Options options;
  options.seed = 42;
  std::vector<int> first;
  {
    engine::test::TestEngine engine(options);
    engine::Debug::LogWarning("careful");
    EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Warning, "careful"));
    for (int i = 0; i < 4; ++i) first.push_back(engine::Random::Range(0, 1000));
  }
  // The first engine is already gone, so equal draws must come from the seed and the empty log
  // from a new capture.
  engine::test::TestEngine engine(options);
  std::vector<int> second;
  for (int i = 0; i < 4; ++i) second.push_back(engine::Random::Range(0, 1000));
  EXPECT_EQ(first, second);
  EXPECT_TRUE(engine.Logs().Entries().empty());
}

TEST(TestEngineTest, ThePlatformClockAndFoldersFollowTheEngine) {
  engine::test::Options options;
  options.data = std::filesystem::temp_directory_path() / "hex-engine-data";
  engine::test::TestEngine engine(options);
  const std::int64_t start = engine::platform::Clock::UtcNowUnixMicroseconds();
  EXPECT_EQ(start, 1735689600000000);  // 2025-01-01T00:00:00Z in frame 0
  engine.Step(60);
  // A frame is a whole number of microseconds, so 60 frames add 1,000,020, not exactly one second.
  EXPECT_EQ(engine::platform::Clock::UtcNowUnixMicroseconds() - start, 60 * 16'667);
  EXPECT_EQ(engine::platform::Folders::DataPath(), options.data);
}

}  // namespace
}  // namespace enginetest
