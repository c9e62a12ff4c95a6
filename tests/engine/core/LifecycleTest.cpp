// The process-wide reset hook.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/test/LogCapture.h"

namespace enginetest {
namespace {

TEST(LifecycleResetTest, HooksRunInRegistrationOrderAndAThrowingOneDoesNotStopTheRest) {
  engine::test::LogCapture capture;
  // Static because the hooks stay registered after this test returns; they may not refer to its
  // locals.
  static std::vector<std::string> calls;
  static bool armed = false;
  // The static initialiser registers the three hooks once per process, however often the body is
  // entered.
  static const bool hooked = [] {
    engine::Lifecycle::OnReset([] {
      if (armed) calls.push_back("first");
    });
    engine::Lifecycle::OnReset([] {
      if (armed) throw std::runtime_error("hook failed");
    });
    // Registers one more hook from within a reset. The static inside keeps later resets from
    // adding it again.
    engine::Lifecycle::OnReset([] {
      if (!armed) return;
      calls.push_back("third");
      // Added while resetting: takes part from the next reset on.
      static const bool late = engine::Lifecycle::OnReset([] {
        if (armed) calls.push_back("late");
      });
      (void)late;
    });
    return true;
  }();
  (void)hooked;
  // While this is false the hooks do nothing, so resets made by other tests neither record nor
  // throw.
  armed = true;
  calls.clear();
  engine::Lifecycle::Reset();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(capture.Sink().Contains(engine::LogLevel::Exception, "hook failed"));
  calls.clear();
  engine::Lifecycle::Reset();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
  armed = false;
}

}  // namespace
}  // namespace enginetest
