/*
 * Checks when coroutine routines resume, how they are stopped and what becomes of their
 * exceptions. A RoutineHost runs a routine's first step inside Start; after that the frame loop or
 * the completion of an awaited task carries it on. The routines write to a trace or to flags owned
 * by the test, which the test compares once it has stepped the loop. Where a test has a loop, it
 * is declared before the host, so the host and its suspended routines are destroyed while the
 * engine still exists.
 */
#include "engine/tasks/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/RoutineHost.h"
#include "tests/engine/tasks/FrameLoopDriver.h"

namespace engine::tasktest {
namespace {

// Lives as a local inside a coroutine, so its destructor reports the moment the frame is
// destroyed, even if the body never ran to its end. The flag it points to must outlive that frame.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

using Trace = std::vector<std::string>;

// ---- Routine wait timings -------------------------------------------------------------------------

Routine AwaitTwice(Awaitable (*make)(), FrameLoopDriver* loop, Trace* trace) {
  // Written before the first wait, so this entry tells the frame and phase in which Start was
  // called.
  trace->push_back("start " + loop->Where());
  co_await make();
  trace->push_back(loop->Where());
  // A second wait, begun from inside the routine step, shows that the count starts afresh from the
  // frame of the first resume.
  co_await make();
  trace->push_back(loop->Where());
}

// The wait functions are wrapped so that a test case can hold a plain function pointer without
// arguments and get a fresh awaitable for each co_await.
Awaitable OneFrame() { return WaitFrame(); }
Awaitable ZeroSeconds() { return WaitSeconds(0.f); }
Awaitable NegativeSeconds() { return WaitSeconds(-1.f); }
Awaitable TenthSecond() { return WaitSeconds(0.1f); }
Awaitable TenthSecondReal() { return WaitSecondsReal(0.1f); }
Awaitable ZeroDelayAtRoutines() { return Delay(0.f, TimeBase::Scaled, Timing::Routines); }

// frame and phase say where the routine is started, and expected is the whole trace, its start
// entry included. Three entries mean the routine finished; fewer mean it is still waiting.
struct RoutineWaitCase {
  const char* name;
  Awaitable (*make)();
  std::int64_t frame;
  Phase phase;
  float scale;
  Trace expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RoutineWaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWait : public ::testing::TestWithParam<RoutineWaitCase> {};

TEST_P(RoutineWait, ResumesInTheRoutineStepFromTheNextFrameOn) {
  const RoutineWaitCase& c = GetParam();
  FrameLoopDriver loop;
  // Set before the first Step, so the scale already holds when frame 1 begins.
  loop.SetScale(c.scale);
  RoutineHost host;
  Trace trace;
  // The action is only stored here and runs inside Step below; it captures by reference, so host
  // and trace must still exist then.
  loop.At(c.frame, c.phase, [&] {
    host.Start(AwaitTwice(c.make, &loop, &trace));
    EXPECT_EQ(trace.size(), 1u) << "the first step runs inside Start";
  });
  // Thirty frames reach past the latest expected resume, frame 25 at half scale.
  loop.Step(30);
  EXPECT_EQ(trace, c.expected);
  // A routine that finished leaves the host's count; the one standing still at scale 0 stays in
  // it.
  EXPECT_EQ(host.RunningCount(), c.expected.size() == 3 ? 0u : 1u);
}

// With frames of 16,667 µs, 0.1 s is reached after six (100,002 µs): started in frame 1, the waits
// end in frames 7 and 13. At half scale a frame adds about 8,333.5 µs, so it takes twelve: frames
// 13 and 25. Zero and negative times still cost one frame, as WaitFrame does.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWait,
    ::testing::Values(RoutineWaitCase{.name = "WaitFrame",
                                      .make = OneFrame,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 1.f,
                                      .expected = {"start 1:Update", "2:Routines", "3:Routines"}},
                      RoutineWaitCase{.name = "WaitFrameFromTheRoutineStep",
                                      .make = OneFrame,
                                      .frame = 1,
                                      .phase = Phase::Routines,
                                      .scale = 1.f,
                                      .expected = {"start 1:Routines", "2:Routines", "3:Routines"}},
                      RoutineWaitCase{.name = "ZeroSeconds",
                                      .make = ZeroSeconds,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 1.f,
                                      .expected = {"start 1:Update", "2:Routines", "3:Routines"}},
                      RoutineWaitCase{.name = "NegativeSeconds",
                                      .make = NegativeSeconds,
                                      .frame = 1,
                                      .phase = Phase::Start,
                                      .scale = 1.f,
                                      .expected = {"start 1:Start", "2:Routines", "3:Routines"}},
                      RoutineWaitCase{.name = "Seconds",
                                      .make = TenthSecond,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 1.f,
                                      .expected = {"start 1:Update", "7:Routines", "13:Routines"}},
                      RoutineWaitCase{.name = "SecondsAtHalfScale",
                                      .make = TenthSecond,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 0.5f,
                                      .expected = {"start 1:Update", "13:Routines", "25:Routines"}},
                      RoutineWaitCase{.name = "SecondsStandStillAtScale0",
                                      .make = TenthSecond,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 0.f,
                                      .expected = {"start 1:Update"}},
                      RoutineWaitCase{.name = "RealSecondsRunAtScale0",
                                      .make = TenthSecondReal,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 0.f,
                                      .expected = {"start 1:Update", "7:Routines", "13:Routines"}},
                      // a Timing::Routines continuation runs before the routine waits of the same step
                      RoutineWaitCase{.name = "DelayAtRoutinesTiming",
                                      .make = ZeroDelayAtRoutines,
                                      .frame = 1,
                                      .phase = Phase::Update,
                                      .scale = 1.f,
                                      .expected = {"start 1:Update", "1:Routines", "2:Routines"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Awaits WaitFrame at the awkward moment: already inside the routine step of frame 1, but before
// that step has gone through its routine waits.
Routine WaitFrameFromContinuation(FrameLoopDriver* loop, Trace* trace) {
  co_await Delay(0.f, TimeBase::Scaled, Timing::Routines);  // resumed in step 8, before the routine waits
  trace->push_back("continuation " + loop->Where());
  co_await WaitFrame();
  trace->push_back(loop->Where());
}

TEST(RoutineWaitFrame, NeverEndsInTheFrameItWasAwaitedIn) {
  FrameLoopDriver loop;
  RoutineHost host;
  Trace trace;
  loop.At(1, Phase::Update, [&] { host.Start(WaitFrameFromContinuation(&loop, &trace)); });
  loop.Step(3);
  // If the new wait were picked up by the pass about to run, the second entry would read
  // 1:Routines.
  EXPECT_EQ(trace, (Trace{"continuation 1:Routines", "2:Routines"}));
}

// ---- Awaiting tasks -------------------------------------------------------------------------------

Routine AwaitValue(Task<int> task, Trace* trace) {
  // The task is a parameter and so is kept in the coroutine frame, which keeps it alive for as
  // long as the routine waits on it.
  const int v = co_await task;
  trace->push_back("got " + std::to_string(v));
  co_await WaitFrame();
  trace->push_back("after frame");
}

TEST(RoutineAwaitingTask, ResumesWhenTheTaskEnds) {
  FrameLoopDriver loop;
  RoutineHost host;
  Trace trace;
  CompletionSource<int> source;
  RoutineHandle handle = host.Start(AwaitValue(source.GetTask(), &trace));
  loop.Step(2);
  EXPECT_TRUE(trace.empty());
  // Completing the source resumes the routine inside this call, so the trace is checked without
  // stepping a frame.
  source.TrySetResult(4);
  EXPECT_EQ(trace, (Trace{"got 4"}));
  loop.Step();
  EXPECT_EQ(trace, (Trace{"got 4", "after frame"}));
  EXPECT_FALSE(handle.IsRunning());
  // The handle stays true after its routine has ended: the conversion tells that it was given a
  // routine, IsRunning whether that routine still runs.
  EXPECT_TRUE(static_cast<bool>(handle));

  host.Start(AwaitValue(Task<int>::FromResult(1), &trace));  // finished task: goes on inline
  EXPECT_EQ(trace.back(), "got 1");
}

// ---- Stopping ------------------------------------------------------------------------------------

Routine WaitGuarded(Awaitable (*make)(), Task<> task, bool* destroyed, bool* resumed) {
  // Placed before the wait so that the guard already exists when the routine is stopped while
  // suspended. The resumed flag is set only if the wait returns normally.
  FrameGuard guard{destroyed};
  // A null make selects the task; callers that pass a make function may leave the task empty.
  if (make) {
    co_await make();
  } else {
    co_await task;
  }
  *resumed = true;
}

// 0.05 s is three frames of 16,667 µs (50,001 µs), well within the ten frames the stop test steps.
Awaitable LongDelay() { return Delay(0.05f); }
Awaitable ShortFixedDelay() { return Delay(0.f, TimeBase::Unscaled, Timing::FixedUpdate); }
Awaitable NextUpdate() { return NextFrame(); }

enum class Stopper { Handle, All, HostGone };

// The cases below fill this by position, so the order of the fields matters.
struct StopCase {
  const char* name;
  Awaitable (*make)();  // null: a task
  Stopper stopper;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedRoutine : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedRoutine, IsNeverResumedAndItsFrameIsFreed) {
  const StopCase& c = GetParam();
  FrameLoopDriver loop;
  // Held by pointer so that the HostGone case can destroy the host in the middle of the test.
  auto host = std::make_unique<RoutineHost>();
  CompletionSource<> source;
  bool destroyed = false, resumed = false;
  RoutineHandle handle = host->Start(WaitGuarded(c.make, source.GetTask(), &destroyed, &resumed));
  ASSERT_TRUE(host->IsRunning(handle));
  switch (c.stopper) {
    case Stopper::Handle: host->Stop(handle); break;
    case Stopper::All: host->StopAll(); break;
    case Stopper::HostGone: host.reset(); break;
  }
  // Checked before any frame is stepped, so the frame must have been freed inside the stopping
  // call itself.
  EXPECT_TRUE(destroyed) << "stopping destroys the frame at once";
  // Also asked when the host is already destroyed: a handle must be able to outlive its host and
  // then report false.
  EXPECT_FALSE(handle.IsRunning());
  // In the task cases this completes what the stopped routine was waiting for, and must not resume
  // the destroyed frame.
  source.TrySetResult();
  // Ten frames are about 167 ms, longer than the longest wait among the cases (0.1 s), so a wait
  // left behind would have come due.
  loop.Step(10);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(loop.Scheduler().PendingWaitCount(), 0u);
  EXPECT_EQ(loop.Logs().Entries().size(), 0u);
}

// Pairs different kinds of wait with one way of stopping each, not the full product; a null make
// stands for waiting on the task.
INSTANTIATE_TEST_SUITE_P(Cases, StoppedRoutine,
                         ::testing::Values(StopCase{"WaitFrameByHandle", OneFrame, Stopper::Handle},
                                           StopCase{"WaitSecondsByStopAll", TenthSecond, Stopper::All},
                                           StopCase{"DelayByHostGone", LongDelay, Stopper::HostGone},
                                           StopCase{"FixedDelayByHandle", ShortFixedDelay, Stopper::Handle},
                                           StopCase{"NextFrameByStopAll", NextUpdate, Stopper::All},
                                           StopCase{"TaskByHandle", nullptr, Stopper::Handle},
                                           StopCase{"TaskByHostGone", nullptr, Stopper::HostGone}),
                         [](const auto& p) { return std::string(p.param.name); });

Routine StopsItself(RoutineHost* host, bool destroyHost, std::unique_ptr<RoutineHost>* owner, bool* destroyed,
                    Trace* trace) {
  FrameGuard guard{destroyed};
  trace->push_back("step");
  if (destroyHost) {
    // Destroys the host while its Start call is still running this step. From here on the routine
    // may use its own frame, but the host pointer dangles.
    owner->reset();
  } else {
    host->StopAll();
  }
  trace->push_back("rest of the step");  // stopping takes effect when the step suspends
  // The step suspends here and the frame is destroyed, so the line after it is not reached.
  co_await WaitFrame();
  trace->push_back("resumed");
}

TEST(StoppedRoutine, StoppingFromInsideEndsItWhenTheStepSuspends) {
  for (bool destroyHost : {false, true}) {
    SCOPED_TRACE(destroyHost ? "host destroyed" : "StopAll");
    FrameLoopDriver loop;
    auto host = std::make_unique<RoutineHost>();
    bool destroyed = false, otherDestroyed = false, otherResumed = false;
    Trace trace;
    // A second routine, suspended when the stop comes, shows that the others are freed too and not
    // just the running one.
    host->Start(WaitGuarded(OneFrame, {}, &otherDestroyed, &otherResumed));
    // Returns only after the routine has stopped itself, so the checks below need no frame step;
    // in the second round the host is gone by then.
    RoutineHandle self = host->Start(StopsItself(host.get(), destroyHost, &host, &destroyed, &trace));
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(otherDestroyed);
    EXPECT_FALSE(self.IsRunning());
    loop.Step(3);
    EXPECT_EQ(trace, (Trace{"step", "rest of the step"}));
    EXPECT_FALSE(otherResumed);
  }
}

TEST(StoppedRoutine, HandlesOfOtherHostsAreIgnored) {
  FrameLoopDriver loop;
  RoutineHost a, b;
  bool destroyed = false, resumed = false;
  RoutineHandle handle = a.Start(WaitGuarded(OneFrame, {}, &destroyed, &resumed));
  // Neither a handle from another host nor an empty one may stop anything; the routine in a runs
  // on and resumes in the next frame.
  b.Stop(handle);
  b.Stop(RoutineHandle());
  EXPECT_FALSE(b.IsRunning(handle));
  EXPECT_TRUE(a.IsRunning(handle));
  loop.Step();
  EXPECT_TRUE(resumed);
  // Starting an empty Routine yields an empty handle, unlike the handle of a routine that has
  // finished, which stays true.
  EXPECT_FALSE(static_cast<bool>(a.Start(Routine())));
}

Routine HoldsParameter(std::shared_ptr<int> held, bool* ran) {
  *ran = true;
  // Not reached in the test below; it makes the function a coroutine, whose body waits for Start
  // instead of running on the call.
  co_await WaitFrame();
  ++*held;
}

TEST(UnstartedRoutine, IsDestroyedUnrun) {
  auto held = std::make_shared<int>(0);
  bool ran = false;
  {
    Routine r = HoldsParameter(held, &ran);
    // One reference is the test's and the other is the parameter's copy in the coroutine frame.
    // Destroying the unstarted routine must release the second, bringing the count back to 1.
    EXPECT_EQ(held.use_count(), 2) << "the frame holds its parameter";
  }
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_FALSE(ran);
}

// ---- Failures -------------------------------------------------------------------------------------

Routine FailsAfterFrames(int frames, bool cancel, Trace* trace, std::string name) {
  // With frames at 0 nothing suspends, so the exception is thrown in the first step, inside Start.
  for (int i = 0; i < frames; ++i) co_await WaitFrame();
  trace->push_back(name);
  if (cancel) throw OperationCanceled{};
  throw std::runtime_error(name + " failed");
}

// Never ends by itself, so it counts one per frame until its host is destroyed.
Routine Counts(int* count) {
  for (;;) {
    co_await WaitFrame();
    ++*count;
  }
}

TEST(RoutineFailure, IsLoggedAndEndsOnlyThatRoutine) {
  FrameLoopDriver loop;
  RoutineHost host;
  Trace trace;
  int count = 0;
  host.Start(FailsAfterFrames(0, false, &trace, "first step"));
  host.Start(FailsAfterFrames(1, false, &trace, "later step"));
  host.Start(Counts(&count));
  host.Start(FailsAfterFrames(2, true, &trace, "cancelled"));
  // Started after Counts but failing in the same frame as "later step", so the counting routine
  // sits between two failures of one pass.
  host.Start(FailsAfterFrames(1, false, &trace, "same pass"));
  loop.Step(3);
  // "first step" fails inside Start, the two one-frame routines fail in frame 1 in the order they
  // were started, and "cancelled" ends in frame 2, although it was started before "same pass".
  EXPECT_EQ(trace, (Trace{"first step", "later step", "same pass", "cancelled"}));
  EXPECT_EQ(count, 3) << "the routine waiting beside the failing ones ran on";
  // Of the five routines started, four ended by throwing; Counts is the one left.
  EXPECT_EQ(host.RunningCount(), 1u);
  const CaptureSink& logs = loop.Logs();
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "first step failed"));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "later step failed"));
  EXPECT_TRUE(logs.Contains(LogLevel::Exception, "same pass failed"));
  EXPECT_EQ(logs.Count(LogLevel::Exception), 3) << "a cancellation ends a routine silently";
}

Routine AwaitFailingTask(Task<> task, Trace* trace) {
  // A failed task rethrows its exception here, inside the routine, so it ends the routine like one
  // thrown by its own body.
  co_await task;
  trace->push_back("not reached");
}

TEST(RoutineFailure, AFailedTaskAwaitedByARoutineIsLogged) {
  FrameLoopDriver loop;
  RoutineHost host;
  Trace trace;
  CompletionSource<> source;
  host.Start(AwaitFailingTask(source.GetTask(), &trace));
  // The routine is resumed, fails, is logged and leaves the host within this call; no frame is
  // stepped before the checks.
  source.TrySetException(std::make_exception_ptr(std::runtime_error("awaited failure")));
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(loop.Logs().Contains(LogLevel::Exception, "awaited failure"));
  EXPECT_EQ(host.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::tasktest
