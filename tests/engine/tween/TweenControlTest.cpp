// Kill, complete, time bases, delayed calls, update order, liveness and misuse of tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/TweenApi.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween {
namespace {

using TweenControlTest = testing::TweenFixture;
using testing::Trace;

// Drives tweens one hand-made frame at a time and checks three things after each stretch: the
// tweened local, the trace of callback marks, and whether the handle is still active. The tweens
// read and write locals by reference, so the deltas are chosen to end or stop a tween before its
// local goes away. The trace belongs to the fixture and is shared by the rows of a table, which is
// why table loops clear it first. A tween joins whichever manager is current when it is made.
TEST_F(TweenControlTest, KillWithoutCompletionRunsNoCallback) {
  float x = 0;
  Tween t = FloatTo(x, 1, 0.1f).Ease(Ease::Linear);
  Record(t);
  Step(50'000);
  t.Kill();
  // The kill comes at 50'000 of 100'000 µs, so x holds 0.5. The five frames that follow would
  // carry a live tween well past its end, so an unchanged x proves that the kill wrote nothing and
  // stopped the play.
  const float left = x;
  Steps(5, 50'000);
  EXPECT_EQ(x, left);
  EXPECT_FLOAT_EQ(left, 0.5f);
  EXPECT_EQ(trace, (Trace{"S", "U"}));
  EXPECT_FALSE(t.IsActive());

  // Calls on a finished tween and on a default handle do nothing.
  t.Kill(true);
  t.Complete();
  // Registering on an ended tween must be harmless too: "late" may not show up in the trace, now
  // or afterwards.
  t.OnComplete(Mark("late")).Delay(1);
  Tween none;
  none.Kill();
  none.Complete();
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(x, left);
  EXPECT_EQ(trace, (Trace{"S", "U"}));
}

TEST_F(TweenControlTest, CompleteWritesTheEndAndFiresOnCompleteOnce) {
  struct Case {
    std::string name;
    int loops;
    LoopType type;
    int framesBefore;  // frames of 25 ms before Complete
    float expected;
  };
  // Loops last 100 ms. Four yoyo loops end on a backward one, so on 0; three incremental loops
  // climb 0 to 1 to 2 to 3. Six frames make 150 ms, halfway through the second loop, where an
  // endless tween has no last loop to jump to and finishes the current one: backwards to 0 for
  // yoyo, forwards to 1 for restart.
  const Case cases[] = {
      {"running", 1, LoopType::Restart, 1, 1.0f},
      {"not started yet", 1, LoopType::Restart, 0, 1.0f},
      {"even yoyo count ends on the start", 4, LoopType::Yoyo, 1, 0.0f},
      {"incremental ends past the last loop", 3, LoopType::Incremental, 1, 3.0f},
      {"endless yoyo ends its backward loop", -1, LoopType::Yoyo, 6, 0.0f},
      {"endless restart ends its loop", -1, LoopType::Restart, 6, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    float x = 0;
    Tween t = FloatTo(x, 1, 0.1f).Loops(c.loops, c.type);
    Record(t);
    Steps(c.framesBefore, 25'000);
    t.Complete();
    EXPECT_EQ(x, c.expected);
    EXPECT_FALSE(t.IsActive());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "S");  // a tween completed before its first update starts first
    EXPECT_EQ(trace.back(), "C");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "C"), 1);
    // With no frame before Complete the trace must hold no "U" at all, although the end value was
    // written.
    const auto updates = std::count(trace.begin(), trace.end(), "U");
    EXPECT_EQ(updates, c.framesBefore);  // completing is no update
    Step(25'000);
    EXPECT_EQ(x, c.expected);
  }
}

TEST_F(TweenControlTest, ScaledTimeStandsStillAtScaleZeroUnscaledRuns) {
  float scaled = 0, unscaled = 0;
  int scaledCalls = 0, unscaledCalls = 0;
  FloatTo(scaled, 1, 0.1f).Ease(Ease::Linear);
  FloatTo(unscaled, 1, 0.1f).Ease(Ease::Linear).TimeBase(engine::TimeBase::Unscaled);
  CallAfter(0.05f, [&] { ++scaledCalls; });
  CallAfter(0.05f, [&] { ++unscaledCalls; }, engine::TimeBase::Unscaled);
  // Four frames give 100'000 µs of unscaled time, enough for the unscaled tween and its 50'000 µs
  // call to finish, while the scaled pair receives nothing.
  for (int i = 0; i < 4; ++i) Step(0, 25'000);  // time scale 0
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(unscaledCalls, 1);
  // The first scaled time to arrive is 25'000 of 100'000 µs, hence 0.25: the paused frames left no
  // debt to catch up. The next frame reaches the scaled call's 50'000 µs.
  Step(25'000, 25'000);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  Step(25'000, 25'000);
  EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenControlTest, CallAfterFiresOnceItsTimeHasPassed) {
  int calls = 0;
  Tween t = CallAfter(0.15f, [&] { ++calls; });  // 150'000 µs
  Steps(8, 16'667);                              // 133'336
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t.IsActive());
  Step(16'667);  // 150'003
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
  Steps(20, 16'667);
  EXPECT_EQ(calls, 1);

  Tween killed = CallAfter(0.01f, [&] { ++calls; });
  killed.Kill();
  // Completing a delayed call runs it at once instead of after 5 s, while the killed one adds
  // nothing: 1 + 10 = 11.
  Tween completed = CallAfter(5.0f, [&] { calls += 10; });
  completed.Complete();
  EXPECT_EQ(calls, 11);
  Step(50'000);
  EXPECT_EQ(calls, 11);

  // Zero seconds: at the next tween phase, never inside the call.
  CallAfter(0, [&] { ++calls; });
  EXPECT_EQ(calls, 11);
  // A frame without any time is enough, since a delay of zero has already passed.
  Step(0, 0);
  EXPECT_EQ(calls, 12);
}

TEST_F(TweenControlTest, StartOrderAndTweensMadeDuringTheUpdate) {
  float x = 0;
  FloatTo(x, 5, 0.05f);
  FloatTo(x, 7, 0.05f);  // created later: writes last
  Step(50'000);
  EXPECT_EQ(x, 7.0f);

  float y = 0;
  std::vector<std::string> order;
  // Declared outside the callback so that the callback can store the new tween's handle in it.
  Tween late;
  FloatTo(y, 1, 0.05f).OnComplete([&] {
    order.push_back("first done");
    late = CallAfter(0, [&] { order.push_back("made in the pass"); });
  });
  CallAfter(0.05f, [&] { order.push_back("second"); });
  // Both tweens end in this one pass. The first adds a third tween while the pass is running, and
  // the second must still get its turn.
  Step(50'000);
  EXPECT_EQ(order, (Trace{"first done", "second"}));  // the new one waits for the next pass
  Step(0, 0);
  EXPECT_EQ(order, (Trace{"first done", "second", "made in the pass"}));
}

TEST_F(TweenControlTest, DeadTargetOrLinkEndsTheTweenQuietly) {
  struct Case {
    std::string name;
    bool viaLink;
    bool completeAfterDeath;
  };
  const Case cases[] = {{"target", false, false}, {"link", true, false}, {"target, then Complete", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // The flag is shared: the check holds its own copy of the pointer, so the test can flip the
    // value the tween will see at its next look.
    auto alive = std::make_shared<bool>(true);
    auto check = [alive] { return *alive; };
    float x = 0;
    Tween t = FloatTo(x, 1, 0.1f).Ease(Ease::Linear);
    if (c.viaLink) {
      t.LinkTo(check);
    } else {
      t.SetTarget({42, check});
    }
    Record(t);
    Step(50'000);
    *alive = false;
    // Completing after the death must neither write 1 nor add "C". The tween may only stop,
    // leaving x at the 0.5 of its last live frame.
    if (c.completeAfterDeath) t.Complete();
    Steps(3, 50'000);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(trace, (Trace{"S", "U"}));
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenControlTest, CallbacksMayKillCompleteOrReplaceTheirOwnTween) {
  float x = 0;
  // The handle must exist before the lambda that captures it by reference. It is filled by the
  // assignment, well before the first update calls the lambda.
  Tween self;
  self = FloatTo(x, 1, 0.1f).Ease(Ease::Linear).OnUpdate([&] {
    trace.push_back("U");
    self.Kill();
  });
  self.OnStepComplete(Mark("SC")).OnComplete(Mark("C"));
  // The value is written before OnUpdate runs, so x is already 1 when the kill arrives. What the
  // kill still prevents is the step and completion callbacks that would have followed in the same
  // update.
  Steps(3, 100'000);  // the one update ends the play, but the kill came first
  EXPECT_EQ(trace, (Trace{"U"}));
  EXPECT_EQ(x, 1.0f);

  trace.clear();
  float y = 0;
  Tween other;
  other = FloatTo(y, 1, 0.1f).OnUpdate([&] {
    trace.push_back("U");
    // The callback replaces itself while it is running, then goes on to use its captures.
    // "replaced" never shows, because Complete ends the tween without another update.
    other.OnUpdate(Mark("replaced"));
    other.Complete();
  });
  other.OnComplete(Mark("C"));
  Steps(3, 10'000);
  EXPECT_EQ(trace, (Trace{"U", "C"}));
  EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenControlTest, ExceptionInACallbackIsLoggedAndTheTweenGoesOn) {
  float x = 0;
  int completes = 0;
  FloatTo(x, 1, 0.05f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completes; });
  FloatTo(x, 2, 0.05f).SetTarget({1, [] { return true; }});
  // Two frames mean two throws, hence the two logged exceptions. The completion still comes once,
  // and the later tween on the same x still writes its 2 last.
  Steps(2, 25'000);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(capture->Count(LogLevel::Exception), 2);
  EXPECT_TRUE(capture->Contains(LogLevel::Exception, "boom"));

  // A throwing setter stops that tween's update for the frame; the others still run.
  float y = 0;
  To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1, 0.05f);
  FloatTo(y, 1, 0.05f);
  Steps(2, 25'000);
  EXPECT_EQ(y, 1.0f);
  EXPECT_TRUE(capture->Contains(LogLevel::Exception, "setter"));
}

TEST_F(TweenControlTest, FinishedTweensDropTheirFunctions) {
  // Counts the callbacks that are still stored: a lambda that captured the token keeps one more
  // reference to it.
  auto token = std::make_shared<int>(0);
  float x = 0;
  {
    Tween t;
    // The tween's own callback holds its handle: a cycle that the end of the tween breaks.
    t = FloatTo(x, 1, 0.05f).OnComplete([t, token] { (void)t; });
    t.OnUpdate([token, t] { (void)t; });
    EXPECT_GT(token.use_count(), 1);
  }
  Steps(3, 25'000);
  // Back to the test's own reference: the ended tween has let go of its callbacks, even though
  // they held a handle.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenControlTest, ManagerGoingAwayEndsItsTweens) {
  float x = 0;
  int completes = 0;
  Tween t;
  {
    TweenManager local;
    // Tweens join the current manager, so this one belongs to the local manager and ends with it.
    TweenManager::SetCurrent(&local);
    t = FloatTo(x, 1, 0.1f).OnComplete([&] { ++completes; });
    local.Update(50'000, 50'000);
    EXPECT_TRUE(t.IsActive());
  }
  // Must follow the end of the scope, where the current pointer refers to a destroyed manager;
  // later tweens would register there.
  TweenManager::SetCurrent(&manager);
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  EXPECT_EQ(completes, 0);

  // A nested update from inside a tween callback is refused.
  FloatTo(x, 1, 0.05f).OnUpdate([this] { manager.Update(1, 1); });
  // The outer frame runs normally; its callback calls Update again on the same manager, which logs
  // the error.
  Step(10'000);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tween update called from inside a tween update is ignored"));
}

}  // namespace
}  // namespace engine::tween
