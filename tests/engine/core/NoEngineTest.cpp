// Facilities reached while no engine runs refuse what nothing would keep, with one logged error.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Lifecycle.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/test/LogCapture.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/TweenManager.h"

namespace enginetest {
namespace {

using engine::LogLevel;

// One refused facility. The same refused call is run twice per test, so it has to give the same
// answer each time.
struct RefusalCase {
  // Also becomes the test name suffix, so it must be unique and made of characters GoogleTest
  // accepts in names.
  std::string name;
  // Runs the refused call; returns whether its effect is nowhere to be seen.
  std::function<bool()> refused;
  // The full text expected in the log, compared as a whole and not as a substring.
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

std::vector<RefusalCase> Cases() {
  return {
      {.name = "PreferenceWrite",
       .refused =
           [] {
             // Two writes are refused but the expected message names the first key alone: the
             // second refusal is silent, since one error is logged per reset.
             engine::Prefs::SetInt("FirstLaunch", 1);
             engine::Prefs::SetString("Name", "a");
             return engine::Prefs::Current() == nullptr;
           },
       .message = "Prefs.SetInt(\"FirstLaunch\"): no engine is running; the preference is not written"},
      {.name = "PreferenceRead",
       .refused = [] { return engine::Prefs::GetInt("FirstLaunch", 7) == 7 && !engine::Prefs::HasKey("FirstLaunch"); },
       .message = "Prefs.GetInt(\"FirstLaunch\"): no engine is running; the default value is given"},
      {.name = "PreferenceBatch",
       .refused =
           [] {
             // Filling a batch needs no store; the refusal comes at WriteBatch, whose message
             // carries the first key of the batch. IsHealthy is also false while no store is
             // installed.
             engine::PrefsBatch batch;
             batch.SetInt("FirstLaunch", 1);
             batch.SetString("Name", "a");
             return !engine::Prefs::WriteBatch(batch) && !engine::Prefs::IsHealthy();
           },
       .message = "Prefs.WriteBatch(\"FirstLaunch\"): no engine is running; the preference is not written"},
      {.name = "Tween",
       .refused =
           [] {
             // Captured by reference, so a tween that ran by mistake would show here: value would
             // move from 0 towards 1, or called would turn true. Both handles must be inactive,
             // OnComplete must accept such a handle, and a delay of 0 must not call at once.
             float value = 0.f;
             bool called = false;
             engine::tween::Tween t = engine::tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f);
             t.OnComplete([&] { called = true; });
             const engine::tween::Tween again = engine::tween::CallAfter(0.f, [&] { called = true; });
             return !t.IsActive() && !again.IsActive() && !called && value == 0.f;
           },
       .message = "Tween: no engine is running; the tween is not started"},
      {.name = "Sequence",
       .refused = [] { return !engine::tween::NewSequence().IsActive(); },
       .message = "Tween: no engine is running; the tween is not started"},
      {.name = "TimeScale",
       .refused =
           [] {
             engine::Time::SetScale(0.5f);
             // Checks just that the refused 0.5 didn't take; it makes no claim about which scale
             // is read without an engine.
             return engine::Time::Scale() != 0.5f;
           },
       .message = "Time::SetScale: no engine is running; the setting is not changed"},
  };
}

class NoEngineTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  // A fatal assertion here keeps the test body from running, so an engine left behind by another
  // test shows up as this failure and not as a missing refusal.
  void SetUp() override {
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    ASSERT_EQ(engine::tween::TweenManager::Current(), nullptr);
    engine::Lifecycle::Reset();  // refusals are logged once per reset
  }
  engine::test::LogCapture capture;
};

// The first call must log the exact message and the second must be refused without logging, so the
// error count ends at 1 and not 2.
TEST_P(NoEngineTest, TheCallIsRefusedWithOneLoggedError) {
  const RefusalCase& c = GetParam();
  EXPECT_TRUE(c.refused());
  EXPECT_TRUE(capture.Sink().Contains(LogLevel::Error, c.message)) << "logged: " << capture.Sink().Count(LogLevel::Error);
  EXPECT_TRUE(c.refused());
  EXPECT_EQ(capture.Sink().Count(LogLevel::Error), 1) << "logged once";
}

INSTANTIATE_TEST_SUITE_P(Facilities, NoEngineTest, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return p.param.name; });

// The refusal of "a" is logged and that of "b" is silent, giving 1. After the reset "c" is logged,
// giving 2, because the reset rearms the message but leaves the captured log as it was.
TEST(NoEngineResetTest, EachResetLogsTheNextRefusalAgain) {
  engine::test::LogCapture capture;
  engine::Lifecycle::Reset();
  engine::Prefs::SetInt("a", 1);
  engine::Prefs::SetInt("b", 1);
  EXPECT_EQ(capture.Sink().Count(LogLevel::Error), 1);
  engine::Lifecycle::Reset();
  engine::Prefs::SetInt("c", 1);
  EXPECT_TRUE(capture.Sink().Contains(LogLevel::Error,
                                      "Prefs.SetInt(\"c\"): no engine is running; the preference is not written"));
  EXPECT_EQ(capture.Sink().Count(LogLevel::Error), 2);
}

TEST(NoEngineResetTest, AnInstalledStoreTakesTheWritesAgain) {
  engine::test::LogCapture capture;
  engine::MemoryPrefs store;
  {
    // The store is current for this block only. It is declared outside so that the value can be
    // read back from it directly once the scope has ended.
    engine::IPrefsStore::Scope installed(&store);
    engine::Prefs::SetInt("FirstLaunch", 1);
  }
  EXPECT_EQ(store.GetInt("FirstLaunch", 0), 1);
  EXPECT_EQ(capture.Sink().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace enginetest
