// Routines, waits and scheduled calls driven by the real frame loop, and how the owner's
// deactivation and destruction end them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::test::TestEngine;

// "<where>@<frame>" with where = Fixed or Frame (outside the fixed phase).
std::string Here() {
  // The same coroutine can resume inside or outside a fixed step, so the log entry records the
  // phase as well as the frame.
  return std::string(engine::TimeState::Current()->InFixedStep() ? "Fixed" : "Frame") + "@" +
         std::to_string(Time::FrameCount());
}

// The part before co_await runs within the StartRoutine call itself and the rest when the frame
// loop resumes the routine, so the two entries show both moments.
engine::Routine WaitOneFrame(std::vector<std::string>* log) {
  log->push_back("begin " + Here());
  co_await engine::WaitFrame();
  log->push_back("after " + Here());
}

TEST(RoutineTimingTest, ARoutineStartedInStartPassesWaitFrameInTheNextFrame) {
  TestEngine engine;
  std::vector<std::string> log;
  engine.Create("R")->AddComponent<Probe>(nullptr, "r", 0, [&](Probe& self, std::string_view hook) {
    if (hook == "Start") self.StartRoutine(WaitOneFrame(&log));
  });
  engine.Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin Frame@1", "after Frame@2"}));
}

engine::Task<> RealDelayAtFixed(std::vector<std::string>* log, engine::CancellationToken token) {
  // The delay counts unscaled time but may only complete inside a fixed step. The token ties the
  // wait to the component that started it.
  co_await engine::Delay(0.5f, engine::TimeBase::Unscaled, engine::Timing::FixedUpdate, token);
  log->push_back(Here());
}

TEST(RoutineTimingTest, ARealHalfSecondDelayAtFixedUpdateAwaitedInFrame2ResumesInFrame32) {
  TestEngine engine;
  std::vector<std::string> log;
  engine.Create("D")->AddComponent<Probe>(nullptr, "d", 0, [&](Probe& self, std::string_view hook) {
    // The frame check starts the delay once, since Update runs in each frame. Forget() lets the
    // task go on without anyone awaiting it.
    if (hook == "Update" && Time::FrameCount() == 2) RealDelayAtFixed(&log, self.LifetimeToken()).Forget();
  });
  // Frames 1 to 31 leave 29 frames after the await, or 29 * 16 667 = 483 343 µs, which is short of
  // 500 000. Frame 32 makes it 500 010 µs.
  engine.Step(31);
  EXPECT_TRUE(log.empty());
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Fixed@32"}));
}

TEST(RoutineTimingTest, ARealDelayAtFixedUpdateWaitsForTheFirstFixedStepAfterAPause) {
  TestEngine engine;
  std::vector<std::string> log;
  engine.Create("D")->AddComponent<Probe>(nullptr, "d", 0, [&](Probe& self, std::string_view hook) {
    if (hook == "Update" && Time::FrameCount() == 2) {
      RealDelayAtFixed(&log, self.LifetimeToken()).Forget();
      // The scale drops to 0 only after the delay has begun. Its unscaled half second is over by
      // frame 32, yet it has to stay pending because its timing needs a fixed step.
      Time::SetScale(0);
    }
  });
  engine.Step(40);
  EXPECT_TRUE(log.empty()) << "no fixed step runs at time scale 0";
  Time::SetScale(1);
  engine.Step(1);  // frame 41: the kept accumulator 13 334 + 16 667 reaches a step
  EXPECT_EQ(log, (std::vector<std::string>{"Fixed@41"}));
}

// The two waits are separate awaitables, hence the branch around co_await. The log entry is
// written only after the chosen wait has ended.
engine::Routine WaitThenLog(std::vector<std::string>* log, bool real, float seconds) {
  if (real) {
    co_await engine::WaitSecondsReal(seconds);
  } else {
    co_await engine::WaitSeconds(seconds);
  }
  log->push_back(Here());
}

// One row of the wait table: which clock is awaited, for how long and at which time scale, and the
// frame in which the routine must go on.
struct WaitCase {
  const char* name;
  bool real;
  float seconds;
  float scale;
  int resumeFrame;  // started in frame 1's Start
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

// The starting frame adds nothing to the sum. At full speed 0.05 s needs three frames (50 001 µs),
// so the routine resumes in frame 4; at half speed it needs six (6 * 8 334 = 50 004 µs), so frame
// 7. A wait of zero still passes to frame 2.
TEST_P(RoutineWaitTest, ResumesInTheRoutineStepOnceTheSummedTimeReachesTheWait) {
  const WaitCase& c = GetParam();
  TestEngine engine;
  // Set before the first step, so the whole wait runs at this scale.
  Time::SetScale(c.scale);
  std::vector<std::string> log;
  engine.Create("W")->AddComponent<Probe>(nullptr, "w", 0, [&](Probe& self, std::string_view hook) {
    if (hook == "Start") self.StartRoutine(WaitThenLog(&log, c.real, c.seconds));
  });
  // Stopping one frame short and then adding a single step pins the resume to exactly one frame,
  // neither earlier nor later.
  engine.Step(c.resumeFrame - 1);
  EXPECT_TRUE(log.empty()) << "resumed too early: " << (log.empty() ? "" : log[0]);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Frame@" + std::to_string(c.resumeFrame)}));
}

// Scaled: frames 2.. add 16 667 µs (8 334 at half speed); real: the clock difference since frame 1.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"ScaledThreeFrames", false, 0.05f, 1.f, 4},
                                           WaitCase{"ScaledHalfSpeed", false, 0.05f, 0.5f, 7},
                                           WaitCase{"ScaledZeroIsNextFrame", false, 0.f, 1.f, 2},
                                           WaitCase{"RealWhilePaused", true, 0.05f, 0.f, 4},
                                           WaitCase{"RealExactlyOneFrame", true, 0.016667f, 1.f, 2}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(ScheduledCallTest, CallsAfterScaledDelayByCallableOrRegisteredMethod) {
  // Calls scheduled by name alone are looked up among the registered methods, so Probe must be
  // registered before "Bump" can be found.
  RegisterProbe();
  TestEngine engine;
  Probe& p = engine.Create("S")->AddComponent<Probe>(nullptr, "s");
  std::vector<std::string> log;
  p.ScheduleCall("Lambda", 0.05f, [&] { log.push_back("lambda " + Here()); });
  // No callable is given, so the name selects the method. 20 000 µs are not reached in frame 1 (16
  // 667) but in frame 2 (33 334), where value turns 1.
  p.ScheduleCall("Bump", 0.02f);
  // At 10 000 µs this call would be due in frame 1 already, so the empty log after frame 2 proves
  // that the cancellation held.
  p.ScheduleCall("Cancelled", 0.01f, [&] { log.push_back("cancelled ran"); });
  EXPECT_TRUE(p.IsScheduled("Cancelled"));
  p.CancelScheduledCall("Cancelled");
  EXPECT_FALSE(p.IsScheduled("Cancelled"));
  // Made in frame 0 and counted from frame 1 on: 16 667, 33 334, 50 001 µs.
  engine.Step(1);
  EXPECT_EQ(p.value, 0);
  engine.Step(1);
  EXPECT_EQ(p.value, 1);
  EXPECT_TRUE(log.empty());
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"lambda Frame@3"}));
  // A call that has run leaves the schedule by itself.
  EXPECT_FALSE(p.IsScheduled("Lambda"));

  // Neither a callable nor a method stands behind this name. Scheduling it must not break the
  // frame loop, only log an error that names it.
  p.ScheduleCall("Missing", 0.f);
  engine.Step(2);
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "Missing"));
}

// Endless by design: it runs until its owner stops it. The count goes up after the wait, so
// starting the routine adds no tick, and each resumed frame adds one.
engine::Routine Ticker(int* ticks) {
  for (;;) {
    co_await engine::WaitFrame();
    ++*ticks;
  }
}

TEST(RoutineOwnerTest, DeactivationStopsRoutinesAndCallsButDisablingDoesNot) {
  TestEngine engine;
  Ref<SceneObject> o = engine.Create("O");
  Probe& p = o->AddComponent<Probe>(nullptr, "p");
  int ticks = 0, calls = 0;
  p.StartRoutine(Ticker(&ticks));
  p.ScheduleCall("Later", 0.1f, [&] { ++calls; });
  engine.Step(2);  // started in frame 0: ticks in frames 1 and 2
  EXPECT_EQ(ticks, 2);

  p.SetEnabled(false);
  engine.Step(1);
  EXPECT_EQ(ticks, 3) << "a disabled behaviour keeps its routines";
  EXPECT_TRUE(p.IsScheduled("Later"));

  // Deactivation drops the scheduled call at once, before another step runs.
  o->SetActive(false);
  EXPECT_FALSE(p.IsScheduled("Later"));
  engine.Step(10);
  o->SetActive(true);
  // Reactivation must not revive anything. The call was due after 100 000 µs, in frame 6, and the
  // steps go up to frame 16, so a surviving call or routine would show in the counters.
  engine.Step(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(calls, 0);

  // Starting a routine on an inactive object is refused with an empty handle and a logged error
  // instead of an exception.
  const engine::RoutineHandle refused = [&] {
    o->SetActive(false);
    return p.StartRoutine(Ticker(&ticks));
  }();
  EXPECT_FALSE(refused);
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "inactive"));
}

TEST(RoutineOwnerTest, DestructionStopsRoutinesSilently) {
  TestEngine engine;
  Ref<SceneObject> o = engine.Create("O");
  Probe& p = o->AddComponent<Probe>(nullptr, "p");
  int ticks = 0;
  engine::RoutineHandle h = p.StartRoutine(Ticker(&ticks));
  engine.Step(2);
  EXPECT_TRUE(h.IsRunning());
  // Destroy only marks the object; it is taken down in the destroy pass of the next step. The
  // routine therefore still gets its tick in frame 3, which is why the final count is 3 and not 2.
  engine::Destroy(*o);
  engine.Step(1);  // the routine step comes before the destroy pass
  EXPECT_FALSE(h.IsRunning());
  engine.Step(3);
  EXPECT_EQ(ticks, 3);
  // Stopping a routine through destruction is normal, so it may not log at any level.
  EXPECT_EQ(engine.Logs().Entries().size(), 0u);
}

// Ten seconds are about 600 frames, far more than the test steps, so only the token can end this
// wait. The exception is caught here to record when it arrives.
engine::Task<> GuardedWait(std::vector<std::string>* log, engine::CancellationToken token) {
  try {
    co_await engine::Delay(10.f, engine::TimeBase::Scaled, engine::Timing::Update, token);
    log->push_back("finished");
  } catch (const engine::OperationCanceled&) {
    log->push_back("cancelled " + Here());
  }
}

TEST(RoutineOwnerTest, AWaitOnTheLifetimeTokenEndsWithOperationCanceledAfterDestruction) {
  TestEngine engine;
  Ref<SceneObject> o = engine.Create("O");
  Probe& p = o->AddComponent<Probe>(nullptr, "p");
  std::vector<std::string> log;
  GuardedWait(&log, p.LifetimeToken()).Forget();
  engine.Step(2);
  engine::Destroy(*o);
  engine.Step(1);  // the token is cancelled in frame 3's destroy pass
  // Cancelling the token does not resume the coroutine on the spot: nothing is logged in frame 3,
  // and the exception reaches it in frame 4.
  EXPECT_TRUE(log.empty());
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cancelled Frame@4"}));
}

// Waiting first makes the throw happen while the frame loop resumes the routine, not inside
// StartRoutine, where the test itself would be the caller.
engine::Routine Failing() {
  co_await engine::WaitFrame();
  throw std::runtime_error("routine failed");
}

TEST(RoutineOwnerTest, AFailingRoutineIsLoggedAndTheFrameGoesOn) {
  Trace trace;  // outlives the engine
  TestEngine engine;
  Ref<SceneObject> o = engine.Create("O");
  o->AddComponent<Probe>(&trace, "p").StartRoutine(Failing());
  engine.Step(2);
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Exception, "routine failed"));
  // The routine starts in frame 0 and throws in frame 1. The same component still gets LateUpdate
  // in frame 2, so the failure ended neither the loop nor its owner.
  EXPECT_TRUE(trace.Has("p.LateUpdate@2"));
}

}  // namespace
}  // namespace enginetest
