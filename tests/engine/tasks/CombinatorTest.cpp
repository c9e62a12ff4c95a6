/*
 * Checks three ways of combining tasks: waiting for a list, giving up after a time and giving up
 * on a cancelled token. Completion sources stand for the inner work, so each test decides when and
 * how a task ends through Finish. The results are turned into short texts that the case tables can
 * compare, either by Describe or by small coroutines that await the combined task. A
 * FrameLoopDriver supplies frames, phases and the log, and is created first in each test so that
 * it outlives the tasks made after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/WithCancellation.h"
#include "engine/tasks/WithTimeout.h"
#include "tests/engine/tasks/FrameLoopDriver.h"

namespace engine::tasktest {
namespace {

enum class End { Value, Fail, Cancel };

// The value serves two purposes: it is the result of a success and part of the message of a
// failure, so Finish(source, End::Fail, 30) yields "fail 30". A void source has no result to
// carry, so the value is then used for failures only.
template <class T>
void Finish(CompletionSource<T>& source, End how, int value) {
  switch (how) {
    case End::Value:
      // Has to be a compile-time branch, because the call with a value would not suit a void
      // source.
      if constexpr (std::is_void_v<T>) {
        source.TrySetResult();
      } else {
        source.TrySetResult(value);
      }
      break;
    case End::Fail:
      source.TrySetException(std::make_exception_ptr(std::runtime_error("fail " + std::to_string(value))));
      break;
    case End::Cancel: source.TrySetCanceled(); break;
  }
}

template <class T>
std::string Describe(const Task<T>& task) {
  // Result() is only called once the task is over; a task still running gets its own word instead.
  if (!task.IsCompleted()) return "running";
  try {
    if constexpr (std::is_void_v<T>) {
      task.Result();
      return "done";
    } else {
      std::string out;
      // Each number is followed by a space, so the expected texts end in one ("10 20 30 ") and an
      // empty list gives an empty text.
      for (int v : task.Result()) out += std::to_string(v) + " ";
      return out;
    }
  } catch (const OperationCanceled&) {
    // Cancellation is caught ahead of the general handler so that it shows as this fixed word and
    // not as an exception message.
    return "canceled";
  } catch (const std::exception& e) {
    return e.what();
  }
}

// ---- WhenAll ------------------------------------------------------------------------------------

struct Finishing {
  int index;
  End how;
};

// The steps are listed in the order of time, while each index refers to the position in the list
// given to WhenAll; the two orders differ on purpose.
struct WhenAllCase {
  const char* name;
  int count;
  std::vector<Finishing> steps;
  // Counts steps from 0, so 1 means that the combined task is over right after the second step.
  int endsAfterStep;  // -1: before any step
  const char* outcome;
};
void PrintTo(const WhenAllCase& c, std::ostream* os) { *os << c.name; }

class WhenAllOutcome : public ::testing::TestWithParam<WhenAllCase> {};

// Runs the same script on int and void tasks side by side, so both forms of WhenAll must end at
// the same step and in the same way.
TEST_P(WhenAllOutcome, KeepsListOrderAndFailsWithTheFirstFailure) {
  const WhenAllCase& c = GetParam();
  FrameLoopDriver loop;
  std::vector<CompletionSource<int>> ints(c.count);
  std::vector<CompletionSource<>> voids(c.count);
  std::vector<Task<int>> intTasks;
  std::vector<Task<>> voidTasks;
  for (int i = 0; i < c.count; ++i) {
    intTasks.push_back(ints[i].GetTask());
    voidTasks.push_back(voids[i].GetTask());
  }
  Task<std::vector<int>> all = WhenAll(intTasks);
  Task<> allVoid = WhenAll(voidTasks);
  // -1 means over before any step, as with an empty list, and -2 means not over yet. The loop
  // replaces -2 once, at the first step that finds the task completed.
  int endedAt = all.IsCompleted() ? -1 : -2;
  for (std::size_t s = 0; s < c.steps.size(); ++s) {
    const Finishing& f = c.steps[s];
    // The value comes from the list position, not from the step: index 2 gives 30 even when it
    // finishes first, which makes a mix-up of the orders visible.
    Finish(ints[f.index], f.how, 10 * (f.index + 1));
    Finish(voids[f.index], f.how, 10 * (f.index + 1));
    if (endedAt == -2 && all.IsCompleted()) endedAt = static_cast<int>(s);
    EXPECT_EQ(all.IsCompleted(), allVoid.IsCompleted()) << "step " << s;
  }
  EXPECT_EQ(endedAt, c.endsAfterStep);
  EXPECT_EQ(Describe(all), c.outcome);
  const std::string voidOutcome = Describe(allVoid);
  // The void form has no values to list, so a success reads "done"; failures and cancellations
  // must match the int form word for word.
  if (all.IsSucceeded()) {
    EXPECT_EQ(voidOutcome, "done");
  } else {
    EXPECT_EQ(voidOutcome, c.outcome);
  }
  EXPECT_EQ(loop.Logs().Count(LogLevel::Exception), 0) << "the other failures are not logged";
}

// In FirstFailureInTime task 0 succeeds at step 0, task 2 fails at step 1 and ends the whole with
// "fail 30", and the failure of task 1 at step 2 is dropped although that task stands earlier in
// the list. In Cancellation the cancel at step 0 wins over the failure that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhenAllOutcome,
    ::testing::Values(
        WhenAllCase{"Empty", 0, {}, -1, ""},
        WhenAllCase{"ResultsInListOrder", 3, {{2, End::Value}, {0, End::Value}, {1, End::Value}}, 2, "10 20 30 "},
        WhenAllCase{"FirstFailureInTime", 3, {{0, End::Value}, {2, End::Fail}, {1, End::Fail}}, 1, "fail 30"},
        WhenAllCase{"FailureWhileOthersRun", 3, {{1, End::Fail}, {0, End::Value}, {2, End::Value}}, 0, "fail 20"},
        WhenAllCase{"Cancellation", 2, {{1, End::Cancel}, {0, End::Fail}}, 0, "canceled"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WhenAll, TasksAlreadyOverAreTakenAtOnce) {
  FrameLoopDriver loop;
  CompletionSource<int> pending;
  // One task is over before the call and one is not, so the combined task has to wait for the
  // second only.
  Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{Task<int>::FromResult(1), pending.GetTask()});
  EXPECT_FALSE(all.IsCompleted());
  pending.TrySetResult(2);
  EXPECT_EQ(Describe(all), "1 2 ");
  Task<std::vector<int>> failed = WhenAll(std::vector<Task<int>>{
      Task<int>::FromException(std::make_exception_ptr(std::runtime_error("early"))), Task<int>::FromResult(1)});
  EXPECT_EQ(Describe(failed), "early");
  // An empty task in the list is reported through the returned task, as a failure with this
  // message, and not by an exception from the call itself.
  EXPECT_EQ(Describe(WhenAll(std::vector<Task<int>>{Task<int>()})), "WhenAll was given an empty task");
}

// ---- WithTimeout --------------------------------------------------------------------------------

Task<> RecordTimeout(Task<TimeoutResult<int>> timed, FrameLoopDriver* loop, std::string* out) {
  // The text is written on resumption, so Where() records the frame and phase in which the
  // awaiting code goes on. The two pointers must therefore stay valid until the coroutine has
  // finished.
  TimeoutResult<int> r = co_await timed;
  *out = loop->Where() + (r.timedOut ? " timed out" : " value " + std::to_string(r.value.value_or(-1)));
}

struct TimeoutCase {
  const char* name;
  float seconds;
  TimeBase base;
  float scale;
  // With 0 the inner task stays open for the whole run, and innerEnd has no influence.
  std::int64_t innerFrame;  // 0: never
  End innerEnd;
  const char* expected;
};
void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class WithTimeoutOutcome : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(WithTimeoutOutcome, InnerResultOrTimedOutCheckedAtUpdate) {
  const TimeoutCase& c = GetParam();
  FrameLoopDriver loop;
  loop.SetScale(c.scale);
  CompletionSource<int> inner;
  std::string where = "pending";
  // Lives outside the callback that fills it, so the coroutine's task can still be examined after
  // the loop has run.
  Task<> recorder;
  // The wait begins inside the Update of frame 1, so the expected frame numbers count from there
  // and not from the start of the loop.
  loop.At(1, Phase::Update, [&] { recorder = RecordTimeout(WithTimeout(inner.GetTask(), c.seconds, c.base), &loop, &where); });
  if (c.innerFrame > 0) {
    // Finishing in the Start phase keeps the inner result apart from the timer's check at Update,
    // so the recorded phase tells which of the two ended the wait.
    loop.At(c.innerFrame, Phase::Start, [&] {
      Finish(inner, c.innerEnd, 5);
      EXPECT_TRUE(inner.IsCompleted()) << "the inner task runs on after a time-out";
    });
  }
  // Goes past frame 9, so LateResultIsDropped gets its late result, and leaves the scaled wait at
  // scale 0 ample frames in which to end wrongly.
  loop.Step(15);
  EXPECT_EQ(where, c.expected);
  // A failing or cancelled inner task must come back as a timed-out result and not be rethrown
  // into the awaiting coroutine.
  EXPECT_FALSE(recorder.IsFaulted());
  EXPECT_EQ(loop.Logs().Count(LogLevel::Exception), 0);
}

// A wait of zero seconds begun in the Update of frame 1 ends in that of frame 2, so the check does
// not run again within the same Update. With the time scale at 0 the scaled wait stays "pending",
// while the unscaled one still ends at frame 7, as it does at scale 1.
INSTANTIATE_TEST_SUITE_P(Cases, WithTimeoutOutcome,
                         ::testing::Values(TimeoutCase{.name = "InnerFirst",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 1.f,
                                                       .innerFrame = 3,
                                                       .innerEnd = End::Value,
                                                       .expected = "3:Start value 5"},
                                           TimeoutCase{.name = "TimesOutAtUpdate",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 1.f,
                                                       .innerFrame = 0,
                                                       .innerEnd = End::Value,
                                                       .expected = "7:Update timed out"},
                                           TimeoutCase{.name = "ZeroTimesOutAtTheNextUpdate",
                                                       .seconds = 0.f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 1.f,
                                                       .innerFrame = 0,
                                                       .innerEnd = End::Value,
                                                       .expected = "2:Update timed out"},
                                           TimeoutCase{.name = "InnerFailureCountsAsTimedOut",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 1.f,
                                                       .innerFrame = 3,
                                                       .innerEnd = End::Fail,
                                                       .expected = "3:Start timed out"},
                                           TimeoutCase{.name = "InnerCancellationCountsAsTimedOut",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 1.f,
                                                       .innerFrame = 3,
                                                       .innerEnd = End::Cancel,
                                                       .expected = "3:Start timed out"},
                                           TimeoutCase{.name = "LateResultIsDropped",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 1.f,
                                                       .innerFrame = 9,
                                                       .innerEnd = End::Value,
                                                       .expected = "7:Update timed out"},
                                           TimeoutCase{.name = "ScaledStandsStillAtScale0",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Scaled,
                                                       .scale = 0.f,
                                                       .innerFrame = 0,
                                                       .innerEnd = End::Value,
                                                       .expected = "pending"},
                                           TimeoutCase{.name = "UnscaledRunsAtScale0",
                                                       .seconds = 0.1f,
                                                       .base = TimeBase::Unscaled,
                                                       .scale = 0.f,
                                                       .innerFrame = 0,
                                                       .innerEnd = End::Value,
                                                       .expected = "7:Update timed out"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WithTimeout, VoidTaskAndTaskAlreadyOver) {
  FrameLoopDriver loop;
  Task<TimeoutResult<int>> done = WithTimeout(Task<int>::FromResult(4), 1.f);
  // No frame has been stepped, so a task that is already over passes its result straight through.
  // The assertion is fatal because Result() is read next.
  ASSERT_TRUE(done.IsCompleted());
  EXPECT_FALSE(done.Result().timedOut);
  EXPECT_EQ(done.Result().value, std::optional<int>(4));

  CompletionSource<> inner;
  Task<TimeoutResult<void>> timed = WithTimeout(inner.GetTask(), 0.05f);  // Update checks from frame 1 on
  // After two frames the 0.05 seconds are not yet up; the third frame brings the time-out.
  loop.Step(2);
  EXPECT_FALSE(timed.IsCompleted());
  loop.Step(1);
  ASSERT_TRUE(timed.IsCompleted());
  EXPECT_TRUE(timed.Result().timedOut);
  EXPECT_EQ(loop.Scheduler().PendingWaitCount(), 0u);

  CompletionSource<> quick;
  Task<TimeoutResult<void>> early = WithTimeout(quick.GetTask(), 100.f);
  quick.TrySetResult();
  // Read before any further step: the result arrives with the inner task and does not wait for the
  // next Update.
  EXPECT_FALSE(early.Result().timedOut);
  // The timer of 100 seconds cannot run out in one frame, so an empty wait list after this step
  // means that it was removed early.
  loop.Step();
  EXPECT_EQ(loop.Scheduler().PendingWaitCount(), 0u) << "the timer is dropped once the result is in";
}

// ---- WithCancellation ---------------------------------------------------------------------------

Task<std::string> AwaitCancellable(Task<int> task, CancellationToken token) {
  try {
    // Both parameters live in the coroutine frame and are used once, so they can be moved on. A
    // cancelled await or a failed task surfaces here as an exception and is turned into text
    // below.
    const int v = co_await WithCancellation(std::move(task), std::move(token));
    co_return "value " + std::to_string(v);
  } catch (const OperationCanceled&) {
    co_return "canceled";
  } catch (const std::exception& e) {
    co_return e.what();
  }
}

struct CancellationCase {
  const char* name;
  bool cancelFirst;
  bool preCancelled;
  End innerEnd;
  const char* outcome;
  // Counts failures that reach the log because the awaiting side had already left when the task
  // failed.
  int loggedFailures;
};
void PrintTo(const CancellationCase& c, std::ostream* os) { *os << c.name; }

class WithCancellationOutcome : public ::testing::TestWithParam<CancellationCase> {};

TEST_P(WithCancellationOutcome, CancelsTheAwaitWhileTheTaskRunsOn) {
  const CancellationCase& c = GetParam();
  FrameLoopDriver loop;
  CancellationTokenSource source;
  // Cancels before the await begins, unlike cancelFirst, which cancels while it is under way.
  if (c.preCancelled) source.Cancel();
  CompletionSource<int> inner;
  Task<std::string> awaiter = AwaitCancellable(inner.GetTask(), source.Token());
  if (c.cancelFirst) {
    source.Cancel();
    // Checked without stepping the loop, so the await must end inside Cancel() itself and not in a
    // later frame.
    EXPECT_TRUE(awaiter.IsCompleted()) << "the await ends as the token is cancelled";
  }
  // The inner task is still open after a cancellation and can finish in its own way; only the
  // await was given up.
  Finish(inner, c.innerEnd, 3);
  // For the cases in which the task came first, this late cancellation must not alter the outcome
  // already delivered.
  source.Cancel();
  ASSERT_TRUE(awaiter.IsCompleted());
  EXPECT_EQ(awaiter.Result(), c.outcome);
  EXPECT_EQ(loop.Logs().Count(LogLevel::Exception), c.loggedFailures);
}

// TaskFailsFirst and LateFailureIsLogged differ only in order. In the first the awaiting coroutine
// receives "fail 3" and nothing is logged; in the second the await has already ended as
// "canceled", so the same failure has no receiver and is logged once.
INSTANTIATE_TEST_SUITE_P(Cases, WithCancellationOutcome,
                         ::testing::Values(CancellationCase{.name = "TaskFirst",
                                                            .cancelFirst = false,
                                                            .preCancelled = false,
                                                            .innerEnd = End::Value,
                                                            .outcome = "value 3",
                                                            .loggedFailures = 0},
                                           CancellationCase{.name = "TaskFailsFirst",
                                                            .cancelFirst = false,
                                                            .preCancelled = false,
                                                            .innerEnd = End::Fail,
                                                            .outcome = "fail 3",
                                                            .loggedFailures = 0},
                                           CancellationCase{.name = "CancelFirst",
                                                            .cancelFirst = true,
                                                            .preCancelled = false,
                                                            .innerEnd = End::Value,
                                                            .outcome = "canceled",
                                                            .loggedFailures = 0},
                                           CancellationCase{.name = "AlreadyCancelled",
                                                            .cancelFirst = false,
                                                            .preCancelled = true,
                                                            .innerEnd = End::Value,
                                                            .outcome = "canceled",
                                                            .loggedFailures = 0},
                                           CancellationCase{.name = "LateFailureIsLogged",
                                                            .cancelFirst = true,
                                                            .preCancelled = false,
                                                            .innerEnd = End::Fail,
                                                            .outcome = "canceled",
                                                            .loggedFailures = 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::tasktest
