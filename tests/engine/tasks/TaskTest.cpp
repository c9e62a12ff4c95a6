/*
 * Checks the life of coroutine tasks: they start eagerly, resume their awaiters inline, pass on a
 * value, failure or cancellation, and free their frames when the end can no longer come. Most
 * tests hold a coroutine at a CompletionSource, end that source by hand and look at the trace, the
 * flags or the captured log right after, which works because resumption happens inside the TrySet
 * call. The fixture installs a capturing logger, so a failure nobody observed can be counted.
 */
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CompletionSource.h"
#include "tests/engine/tasks/FrameLoopDriver.h"

namespace engine::tasktest {
namespace {

// Makes a local logger the current one for the length of each test. TearDown clears the global
// pointer before the members are destroyed, so it does not dangle between tests.
class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logger.AddSink(capture);
    Logger::SetCurrent(&logger);
  }
  void TearDown() override { Logger::SetCurrent(nullptr); }
  Logger logger;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

// Sets its flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// Has no suspension point, so it is finished by the time the caller gets the task.
Task<int> Immediate(std::vector<std::string>* trace) {
  trace->push_back("ran");
  co_return 7;
}

// The name and the inner task are taken by value and so live in the coroutine frame across the
// suspension. The trace is only a pointer, and its vector must outlive the coroutine.
Task<int> AddOne(Task<int> inner, std::vector<std::string>* trace, std::string name) {
  trace->push_back(name + " before");
  const int v = co_await inner;
  trace->push_back(name + " got " + std::to_string(v));
  co_return v + 1;
}

TEST_F(TaskTest, RunsEagerlyToItsFirstSuspensionAndResumesAwaitersInline) {
  std::vector<std::string> trace;
  Task<int> now = Immediate(&trace);
  EXPECT_TRUE(now.IsSucceeded());
  EXPECT_EQ(now.Result(), 7);

  CompletionSource<int> source;
  // Two coroutines wait on the same task; each gets the value, so one await does not use it up.
  Task<int> a = AddOne(source.GetTask(), &trace, "a");
  Task<int> b = AddOne(source.GetTask(), &trace, "b");
  Task<int> c = AddOne(a, &trace, "c");  // awaits another coroutine
  Task<int> done = AddOne(now, &trace, "done");  // awaiting a finished task goes on inline
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_FALSE(a.IsCompleted());
  // Asking for the result too early throws instead of blocking.
  EXPECT_THROW(a.Result(), std::logic_error);

  EXPECT_TRUE(source.TrySetResult(10));
  // Every awaiter ran inside TrySetResult, in the order it began waiting; c right after a ended.
  EXPECT_EQ(trace, (std::vector<std::string>{"ran", "a before", "b before", "c before", "done before", "done got 7",
                                             "a got 10", "c got 11", "b got 10"}));
  EXPECT_EQ(a.Result(), 11);
  EXPECT_EQ(b.Result(), 11);
  EXPECT_EQ(c.Result(), 12);
  EXPECT_EQ(done.Result(), 8);
  // The first outcome stands: later attempts of each kind return false and leave the results as
  // they were.
  EXPECT_FALSE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  EXPECT_EQ(a.Result(), 11);
}

// Turns the way `inner` ended into text. Handlers are tried in order, so cancellation is caught
// ahead of the general one.
Task<std::string> Catching(Task<> inner) {
  try {
    co_await inner;
    co_return "value";
  } catch (const OperationCanceled&) {
    co_return "canceled";
  } catch (const std::exception& e) {
    co_return std::string("error ") + e.what();
  }
}

struct EndCase {
  const char* name;
  int how;  // 0 value, 1 failure, 2 cancel, 3 failure given as OperationCanceled
  bool faulted;
  bool canceled;
  const char* awaiterSaw;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TaskEnd : public TaskTest, public ::testing::WithParamInterface<EndCase> {};

// Each outcome is checked twice: with the awaiter already suspended, so that ending the source
// resumes it, and with the source ended first, so that the await finds it finished. Both must read
// the same.
TEST_P(TaskEnd, OutcomeReachesResultAndAwaitersAlike) {
  const EndCase& c = GetParam();
  for (bool finishFirst : {false, true}) {
    SCOPED_TRACE(finishFirst ? "awaited after the end" : "awaited before the end");
    CompletionSource<> source;
    Task<std::string> before;
    if (!finishFirst) before = Catching(source.GetTask());
    switch (c.how) {
      case 0: EXPECT_TRUE(source.TrySetResult()); break;
      case 1: EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(std::runtime_error("broken")))); break;
      case 2: EXPECT_TRUE(source.TrySetCanceled()); break;
      // An OperationCanceled handed over as an exception counts as cancellation: IsCanceled is
      // true and IsFaulted false.
      case 3: EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(OperationCanceled{}))); break;
    }
    Task<std::string> awaiter = finishFirst ? Catching(source.GetTask()) : before;
    ASSERT_TRUE(awaiter.IsCompleted());
    EXPECT_EQ(awaiter.Result(), c.awaiterSaw);
    Task<> task = source.GetTask();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.IsFaulted(), c.faulted);
    EXPECT_EQ(task.IsCanceled(), c.canceled);
    if (c.faulted) {
      EXPECT_THROW(task.Result(), std::runtime_error);
    } else if (c.canceled) {
      EXPECT_THROW(task.Result(), OperationCanceled);
    } else {
      EXPECT_NO_THROW(task.Result());
    }
  }
  // The tasks of both passes are destroyed by now, so a log entry written on dropping them would
  // be counted here.
  EXPECT_EQ(capture->Count(LogLevel::Exception), 0) << "observed outcomes are not logged";
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskEnd,
                         ::testing::Values(EndCase{"Value", 0, false, false, "value"},
                                           EndCase{"Failure", 1, true, false, "error broken"},
                                           EndCase{"Cancel", 2, false, true, "canceled"},
                                           EndCase{"CancelAsException", 3, false, true, "canceled"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TaskTest, EmptyTaskAndNullFailureAreRefused) {
  Task<int> empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.IsCompleted());
  EXPECT_THROW(empty.Result(), std::logic_error);
  // Awaiting an empty task throws at the co_await, inside the coroutine, so its own handler can
  // catch it.
  Task<std::string> awaiter = Catching(Task<>());
  EXPECT_EQ(awaiter.Result(), "error Awaited an empty task");

  CompletionSource<> source;
  // A null exception is refused and leaves the source open, whereas FromException accepts null and
  // still returns a faulted task.
  EXPECT_FALSE(source.TrySetException(nullptr));
  EXPECT_FALSE(source.IsCompleted());
  EXPECT_TRUE(Task<>::FromException(nullptr).IsFaulted());
}

// If the gate is cancelled, the co_await throws and the line below is not reached, so the task
// ends cancelled instead of failed.
Task<> FailsAfter(Task<> gate, std::string text) {
  co_await gate;
  throw std::runtime_error(text);
}

struct DetachCase {
  const char* name;
  bool cancel;        // end by cancellation instead of failure
  int release;        // 0 Forget while running, 1 drop while running, 2 drop after the end, 3 Result then drop
  int expectedLogs;
};
void PrintTo(const DetachCase& c, std::ostream* os) { *os << c.name; }

class DetachedTask : public TaskTest, public ::testing::WithParamInterface<DetachCase> {};

TEST_P(DetachedTask, UnobservedFailureIsLoggedOnceAndCancellationSilently) {
  const DetachCase& c = GetParam();
  CompletionSource<> gate;
  {
    Task<> task = FailsAfter(gate.GetTask(), "detached failure");
    if (c.release == 0) task.Forget();
    // Overwrites the only handle while the coroutine is suspended. It still runs on when the gate
    // opens, and its failure is logged then.
    if (c.release == 1) task = Task<>();
    if (c.cancel) {
      gate.TrySetCanceled();
    } else {
      gate.TrySetResult();
    }
    // The gate resumed the coroutine inline, so the task has ended here. With release 2 the handle
    // is still held: the count is 0 now and becomes 1 once the block drops it.
    EXPECT_EQ(capture->Count(LogLevel::Exception), c.release <= 1 ? c.expectedLogs : 0) << "logged as it ends";
    if (c.release == 3) {
      EXPECT_ANY_THROW(task.Result());
    }
  }
  EXPECT_EQ(capture->Count(LogLevel::Exception), c.expectedLogs);
  if (c.expectedLogs > 0) {
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "detached failure"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DetachedTask,
                         ::testing::Values(DetachCase{"ForgottenFailure", false, 0, 1},
                                           DetachCase{"DroppedRunningFailure", false, 1, 1},
                                           DetachCase{"DroppedAfterFailure", false, 2, 1},
                                           DetachCase{"ObservedFailure", false, 3, 0},
                                           DetachCase{"ForgottenCancellation", true, 0, 0},
                                           DetachCase{"DroppedCancellation", true, 2, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The guard also fires on a normal finish, so `resumed` is needed to tell a completed coroutine
// from a frame destroyed while waiting.
Task<> AwaitGuarded(Task<> inner, bool* destroyed, bool* resumed) {
  FrameGuard guard{destroyed};
  co_await inner;
  *resumed = true;
}

Task<> AwaitTwoLevels(Task<> inner, bool* destroyed, bool* innerDestroyed, bool* resumed) {
  FrameGuard guard{destroyed};
  bool innerResumed = false;
  co_await AwaitGuarded(std::move(inner), innerDestroyed, &innerResumed);
  *resumed = true;
}

TEST_F(TaskTest, AwaitersOfATaskThatCanNeverEndDieSilently) {
  bool outer = false, inner = false, resumed = false;
  Task<> top;
  {
    CompletionSource<> source;
    CompletionSource<> copy = source;
    // The suspended inner frame itself holds a task of this source. That handle must not keep the
    // wait alive; only the copies of the source count.
    top = AwaitTwoLevels(source.GetTask(), &outer, &inner, &resumed);
    source = CompletionSource<>();
    EXPECT_FALSE(inner) << "a copy of the source still lives";
  }
  EXPECT_TRUE(inner);
  EXPECT_TRUE(outer);
  EXPECT_FALSE(resumed);
  // `top` is still held, yet it reports neither completion nor failure: its coroutine was
  // discarded, not ended.
  EXPECT_FALSE(top.IsCompleted());
  EXPECT_EQ(capture->Count(LogLevel::Exception), 0);
}

TEST_F(TaskTest, SchedulerTeardownFreesWaitingFrames) {
  // The frames' guards write to these flags during the driver's teardown, so the flags are
  // declared outside its block.
  bool destroyed = false, resumed = false, chainDestroyed = false, chainResumed = false;
  Task<> waiting, chained;
  {
    FrameLoopDriver loop;
    waiting = AwaitGuarded(ToTask(Delay(100.f)), &destroyed, &resumed);
    // Waits on a task, not on the scheduler, so it shows that teardown also reaches frames further
    // up the chain.
    chained = AwaitGuarded(waiting, &chainDestroyed, &chainResumed);
    loop.Step(3);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(chainDestroyed);
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(chainResumed);
  EXPECT_FALSE(waiting.IsCompleted());
}

TEST_F(TaskTest, WaitWithoutSchedulerFails) {
  ASSERT_EQ(TaskScheduler::Current(), nullptr);
  // The missing scheduler shows up as a faulted task, not as an exception from this call.
  Task<> task = ToTask(Delay(0.f));
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
}  // namespace engine::tasktest
