// The owner pattern: a plain class runs member coroutines whose waits end with its lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/LifetimeScope.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WithCancellation.h"
#include "tests/engine/tasks/FrameLoopDriver.h"

namespace engine::tasktest {
namespace {

class Owner {
 public:
  explicit Owner(std::string* trace) : trace_(trace) {}

  Task<> Attack(float clip) {
    attacking_ = true;
    // Once scope_ is gone this wait ends by throwing, so the writes to members below it are
    // skipped and a destroyed owner is not touched.
    co_await Delay(clip, TimeBase::Unscaled, Timing::FixedUpdate, scope_.Token());
    attacking_ = false;
    *trace_ += "attack over;";
  }
  Task<> AwaitOther(Task<int> other) {
    // Cancelling lets go of the await, not of the awaited task, which may still complete later.
    const int v = co_await WithCancellation(std::move(other), scope_.Token());
    value_ = v;
    *trace_ += "got " + std::to_string(v) + ";";
  }
  bool Attacking() const { return attacking_; }

 private:
  std::string* trace_;
  bool attacking_ = false;
  int value_ = 0;
  // Declared last and so destroyed first: the waits are cancelled while the other members still
  // exist.
  LifetimeScope scope_;
};

TEST(LifetimeUse, WaitsOfADeadOwnerEndCancelledWithoutTouchingIt) {
  FrameLoopDriver loop;
  std::string trace;
  CompletionSource<int> other;
  auto owner = std::make_unique<Owner>(&trace);
  Task<> attack = owner->Attack(0.5f);
  Task<> await = owner->AwaitOther(other.GetTask());
  loop.Step(5);
  EXPECT_TRUE(owner->Attacking());

  owner.reset();
  EXPECT_TRUE(await.IsCanceled()) << "an awaited task is let go at once";
  EXPECT_FALSE(attack.IsCompleted()) << "a wait ends at its timing's next occurrence";
  loop.Step(1);
  EXPECT_TRUE(attack.IsCanceled());
  other.TrySetResult(3);  // runs on; nobody is resumed
  // With the six earlier frames this makes about 767 ms, past the 0.5 s clip, so a wait that had
  // survived would show in the trace.
  loop.Step(40);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(loop.Logs().Entries().size(), 0u) << "cancellation of a dropped owner is silent";
}

TEST(LifetimeUse, LiveOwnerCompletesItsWork) {
  FrameLoopDriver loop;
  std::string trace;
  Owner owner(&trace);
  CompletionSource<int> other;
  owner.Attack(0.1f).Forget();
  owner.AwaitOther(other.GetTask()).Forget();
  other.TrySetResult(8);
  // 0.1 s takes six frames of 16,667 µs; eight leave room for the fixed step in which the wait
  // ends.
  loop.Step(8);
  EXPECT_EQ(trace, "got 8;attack over;");
  EXPECT_FALSE(owner.Attacking());
}

}  // namespace
}  // namespace engine::tasktest
