/*
 * Plays simulated frames against named delayed calls and checks when they run, in what order, and
 * whether they run at all. The frame-based tests schedule calls either before the first frame or
 * from actions registered with the driver; Step then plays the frames, and the calls write what
 * happened into a string or trace that is compared afterwards. Those locals are captured by
 * reference, so they must outlive the stepping. The last test creates no driver and so leaves the
 * host without a scheduler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/DurationToMicros.h"
#include "engine/tasks/RoutineHost.h"
#include "tests/engine/tasks/FrameLoopDriver.h"

namespace engine::tasktest {
namespace {

using Trace = std::vector<std::string>;

// One row: a call delayed by `seconds` is scheduled in the given frame and phase while time runs
// at `scale`. `expected` is the "frame:phase" text the call should record.
struct CallCase {
  const char* name;
  float seconds;
  std::int64_t frame;
  Phase phase;
  float scale;
  const char* expected;  // "" : not yet after 30 frames
};
// GoogleTest finds this through argument-dependent lookup and prints the case name in failures;
// without it the struct would show up as raw bytes.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class ScheduledCallTiming : public ::testing::TestWithParam<CallCase> {};

TEST_P(ScheduledCallTiming, RunsInTheRoutineStepOnceScaledTimePassed) {
  const CallCase& c = GetParam();
  FrameLoopDriver loop;
  loop.SetScale(c.scale);
  RoutineHost host;
  std::string where;
  // The action runs inside Step, at that phase of that frame, so the delay counts from there and
  // not from the start of the loop.
  loop.At(c.frame, c.phase, [&] {
    host.Schedule("Fire", DurationToMicros(c.seconds), [&] {
      where = loop.Where();
      EXPECT_FALSE(host.IsScheduled("Fire")) << "no longer pending while it runs";
    });
    EXPECT_TRUE(host.IsScheduled("Fire"));
  });
  loop.Step(30);
  EXPECT_EQ(where, c.expected);
  // A call that ran must be gone from the host, and one that did not must still be pending.
  EXPECT_EQ(host.IsScheduled("Fire"), where.empty());
}

// With 16667 us frames, 0.1 s from frame 1 takes six more frames (6 x 16667 = 100002), hence frame
// 7; half scale takes twelve, hence 13. A zero delay set in frame 1's Update still skips that
// frame's routine step and runs in frame 2.
INSTANTIATE_TEST_SUITE_P(Cases, ScheduledCallTiming,
                         ::testing::Values(CallCase{.name = "Zero",
                                                    .seconds = 0.f,
                                                    .frame = 1,
                                                    .phase = Phase::Update,
                                                    .scale = 1.f,
                                                    .expected = "2:Routines"},
                                           CallCase{.name = "ZeroFromTheRoutineStep",
                                                    .seconds = 0.f,
                                                    .frame = 1,
                                                    .phase = Phase::Routines,
                                                    .scale = 1.f,
                                                    .expected = "2:Routines"},
                                           CallCase{.name = "TenthSecond",
                                                    .seconds = 0.1f,
                                                    .frame = 1,
                                                    .phase = Phase::Update,
                                                    .scale = 1.f,
                                                    .expected = "7:Routines"},
                                           CallCase{.name = "HalfScale",
                                                    .seconds = 0.1f,
                                                    .frame = 1,
                                                    .phase = Phase::Start,
                                                    .scale = 0.5f,
                                                    .expected = "13:Routines"},
                                           CallCase{.name = "StandsStillAtScale0",
                                                    .seconds = 0.1f,
                                                    .frame = 1,
                                                    .phase = Phase::Update,
                                                    .scale = 0.f,
                                                    .expected = ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// Time reaches 0.3 s in frame 3 and 0.4 s in frame 4, so all three calls run in frame 4. Due time
// decides first (B before A); the tie between A and C goes by scheduling order, even across two
// hosts.
TEST(ScheduledCalls, RunInTheOrderTheyFellDue) {
  FrameLoopDriver loop(100'000);  // 0.1 s frames: several calls fall due within one frame
  RoutineHost first, second;
  Trace trace;
  const auto record = [&trace, &loop](std::string name) {
    // The name is copied into the returned lambda because the parameter is gone by the time the
    // call runs.
    return [&trace, &loop, name] { trace.push_back(name + " " + loop.Where()); };
  };
  loop.At(1, Phase::Update, [&] {
    first.Schedule("A", DurationToMicros(0.25f), record("A"));   // due at 0.35 s
    second.Schedule("C", DurationToMicros(0.25f), record("C"));  // due with A, scheduled after it
  });
  loop.At(2, Phase::Update, [&] { second.Schedule("B", DurationToMicros(0.12f), record("B")); });  // due at 0.32 s
  loop.Step(5);
  EXPECT_EQ(trace, (Trace{"B 4:Routines", "A 4:Routines", "C 4:Routines"}));
}

TEST(ScheduledCalls, CancelByNameOrAllAndRescheduleFromACall) {
  FrameLoopDriver loop;
  RoutineHost host;
  Trace trace;
  // Two calls may be pending under one name, and a single Cancel removes both.
  host.Schedule("Twice", 0, [&] { trace.push_back("twice 1"); });
  host.Schedule("Twice", 0, [&] { trace.push_back("twice 2"); });
  // Scheduled before the first frame, so a zero delay is already due in frame 1.
  host.Schedule("Kept", 0, [&] {
    trace.push_back("kept " + loop.Where());
    host.Schedule("Again", 0, [&] { trace.push_back("again " + loop.Where()); });  // next frame, not this pass
  });
  host.Cancel("Twice");
  host.Cancel("Missing");
  EXPECT_FALSE(host.IsScheduled("Twice"));
  EXPECT_TRUE(host.IsScheduled("Kept"));
  loop.Step(3);
  EXPECT_EQ(trace, (Trace{"kept 1:Routines", "again 2:Routines"}));

  host.Schedule("One", 0, [&] { trace.push_back("one"); });
  host.Schedule("Two", 0, [&] { trace.push_back("two"); });
  host.CancelAll();
  EXPECT_FALSE(host.IsScheduled("One"));
  loop.Step(2);
  // The trace keeps its two earlier entries, so neither cancelled call ran.
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_EQ(loop.Scheduler().PendingCallCount(), 0u);
}

TEST(ScheduledCalls, ACallMayFailCancelLaterOnesOrDestroyItsHost) {
  FrameLoopDriver loop;
  auto host = std::make_unique<RoutineHost>();
  RoutineHost other;
  Trace trace;
  host->Schedule("Throws", 0, [&] {
    trace.push_back("throws");
    // The exception must end up in the log without stopping the calls behind it in the same pass.
    throw std::runtime_error("call failed");
  });
  other.Schedule("CancelsLater", 0, [&] {
    trace.push_back("cancels");
    // "Later" is already due in this very pass, so cancelling has to work on calls the pass has
    // not reached yet.
    other.Cancel("Later");
  });
  other.Schedule("Later", 0, [&] { trace.push_back("later"); });
  other.Schedule("DestroysHost", 0, [&] {
    trace.push_back("destroys");
    // Destroying a host in mid-pass drops its remaining call, while those of the other host go on.
    host.reset();
  });
  host->Schedule("OfDestroyedHost", 0, [&] { trace.push_back("of destroyed host"); });
  other.Schedule("Last", 0, [&] { trace.push_back("last"); });
  loop.Step(2);
  EXPECT_EQ(trace, (Trace{"throws", "cancels", "destroys", "last"}));
  EXPECT_TRUE(loop.Logs().Contains(LogLevel::Exception, "call failed"));
}

TEST(ScheduledCalls, WithoutSchedulerTheCallIsRefusedWithAnError) {
  Logger logger;
  auto capture = std::make_shared<CaptureSink>();
  logger.AddSink(capture);
  Logger::SetCurrent(&logger);
  {
    RoutineHost host;
    host.Schedule("Orphan", 0, [] {});
    EXPECT_FALSE(host.IsScheduled("Orphan"));
  }
  // The logger is a local, so the global pointer to it is cleared before it goes out of scope.
  Logger::SetCurrent(nullptr);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "No task scheduler is running: the call 'Orphan' was not scheduled"));
}

}  // namespace
}  // namespace engine::tasktest
