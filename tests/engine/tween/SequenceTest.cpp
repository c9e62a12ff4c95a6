// Sequences: placement on the timeline, crossed items, callbacks, loops, completion, kill by
// target, liveness of the tweens they hold, and misuse.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenApi.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween {
namespace {

using SequenceTest = testing::TweenFixture;
using testing::Trace;

TEST_F(SequenceTest, AppendJoinIntervalAndInsertPlaceItemsOnOneTimeline) {
  // A [0, 0.2], B joins A [0, 0.1], a gap to 0.3, C [0.3, 0.4], D inserted at [0.05, 0.15].
  float a = 0, b = 0, c = 0, d = 0;
  // Linear easing makes each expected value a plain fraction of the elapsed time.
  auto lin = [this](float& v, float s) { return FloatTo(v, 1, s).Ease(Ease::Linear); };
  Sequence seq = NewSequence()
                     .Append(lin(a, 0.2f))
                     .Join(lin(b, 0.1f))
                     .Interval(0.1f)
                     .Append(lin(c, 0.1f))
                     .Insert(0.05f, lin(d, 0.1f));
  EXPECT_EQ(manager.ActiveCount(), 1u);  // the tweens left the independent schedule
  // Each row holds a, b, c and d after one 50 ms frame. D starts at 0.05 s, so it is halfway at
  // frame 2 (0.1 s) and done at frame 3.
  const std::vector<std::array<float, 4>> expected = {
      {0.25f, 0.5f, 0, 0},   {0.5f, 1, 0, 0.5f}, {0.75f, 1, 0, 1},   {1, 1, 0, 1},
      {1, 1, 10, 1},         {1, 1, 10, 1},      {1, 1, 5.5f, 1},    {1, 1, 1, 1},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Step(50'000);
    // Frame 7 (0.35 s) is then halfway from 10 to 1, which is 5.5. A start value read at creation
    // would give 0.5 there.
    if (i == 4) c = 10;  // C reads its start value only when the timeline reaches it (0.3 s)
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(a, expected[i][0]);
    EXPECT_FLOAT_EQ(b, expected[i][1]);
    EXPECT_FLOAT_EQ(c, expected[i][2]);
    EXPECT_FLOAT_EQ(d, expected[i][3]);
    // The timeline is 0.4 s long, so the sequence ends on the eighth frame, together with C.
    EXPECT_EQ(seq.IsActive(), i + 1 < expected.size());
  }
}

TEST_F(SequenceTest, CallbacksFireOnceWhenReachedInTimelineOrder) {
  float a = 0, b = 0;
  Tween ta = FloatTo(a, 1, 0.1f);
  Tween tb = FloatTo(b, 1, 0.1f);
  Record(ta, "A");
  Record(tb, "B");
  // Both "c0.1" and "end of A" fall at 0.1 s, where A ends and B begins. Items with the same time
  // run in the order they were added, after A has completed and before B starts.
  Sequence seq = NewSequence()
                     .InsertCallback(0, Mark("c0"))
                     .Append(ta)
                     .InsertCallback(0.1f, Mark("c0.1"))
                     .Callback(Mark("end of A"))
                     .Append(tb)
                     .OnStart(Mark("seqS"))
                     .OnComplete(Mark("seqC"));
  Step(50'000);
  EXPECT_EQ(trace, (Trace{"seqS", "c0", "AS", "AU"}));  // a callback at 0 fires on the first update
  trace.clear();
  // This update lands exactly on 0.1 s. It finishes A, fires both callbacks and already gives B
  // its start and a first update.
  Step(50'000);
  EXPECT_EQ(trace, (Trace{"AU", "ASC", "AC", "c0.1", "end of A", "BS", "BU"}));
  trace.clear();
  // B ends on the second of these steps. The third must add nothing to the trace.
  Steps(3, 50'000);
  EXPECT_EQ(trace, (Trace{"BU", "BU", "BSC", "BC", "seqC"}));
  EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, AnUpdateCrossingItemsEvaluatesEachInOrderToItsEnd) {
  float x = 5;
  Tween first = FloatTo(x, 9, 0.1f);
  // The start is read when the sequence reaches this tween, so the end is 9 + 1 = 10. Reading x at
  // creation would give 5 + 1 = 6.
  Tween second = FloatTo(x, 1, 0.1f).Relative();  // from wherever the first left x
  Record(first, "A");
  Record(second, "B");
  NewSequence().Append(first).Append(second).OnComplete(Mark("seqC"));
  // One second crosses the whole 0.2 s timeline, yet the first tween must write its end and fire
  // its callbacks before the second reads x. Each tween gets a single update.
  Step(1'000'000);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(trace, (Trace{"AS", "AU", "ASC", "AC", "BS", "BU", "BSC", "BC", "seqC"}));
}

TEST_F(SequenceTest, CompleteWritesRemainingEndsAndFiresRemainingCallbacksInOrder) {
  float a = 0, b = 0;
  Tween ta = FloatTo(a, 1, 0.1f);
  Tween tb = FloatTo(b, 2, 0.1f);
  Record(ta, "A");
  Record(tb, "B");
  Sequence seq = NewSequence()
                     .Append(ta)
                     .InsertCallback(0.05f, Mark("mid"))
                     .InsertCallback(0.01f, Mark("early"))
                     .Append(tb)
                     .Callback(Mark("end"))
                     .OnComplete(Mark("seqC"));
  Step(25'000);
  EXPECT_EQ(trace, (Trace{"AS", "AU", "early"}));  // items by start time: A at 0, then 0.01
  trace.clear();
  // Complete finishes items in order of start time, each one whole. "AC" therefore comes before
  // "mid", although "mid" sits at 0.05 s and A would end at 0.1 s. B never started, so it still
  // gets its start callback, but no update or step-complete callbacks fire for either tween.
  seq.Complete();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(trace, (Trace{"AC", "mid", "BS", "BC", "end", "seqC"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(ta.IsActive());

  // Kill without completion: the rest never runs.
  trace.clear();
  float c = 0, d = 0;
  Sequence killed = NewSequence().Append(FloatTo(c, 1, 0.1f)).Append(FloatTo(d, 1, 0.1f)).OnComplete(Mark("C"));
  Step(50'000);
  // At 0.05 s only the first tween has begun, so c stays partway and d keeps its initial value.
  killed.Kill();
  Steps(5, 50'000);
  EXPECT_LT(c, 1.0f);
  EXPECT_EQ(d, 0.0f);
  EXPECT_TRUE(trace.empty());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValuesReadFirst) {
  float x = 0;
  int steps = 0;
  Sequence seq = NewSequence()
                     .InsertCallback(0, Mark("c0"))
                     .Append(FloatTo(x, 1, 0.1f).Ease(Ease::Linear))
                     .Loops(2, LoopType::Yoyo)  // sequences restart whatever the type
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete(Mark("C"));
  // One loop lasts two frames. A yoyo would end on 0; the restart goes from 0 to 1 again, which
  // also shows that the second loop uses the start value 0 and doesn't read x again at 1.
  const float expected[] = {0.5f, 1, 0.5f, 1};
  for (float e : expected) {
    Step(50'000);
    EXPECT_FLOAT_EQ(x, e);
  }
  EXPECT_EQ(trace, (Trace{"c0", "c0", "C"}));
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(seq.IsActive());

  // An endless sequence completes by ending its current loop.
  trace.clear();
  float y = 0;
  Sequence endless = NewSequence().Append(FloatTo(y, 3, 0.1f)).Loops(-1).OnComplete(Mark("C"));
  // Seven steps make 0.35 s, the middle of the fourth loop. Complete then moves y to the end of
  // that loop instead of looping on.
  Steps(7, 50'000);
  EXPECT_TRUE(endless.IsActive());
  endless.Complete();
  EXPECT_EQ(y, 3.0f);
  EXPECT_EQ(trace, (Trace{"C"}));
}

TEST_F(SequenceTest, HeldTweensFollowTheSequencesTimeBaseAndKeepTheirDelayAndLoops) {
  float a = 0, b = 0;
  int aSteps = 0;
  // The first tween's two loops fill [0, 0.2], and the yoyo brings a back to 0. The second takes
  // 0.2 s of timeline, its delay included, so b first moves after frame 6.
  NewSequence()
      .Append(FloatTo(a, 1, 0.1f).Ease(Ease::Linear).Loops(2, LoopType::Yoyo).OnStepComplete([&] { ++aSteps; }))
      .Append(FloatTo(b, 1, 0.1f).Ease(Ease::Linear).Delay(0.1f))  // slot [0.2, 0.4], plays from 0.3
      .TimeBase(engine::TimeBase::Unscaled);
  const float expectA[] = {0.5f, 1, 0.5f, 0, 0, 0, 0, 0};
  const float expectB[] = {0, 0, 0, 0, 0, 0, 0.5f, 1};
  for (int i = 0; i < 8; ++i) {
    // The first argument is scaled time and the second unscaled. Held tweens advance here without
    // a time base of their own, since the sequence drives them.
    Step(0, 50'000);  // scaled time stands still; the sequence runs on unscaled time
    EXPECT_FLOAT_EQ(a, expectA[i]) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(b, expectB[i]) << "frame " << i + 1;
  }
  EXPECT_EQ(aSteps, 2);

  // An eased sequence maps its own timeline; an empty one completes at its first update.
  float c = 0;
  // Halfway through the 0.1 s, InQuad maps 0.5 to 0.25, so the linear tween inside is a quarter
  // done.
  NewSequence().Append(FloatTo(c, 1, 0.1f).Ease(Ease::Linear)).Ease(Ease::InQuad);
  Step(50'000);
  EXPECT_FLOAT_EQ(c, 0.25f);
  bool emptyDone = false;
  NewSequence().OnComplete([&] { emptyDone = true; });
  // Even an update with no elapsed time is enough to complete an empty sequence.
  Step(0, 0);
  EXPECT_TRUE(emptyDone);
}

TEST_F(SequenceTest, DeadHeldTargetEndsTheWholeSequenceQuietly) {
  auto alive = std::make_shared<bool>(true);
  float a = 0, b = 0;
  // The target is an id plus a liveness check. The lambda holds its own shared pointer, so the
  // flag stays valid for as long as the tween keeps the check.
  Tween onTarget = FloatTo(a, 1, 0.1f).SetTarget({5, [alive] { return *alive; }});
  Sequence seq = NewSequence().Append(onTarget).Append(FloatTo(b, 1, 0.1f)).OnComplete(Mark("C"));
  Step(50'000);
  const float left = a;
  *alive = false;
  // Once the check returns false, a is no longer written, b never starts although it has no target
  // itself, and the completion callback doesn't fire.
  Steps(5, 50'000);
  EXPECT_EQ(a, left);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(trace.empty());
}

TEST_F(SequenceTest, KillByTargetTakesTweensOnItAndSequencesHoldingOne) {
  struct Case {
    std::string name;
    bool complete;
  };
  for (const Case& c : {Case{"kill", false}, Case{"kill with completion", true}}) {
    SCOPED_TRACE(c.name);
    trace.clear();
    float own = 0, other = 0, held = 0, beside = 0;
    auto yes = [] { return true; };
    Tween onSeven = FloatTo(own, 1, 0.1f).SetTarget({7, yes}).OnComplete(Mark("own"));
    Tween onEight = FloatTo(other, 1, 0.1f).SetTarget({8, yes});
    Sequence seq = NewSequence()
                       .Append(FloatTo(beside, 1, 0.1f))
                       .Append(FloatTo(held, 1, 0.1f).SetTarget({7, yes}))
                       .OnComplete(Mark("seq"));
    Step(50'000);
    // The count is 2: the free tween and the sequence. The held tween isn't counted separately,
    // and ending it takes `beside` along, which has no target.
    EXPECT_EQ(KillByTarget(7, c.complete), 2);
    EXPECT_FALSE(onSeven.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(onEight.IsActive());
    EXPECT_EQ(KillByTarget(7, c.complete), 0);
    EXPECT_EQ(KillByTarget(0, c.complete), 0);
    if (c.complete) {
      EXPECT_EQ(own, 1.0f);
      EXPECT_EQ(held, 1.0f);
      EXPECT_EQ(beside, 1.0f);
      // The free tween completes before the sequence, in the order they were created.
      EXPECT_EQ(trace, (Trace{"own", "seq"}));
    } else {
      EXPECT_LT(own, 1.0f);
      // The held tween's slot starts at 0.1 s, so after one 50 ms step it has written nothing.
      EXPECT_EQ(held, 0.0f);
      EXPECT_TRUE(trace.empty());
    }
    // This tween writes to `other`, which goes out of scope with this pass of the loop, so it must
    // end here.
    onEight.Kill();
  }
}

TEST_F(SequenceTest, MisuseIsLoggedAndChangesNothing) {
  float x = 0, y = 0, z = 0;
  Tween running = FloatTo(x, 1, 0.1f);
  // This step starts `running`, which is what makes it unfit for a sequence. `fresh` is created
  // afterwards and hasn't advanced yet, so it is still accepted.
  Step(10'000);
  Tween fresh = FloatTo(y, 1, 0.1f).Ease(Ease::Linear);
  // The refused tween takes up no timeline, so `fresh` sits at [0, 0.1].
  Sequence seq = NewSequence().Append(running).Append(fresh);
  NewSequence().Append(fresh);
  seq.Append(seq);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tween sequence: a tween that already started on its own cannot be added"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tween sequence: the tween already belongs to a sequence"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tween sequence: a sequence cannot hold itself"));
  // Had this delay been applied, y would still be 0 after the next 50 ms instead of 0.5.
  fresh.Delay(1);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tween: Delay of a tween inside a sequence cannot change"));

  Step(50'000);
  Tween tooLate = FloatTo(z, 1, 0.05f);
  seq.Append(tooLate);
  EXPECT_TRUE(capture->Contains(LogLevel::Error,
                                "Tween sequence: Append after the sequence started playing is ignored"));
  EXPECT_FLOAT_EQ(y, 0.5f);  // the sequence kept its timing
  Step(50'000);
  EXPECT_EQ(y, 1.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(z, 1.0f);       // the refused tween ran on its own
  EXPECT_LT(x, 1.0f + 1e-6f);

  // An endless tween inside a sequence plays once.
  float w = 0;
  // A slot of endless length would leave the sequence without an end. Played once, the tween fills
  // 0.05 s and a single step finishes both.
  Sequence once = NewSequence().Append(FloatTo(w, 1, 0.05f).Loops(-1));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Tween sequence: an endless tween inside a sequence plays once"));
  Step(50'000);
  EXPECT_EQ(w, 1.0f);
  EXPECT_FALSE(once.IsActive());
}

}  // namespace
}  // namespace engine::tween
