// Completing a tween at once with or without its callbacks: end values written either way,
// callbacks (a sequence's own and those of the tweens it holds) only when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tween/TweenApi.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween {
namespace {

using testing::Trace;

// Runs immediate completion through a two-by-two table: with or without callbacks, before the
// first update or one frame into the play. The same rows go through a plain tween, a sequence and
// a delayed call. Each test completes the tween, checks values and callbacks, then steps further
// to show that nothing was left pending. The edge tests at the end cover tweens that must not be
// touched and completion from inside another tween's callback.
struct SafeCompleteCase {
  std::string name;
  bool withCallbacks;
  int framesBefore;  // frames of 25 ms before SafeComplete
};

// Lets GoogleTest print a row by its name.
std::ostream& operator<<(std::ostream& os, const SafeCompleteCase& c) { return os << c.name; }

class TweenSafeCompleteTest : public testing::TweenFixture, public ::testing::WithParamInterface<SafeCompleteCase> {};

TEST_P(TweenSafeCompleteTest, PlainTweenWritesItsEnd) {
  const SafeCompleteCase& c = GetParam();
  float x = 0;
  Tween t = FloatTo(x, 1, 0.1f).Ease(Ease::Linear);
  Record(t);
  Steps(c.framesBefore, 25'000);
  // A copy taken just before the completion. The trace only grows here, so whatever lies past this
  // length was added by SafeComplete.
  const Trace before = trace;
  t.SafeComplete(c.withCallbacks);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(t.IsActive());
  Trace added(trace.begin() + static_cast<std::ptrdiff_t>(before.size()), trace.end());
  if (c.withCallbacks) {
    EXPECT_EQ(added.back(), "C");
  } else {
    EXPECT_EQ(added, Trace{});
  }
  // A quiet completion must not merely postpone the callbacks: three more frames may add nothing
  // to the trace.
  Steps(3, 25'000);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(trace.size(), before.size() + added.size());
}

TEST_P(TweenSafeCompleteTest, SequenceWritesEveryItemAndRunsItsCallbacksOnlyWhenAsked) {
  const SafeCompleteCase& c = GetParam();
  float a = 0;
  float b = 0;
  Tween first = FloatTo(a, 1, 0.05f).OnComplete(Mark("first.C"));
  Tween second = FloatTo(b, 2, 0.05f).OnComplete(Mark("second.C"));
  Sequence s = NewSequence();
  // The items last 50'000 µs each. Even in the rows with one 25'000 µs frame, the sequence is
  // still inside its first item, so b has to reach 2 from an item that never started.
  s.Append(first).Callback(Mark("between")).Append(second).OnComplete(Mark("seq.C"));
  Steps(c.framesBefore, 25'000);
  trace.clear();
  s.SafeComplete(c.withCallbacks);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_FALSE(s.IsActive());
  if (c.withCallbacks) {
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "seq.C");
    // The items' own callbacks run along with the sequence's, and the sequence's comes last.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "second.C"), trace.end());
  } else {
    EXPECT_EQ(trace, Trace{});
  }
  Steps(4, 25'000);
  EXPECT_EQ(b, 2.0f);
}

TEST_P(TweenSafeCompleteTest, DelayedCallRunsOnlyWhenAsked) {
  const SafeCompleteCase& c = GetParam();
  int calls = 0;
  Tween call = CallAfter(0.5f, [&calls] { ++calls; });
  Steps(c.framesBefore, 25'000);
  call.SafeComplete(c.withCallbacks);
  EXPECT_EQ(calls, c.withCallbacks ? 1 : 0);
  // 30 frames make 750'000 µs, past the original 500'000: a quietly completed call must not fire
  // at its old time, and one that ran must not run again.
  Steps(30, 25'000);
  EXPECT_EQ(calls, c.withCallbacks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenSafeCompleteTest,
                         ::testing::Values(SafeCompleteCase{"QuietBeforeFirstUpdate", false, 0},
                                           SafeCompleteCase{"QuietWhileRunning", false, 1},
                                           SafeCompleteCase{"WithCallbacksBeforeFirstUpdate", true, 0},
                                           SafeCompleteCase{"WithCallbacksWhileRunning", true, 1}),
                         [](const auto& p) { return p.param.name; });

using TweenSafeCompleteEdgeTest = testing::TweenFixture;

TEST_F(TweenSafeCompleteEdgeTest, FinishedDefaultAndDeadLinkedTweensAreLeftAlone) {
  float x = 0;
  Tween done = FloatTo(x, 1, 0.05f);
  Steps(3, 25'000);
  ASSERT_FALSE(done.IsActive());
  // Moved away from the end value, so that a stray write of 1 by either SafeComplete would show.
  x = 7;
  done.SafeComplete();
  done.SafeComplete(true);
  EXPECT_EQ(x, 7.0f);
  Tween none;
  none.SafeComplete(true);
  EXPECT_FALSE(none.IsActive());

  bool alive = true;
  float y = 0;
  Tween linked = FloatTo(y, 1, 0.1f).Ease(Ease::Linear).LinkTo([&alive] { return alive; }).OnComplete(Mark("C"));
  Step(25'000);
  // The link is checked at completion, even with callbacks requested: y stays at 25'000 / 100'000
  // = 0.25 and no "C" is added.
  alive = false;
  linked.SafeComplete(true);
  EXPECT_FLOAT_EQ(y, 0.25f);  // its owner is gone: it only stops
  EXPECT_EQ(trace, Trace{});
  EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenSafeCompleteEdgeTest, QuietCompletionFromInsideAnotherTweensCallback) {
  float x = 0;
  Tween target = FloatTo(x, 3, 1.0f).OnComplete(Mark("target.C"));
  // Fires in the second frame, after the target, made earlier, has had its update in the same
  // pass. The third frame then shows that the target doesn't write again. Called without an
  // argument, SafeComplete is quiet, so the trace stays empty.
  Tween trigger = CallAfter(0.05f, [&target] { target.SafeComplete(); });
  Steps(3, 25'000);
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(trace, Trace{});
  EXPECT_FALSE(target.IsActive());
  (void)trigger;
}

}  // namespace
}  // namespace engine::tween
