/*
 * Pins down in which frame and phase Delay, NextFrame and WaitUntil resume, with time scaling,
 * pauses, cancellation and failing predicates. The usual path is a table row, an action that
 * starts the wait at a chosen frame and phase, a number of Steps, and a comparison with the text
 * RecordEnd stored when the wait ended. The expected frames rest on the driver's default frame of
 * 16667 us and fixed step of 20000 us, so changing either shifts the tables. Waits are checked at
 * their own timing, ahead of the actions registered for the same phase.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "tests/engine/tasks/FrameLoopDriver.h"

namespace engine::tasktest {
namespace {

// Records where the wait ended ("frame:phase", with " canceled" when it threw).
Task<> RecordEnd(Awaitable wait, FrameLoopDriver* loop, std::string* where) {
  // The string stays empty while the wait is pending, which lets tests check for "not yet".
  // Exceptions other than cancellation are not caught here and fault the returned task.
  try {
    co_await wait;
    *where = loop->Where();
  } catch (const OperationCanceled&) {
    *where = loop->Where() + " canceled";
  }
}

// Turns a case's C string into the test name suffix. GoogleTest requires these to be unique within
// a suite and made of letters, digits and underscores.
std::string NameOf(const std::string& s) { return s; }

// ---- Delay ------------------------------------------------------------------------------------

struct DelayCase {
  const char* name;
  std::int64_t frame;
  Phase phase;
  float seconds;
  TimeBase base;
  Timing timing;
  float scale;
  const char* expected;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayTiming : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayTiming, EndsAtTheFirstCheckWithEnoughTime) {
  const DelayCase& c = GetParam();
  FrameLoopDriver loop;
  loop.SetScale(c.scale);
  std::string where;
  // Starts as true so that the test also fails if the action never runs.
  bool endedInCall = true;
  Task<> task;
  loop.At(c.frame, c.phase, [&] {
    task = RecordEnd(Delay(c.seconds, c.base, c.timing), &loop, &where);
    endedInCall = task.IsCompleted();
  });
  // Has to go beyond the latest expected frame in the table, which is 32.
  loop.Step(40);
  // Even a zero delay must suspend first; it may not finish inside the call that made it.
  EXPECT_FALSE(endedInCall);
  EXPECT_EQ(where, c.expected);
  EXPECT_TRUE(task.IsSucceeded());
}

// From frame 1, 0.1 s ends in frame 7 (6 x 16667 = 100002) and 0.05 s in frame 4 (3 x 16667 =
// 50001). At fixed timing the sum grows by 20000 a step: frames 2, 3 and 4 give 60000. Double
// scale puts two steps into frame 2 (40000), so the first step of frame 3 is enough. The half
// second from frame 2 needs 30 frames (500010), hence 32. A zero fixed delay from frame 6 skips
// frame 7, which has no step.
INSTANTIATE_TEST_SUITE_P(Cases, DelayTiming,
                         ::testing::Values(DelayCase{.name = "ZeroFromUpdateWaitsForNextUpdate",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::Update,
                                                     .scale = 1.f,
                                                     .expected = "2:Update"},
                                           DelayCase{.name = "ZeroFromStartEndsAtThisUpdate",
                                                     .frame = 1,
                                                     .phase = Phase::Start,
                                                     .seconds = 0.f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::Update,
                                                     .scale = 1.f,
                                                     .expected = "1:Update"},
                                           DelayCase{.name = "ZeroAtFixedEndsAtNextFixedStep",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::FixedUpdate,
                                                     .scale = 1.f,
                                                     .expected = "2:Fixed"},
                                           DelayCase{.name = "ZeroAtFixedSkipsAFrameWithoutFixedStep",
                                                     .frame = 6,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::FixedUpdate,
                                                     .scale = 1.f,
                                                     .expected = "8:Fixed"},
                                           DelayCase{.name = "ZeroAtRoutinesFromUpdate",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::Routines,
                                                     .scale = 1.f,
                                                     .expected = "1:Routines"},
                                           DelayCase{.name = "ZeroAtEndOfFrameFromLateUpdate",
                                                     .frame = 1,
                                                     .phase = Phase::LateUpdate,
                                                     .seconds = 0.f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::EndOfFrame,
                                                     .scale = 1.f,
                                                     .expected = "1:EndOfFrame"},
                                           DelayCase{.name = "ScaledSumsFrameDeltas",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.1f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::Update,
                                                     .scale = 1.f,
                                                     .expected = "7:Update"},
                                           DelayCase{.name = "ScaledAtLateUpdate",
                                                     .frame = 1,
                                                     .phase = Phase::LateUpdate,
                                                     .seconds = 0.05f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::LateUpdate,
                                                     .scale = 1.f,
                                                     .expected = "4:LateUpdate"},
                                           DelayCase{.name = "ScaledAtFixedSumsFixedDeltas",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.05f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::FixedUpdate,
                                                     .scale = 1.f,
                                                     .expected = "4:Fixed"},
                                           DelayCase{.name = "ScaledAtFixedWithDoubleScale",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.05f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::FixedUpdate,
                                                     .scale = 2.f,
                                                     .expected = "3:Fixed"},
                                           DelayCase{.name = "ScaledAtHalfScale",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.1f,
                                                     .base = TimeBase::Scaled,
                                                     .timing = Timing::Update,
                                                     .scale = 0.5f,
                                                     .expected = "13:Update"},
                                           DelayCase{.name = "UnscaledIgnoresHalfScale",
                                                     .frame = 1,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.1f,
                                                     .base = TimeBase::Unscaled,
                                                     .timing = Timing::Update,
                                                     .scale = 0.5f,
                                                     .expected = "7:Update"},
                                           DelayCase{.name = "RealTimeHalfSecondAtFixedFromFrame2",
                                                     .frame = 2,
                                                     .phase = Phase::Update,
                                                     .seconds = 0.5f,
                                                     .base = TimeBase::Unscaled,
                                                     .timing = Timing::FixedUpdate,
                                                     .scale = 1.f,
                                                     .expected = "32:Fixed"}),
                         [](const auto& p) { return NameOf(p.param.name); });

// The tables rely on this pattern. Time left over from fixed steps is carried on: frame 1 holds
// 16667, too little for a step of 20000; frame 2 reaches 33334, steps and keeps 13334. The rest
// shrinks to 2 after frame 6, so frame 7 has only 16669 and no step, and the cycle begins again.
TEST(LoopFixture, DefaultDeltasLeaveFrames1And7And13WithoutFixedStep) {
  FrameLoopDriver loop;
  std::string noStep;
  for (int f = 1; f <= 13; ++f) {
    loop.Step();
    if (loop.FixedStepsThisFrame() == 0) noStep += std::to_string(f) + " ";
  }
  EXPECT_EQ(noStep, "1 7 13 ");
}

// An unscaled delay follows the clock and does not count frames or add up deltas noted when the
// frame began.
TEST(DelayRealTime, ReadsTheClockAtEachCheck) {
  FrameLoopDriver loop;
  std::string where;
  Task<> task;
  loop.At(1, Phase::Update,
          [&] { task = RecordEnd(Delay(0.1f, TimeBase::Unscaled, Timing::LateUpdate), &loop, &where); });
  // The jump comes after frame 2 began and before its LateUpdate. The check there sees 16667 +
  // 100000 us, more than the 0.1 s asked for, and ends the wait; without the jump it would last
  // until frame 7.
  loop.At(2, Phase::Update, [&] { loop.AdvanceClock(100'000); });  // a slow frame
  loop.Step(3);
  EXPECT_EQ(where, "2:LateUpdate");
}

// ---- Time scale 0 -------------------------------------------------------------------------------

struct PauseCase {
  const char* name;
  std::int64_t pauseFrame;  // scale 0 from the frame after
  const char* expected;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PausedFixedDelay : public ::testing::TestWithParam<PauseCase> {};

// An unscaled delay at fixed timing needs two things: enough real time and a fixed step to be
// checked in. While the scale is 0 there are no steps, so the delay stays open long after its time
// is up.
TEST_P(PausedFixedDelay, RealTimeDelayAtFixedWaitsForTheFirstStepAfterThePause) {
  const PauseCase& c = GetParam();
  FrameLoopDriver loop;
  std::string fixedWhere, scaledWhere, unscaledWhere;
  Task<> fixed, scaled, unscaled;
  loop.At(c.pauseFrame, Phase::Update, [&] {
    // The fixed steps of this frame are already done when Update runs, so the rest they left over
    // is what the pause preserves.
    loop.SetScale(0.f);
    fixed = RecordEnd(Delay(0.1f, TimeBase::Unscaled, Timing::FixedUpdate), &loop, &fixedWhere);
    scaled = RecordEnd(Delay(0.01f, TimeBase::Scaled, Timing::Update), &loop, &scaledWhere);
    unscaled = RecordEnd(Delay(0.1f, TimeBase::Unscaled, Timing::Update), &loop, &unscaledWhere);
  });
  // Set in frame 20's Update, the new scale first counts for the delta of frame 21.
  loop.At(20, Phase::Update, [&] { loop.SetScale(1.f); });
  loop.Step(20);
  EXPECT_EQ(fixedWhere, "");
  EXPECT_EQ(scaledWhere, "") << "scaled time stands still";
  // Real time goes on through the pause: six frames make 100002 us, so a pause in frame 6 gives
  // "12:Update".
  EXPECT_EQ(unscaledWhere, std::to_string(c.pauseFrame + 6) + ":Update");
  loop.Step(5);
  EXPECT_EQ(fixedWhere, c.expected);
  // The 0.01 s are covered by the first running frame, whose delta is 16667 us.
  EXPECT_EQ(scaledWhere, "21:Update");
}

// The pause frame sets the leftover. After frame 6 it is 2, so frame 21 reaches only 16669 and
// frame 22 gets to 33336 and steps. After frame 3 it is 10001, so frame 21 reaches 26668 and steps
// at once.
INSTANTIATE_TEST_SUITE_P(Cases, PausedFixedDelay,
                         ::testing::Values(
                             // accumulator 2 kept through the pause: the first frame at scale 1 has no step
                             PauseCase{"NearlyEmptyAccumulator", 6, "22:Fixed"},
                             // accumulator 10001 kept through the pause: 10001 + 16667 reaches a step
                             PauseCase{"KeptAccumulator", 3, "21:Fixed"}),
                         [](const auto& p) { return NameOf(p.param.name); });

// ---- NextFrame ----------------------------------------------------------------------------------

struct NextFrameCase {
  const char* name;
  std::int64_t frame;
  Phase phase;
  Timing timing;
  const char* expected;
};
void PrintTo(const NextFrameCase& c, std::ostream* os) { *os << c.name; }

class NextFrameTiming : public ::testing::TestWithParam<NextFrameCase> {};

// This is where NextFrame differs from a zero delay. Called from Start, Delay(0) ends at the
// Update of the same frame, while NextFrame lets that Update pass and resumes in the following
// frame.
TEST_P(NextFrameTiming, ResumesAtItsTimingInALaterFrame) {
  const NextFrameCase& c = GetParam();
  FrameLoopDriver loop;
  std::string where;
  Task<> task;
  loop.At(c.frame, c.phase, [&] { task = RecordEnd(NextFrame(c.timing), &loop, &where); });
  loop.Step(12);
  EXPECT_EQ(where, c.expected);
}

// Calls made in frame 2 resume in frame 3 whether their timing was still to come in frame 2 or
// already over. The call from frame 6 at fixed timing resumes in frame 8, since frame 7 has no
// fixed step.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextFrameTiming,
    ::testing::Values(NextFrameCase{"UpdateFromStart", 2, Phase::Start, Timing::Update, "3:Update"},
                      NextFrameCase{"UpdateFromUpdate", 2, Phase::Update, Timing::Update, "3:Update"},
                      NextFrameCase{"FixedFromStart", 2, Phase::Start, Timing::FixedUpdate, "3:Fixed"},
                      NextFrameCase{"FixedFromFixed", 2, Phase::FixedUpdate, Timing::FixedUpdate, "3:Fixed"},
                      NextFrameCase{"FixedSkipsAFrameWithoutStep", 6, Phase::Update, Timing::FixedUpdate, "8:Fixed"},
                      NextFrameCase{"RoutinesFromStart", 2, Phase::Start, Timing::Routines, "3:Routines"},
                      NextFrameCase{"LateUpdateFromUpdate", 2, Phase::Update, Timing::LateUpdate, "3:LateUpdate"},
                      NextFrameCase{"EndOfFrameFromEndOfFrame", 2, Phase::EndOfFrame, Timing::EndOfFrame,
                                    "3:EndOfFrame"}),
    [](const auto& p) { return NameOf(p.param.name); });

// ---- WaitUntil ----------------------------------------------------------------------------------

struct UntilCase {
  const char* name;
  Timing timing;
  std::int64_t setFrame;  // 0: true at the call
  Phase setPhase;
  const char* expected;
};
void PrintTo(const UntilCase& c, std::ostream* os) { *os << c.name; }

class WaitUntilTiming : public ::testing::TestWithParam<UntilCase> {};

TEST_P(WaitUntilTiming, ResumesAtTheFirstCheckThatHolds) {
  const UntilCase& c = GetParam();
  FrameLoopDriver loop;
  // For setFrame 0 the condition holds before the wait begins, and no action is registered to set
  // it.
  bool flag = c.setFrame == 0;
  int checks = 0;
  std::string where;
  Task<> task;
  loop.At(1, Phase::Update, [&] {
    task = RecordEnd(WaitUntil(
                         [&] {
                           // Counting the calls lets the test show that the predicate is dropped
                           // once the wait is over. Flag and counter are captured by reference and
                           // must outlive the wait.
                           ++checks;
                           return flag;
                         },
                         c.timing),
                     &loop, &where);
  });
  if (c.setFrame > 0) loop.At(c.setFrame, c.setPhase, [&] { flag = true; });
  loop.Step(8);
  EXPECT_EQ(where, c.expected);
  // The wait has ended by now, so two more frames must leave the counter unchanged.
  const int checksAtEnd = checks;
  loop.Step(2);
  EXPECT_EQ(checks, checksAtEnd) << "no checks after it ended";
}

// The flag is seen at the next check of the wait's own timing. Set in frame 3's Start, it is seen
// by that frame's Update; set in frame 3's Update, after the check there, it is seen in frame 4,
// or still in frame 3 when the wait checks at LateUpdate. Set in frame 6's Update, it waits for
// the fixed step of frame 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitUntilTiming,
    ::testing::Values(UntilCase{"TrueAtTheCallStillWaits", Timing::Update, 0, Phase::Start, "2:Update"},
                      UntilCase{"SetBeforeItsTiming", Timing::Update, 3, Phase::Start, "3:Update"},
                      UntilCase{"SetAfterItsTiming", Timing::Update, 3, Phase::Update, "4:Update"},
                      UntilCase{"LaterTimingOfTheSameFrame", Timing::LateUpdate, 3, Phase::Update, "3:LateUpdate"},
                      UntilCase{"AtFixedSteps", Timing::FixedUpdate, 6, Phase::Update, "8:Fixed"}),
    [](const auto& p) { return NameOf(p.param.name); });

// The predicate runs inside the scheduler's check, but its exception comes out of the co_await, so
// the assignment below is skipped and the task is faulted.
Task<> AwaitThrowingPredicate(bool* reached) {
  co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate failed"); });
  *reached = true;
}

TEST(WaitUntilFailure, PredicateFailureIsThrownFromTheAwait) {
  FrameLoopDriver loop;
  bool reached = false;
  Task<> task = AwaitThrowingPredicate(&reached);
  // The wait began before the first frame, so a single frame is enough for its first check.
  loop.Step();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_FALSE(reached);
  // The inner handler compares the message and then rethrows, so the outer macro can still check
  // the exception type.
  EXPECT_THROW(
      {
        try {
          task.Result();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "predicate failed");
          throw;
        }
      },
      std::runtime_error);
}

// ---- Cancellation -------------------------------------------------------------------------------

using MakeWait = Awaitable (*)(Timing, CancellationToken);
// Ten seconds are about 600 frames, far more than the ten the cancellation test plays, so only the
// token can end this wait. The four factories share one signature so that a table row can name one
// by function pointer.
Awaitable LongDelay(Timing t, CancellationToken token) {
  return Delay(10.f, TimeBase::Scaled, t, std::move(token));
}
// Runs on real time, so when it ends at a fixed step, that shows where cancellation is noticed and
// has nothing to do with summed fixed deltas.
Awaitable LongRealDelay(Timing t, CancellationToken token) {
  return Delay(10.f, TimeBase::Unscaled, t, std::move(token));
}
// The condition never holds, which leaves cancellation as the only way out.
Awaitable NeverTrue(Timing t, CancellationToken token) { return WaitUntil([] { return false; }, t, std::move(token)); }
// Unlike the others, this wait would soon end by itself, so its row has to cancel in the same
// frame to come first.
Awaitable Next(Timing t, CancellationToken token) { return NextFrame(t, std::move(token)); }

// One row: `make` builds the wait in frame 2's Start, and the token is cancelled at `cancelFrame`
// and `cancelPhase`. The expected text carries " canceled" because RecordEnd adds it on
// OperationCanceled.
struct CancelCase {
  const char* name;
  MakeWait make;
  Timing timing;
  std::int64_t cancelFrame;  // 0: cancelled before the call
  Phase cancelPhase;
  const char* expected;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelledWait : public ::testing::TestWithParam<CancelCase> {};

// Cancelling does not resume the waiting coroutine on the spot. The wait notices it at the next
// occurrence of its own timing and throws there, so code after a wait runs in the phase it asked
// for even when cancelled.
TEST_P(CancelledWait, ThrowsAtItsTimingsNextOccurrence) {
  const CancelCase& c = GetParam();
  FrameLoopDriver loop;
  CancellationTokenSource source;
  // The token is already cancelled when the wait is created, yet the wait must still suspend and
  // throw at its timing, not inside the call.
  if (c.cancelFrame == 0) source.Cancel();
  std::string where;
  Task<> task;
  // True until the action overwrites it, so an action that never ran would fail the check below.
  bool endedInCall = true;
  loop.At(2, Phase::Start, [&] {
    task = RecordEnd(c.make(c.timing, source.Token()), &loop, &where);
    endedInCall = task.IsCompleted();
  });
  if (c.cancelFrame > 0) loop.At(c.cancelFrame, c.cancelPhase, [&] { source.Cancel(); });
  loop.Step(10);
  EXPECT_FALSE(endedInCall);
  EXPECT_EQ(where, c.expected);
  // A cancelled wait must also leave the scheduler and not stay listed until its original time is
  // up.
  EXPECT_EQ(loop.Scheduler().PendingWaitCount(), 0u);
}

// Cancelled in frame 3's Start, an Update wait ends in frame 3; cancelled in frame 3's Update, it
// has missed that check and ends in frame 4. The fixed wait cancelled in frame 6 ends in frame 8,
// because frame 7 has no step. NextFrame, cancelled in the frame of its call, ends at "2:Update",
// one frame earlier than it would have resumed normally.
INSTANTIATE_TEST_SUITE_P(Cases, CancelledWait,
                         ::testing::Values(CancelCase{.name = "DelayCancelledBeforeItsTiming",
                                                      .make = LongDelay,
                                                      .timing = Timing::Update,
                                                      .cancelFrame = 3,
                                                      .cancelPhase = Phase::Start,
                                                      .expected = "3:Update canceled"},
                                           CancelCase{.name = "DelayCancelledAfterItsTiming",
                                                      .make = LongDelay,
                                                      .timing = Timing::Update,
                                                      .cancelFrame = 3,
                                                      .cancelPhase = Phase::Update,
                                                      .expected = "4:Update canceled"},
                                           CancelCase{.name = "LateUpdateDelay",
                                                      .make = LongDelay,
                                                      .timing = Timing::LateUpdate,
                                                      .cancelFrame = 3,
                                                      .cancelPhase = Phase::Update,
                                                      .expected = "3:LateUpdate canceled"},
                                           CancelCase{.name = "FixedDelayWaitsForAFixedStep",
                                                      .make = LongRealDelay,
                                                      .timing = Timing::FixedUpdate,
                                                      .cancelFrame = 6,
                                                      .cancelPhase = Phase::Update,
                                                      .expected = "8:Fixed canceled"},
                                           CancelCase{.name = "AlreadyCancelledNeverEndsInTheCall",
                                                      .make = LongDelay,
                                                      .timing = Timing::EndOfFrame,
                                                      .cancelFrame = 0,
                                                      .cancelPhase = Phase::Start,
                                                      .expected = "2:EndOfFrame canceled"},
                                           CancelCase{.name = "WaitUntil",
                                                      .make = NeverTrue,
                                                      .timing = Timing::Routines,
                                                      .cancelFrame = 4,
                                                      .cancelPhase = Phase::Update,
                                                      .expected = "4:Routines canceled"},
                                           CancelCase{.name = "NextFrameCancelledTheSameFrame",
                                                      .make = Next,
                                                      .timing = Timing::Update,
                                                      .cancelFrame = 2,
                                                      .cancelPhase = Phase::Start,
                                                      .expected = "2:Update canceled"}),
                         [](const auto& p) { return NameOf(p.param.name); });

}  // namespace
}  // namespace engine::tasktest

namespace engine::tasktest {
namespace {

// The text is taken by value because it is read only after the suspension, when the caller's
// temporary string is gone.
Task<> ThrowAfterFrame(std::string text) {
  co_await NextFrame();
  throw std::runtime_error(text);
}

// Stands for an unrelated waiter: the flag shows whether it was still resumed after others failed.
Task<> MarkAfterFrame(bool* reached) {
  co_await NextFrame();
  *reached = true;
}

// Three coroutines wait for the same timing and the first two throw when resumed. Neither
// exception may leave Step or keep the third from running.
TEST(WaitFailure, AFailingContinuationIsLoggedAndTheOthersRunOn) {
  FrameLoopDriver loop;
  bool reached = false;
  // Nobody can observe this task after Forget, so its failure is logged when it ends.
  ThrowAfterFrame("first failed").Forget();
  Task<> kept = ThrowAfterFrame("kept failed");
  MarkAfterFrame(&reached).Forget();
  loop.Step(2);
  EXPECT_TRUE(reached);
  EXPECT_TRUE(loop.Logs().Contains(LogLevel::Exception, "first failed"));
  EXPECT_FALSE(loop.Logs().Contains(LogLevel::Exception, "kept failed")) << "still held: not logged yet";
  // Reading the result hands the failure to the holder, which counts as observing it.
  EXPECT_THROW(kept.Result(), std::runtime_error);
}

}  // namespace
}  // namespace engine::tasktest
