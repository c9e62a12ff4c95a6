// How a single tween plays: timing in microseconds, delays, loops and loop types, exact ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenApi.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween {
namespace {

// Plays single tweens frame by frame and compares the value after each frame with hand-computed
// numbers. A table holds the timing, delay, loop and ease cases, and one parameterised test runs
// them: it sets the start value, builds the tween, then steps by the row's delta. The separate
// tests below cover what a row can't express, such as callback order, a start value that changes
// during the delay, endless loops and vector types. Durations are given in seconds, frame deltas
// in microseconds.
struct PlayCase {
  std::string name;
  float start, end;
  float delay, duration;
  int loops;
  LoopType loopType;
  Ease ease;
  std::int64_t delta;             // every frame
  std::vector<float> expected;    // the value after each frame
  int finishedAfter;              // frame (1-based) after which the tween is inactive
};
// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

std::vector<PlayCase> PlayCases() {
  // OutQuad gives 0.4375 at a quarter and 0.9375 at three quarters. A backward yoyo loop runs the
  // same curve in reverse, so a quarter of the way back the value is 0.9375; easing the return
  // afresh would give 1 - 0.4375 = 0.5625.
  const float oq25 = EaseValue(Ease::OutQuad, 0.25f), oq75 = EaseValue(Ease::OutQuad, 0.75f);
  // Loops without duration don't wait for a frame each: three incremental ones finish in a single
  // update and leave 3. A loop count of 0 plays once, and its third expected value shows that the
  // finished tween holds its end.
  return {
      {.name = "FirstUpdateAddsTheWholeDelta",
       .start = 0,
       .end = 1,
       .delay = 0,
       .duration = 1,
       .loops = 1,
       .loopType = LoopType::Restart,
       .ease = Ease::Linear,
       .delta = 250'000,
       .expected = {0.25f, 0.5f, 0.75f, 1},
       .finishedAfter = 4},
      {.name = "DelayLeftoverGoesIntoThePlay",
       .start = -1,
       .end = 1,
       .delay = 0.1f,
       .duration = 0.2f,
       .loops = 1,
       .loopType = LoopType::Restart,
       .ease = Ease::Linear,
       .delta = 60'000,
       .expected = {-1, -0.8f, -0.2f, 0.4f, 1},
       .finishedAfter = 5},
      {.name = "DelayEndingExactlyStartsAtTheStartValue",
       .start = 2,
       .end = 4,
       .delay = 0.05f,
       .duration = 0.1f,
       .loops = 1,
       .loopType = LoopType::Restart,
       .ease = Ease::Linear,
       .delta = 50'000,
       .expected = {2, 3, 4},
       .finishedAfter = 3},
      {.name = "LeftoverPastAPlaysEndIsDropped",
       .start = 0,
       .end = 1,
       .delay = 0,
       .duration = 0.1f,
       .loops = 2,
       .loopType = LoopType::Restart,
       .ease = Ease::Linear,
       .delta = 60'000,
       .expected = {0.6f, 1, 0.6f, 1},
       .finishedAfter = 4},
      {.name = "YoyoPlaysOddLoopsBackwards",
       .start = 0,
       .end = 1,
       .delay = 0,
       .duration = 0.1f,
       .loops = 2,
       .loopType = LoopType::Yoyo,
       .ease = Ease::OutQuad,
       .delta = 25'000,
       .expected = {oq25, 0.75f, oq75, 1, oq75, 0.75f, oq25, 0},
       .finishedAfter = 8},
      {.name = "IncrementalShiftsEachLoopByTheSpan",
       .start = 0,
       .end = 2,
       .delay = 0,
       .duration = 0.1f,
       .loops = 3,
       .loopType = LoopType::Incremental,
       .ease = Ease::Linear,
       .delta = 50'000,
       .expected = {1, 2, 3, 4, 5, 6},
       .finishedAfter = 6},
      {.name = "ZeroLoopsPlayOnce",
       .start = 0,
       .end = 1,
       .delay = 0,
       .duration = 0.1f,
       .loops = 0,
       .loopType = LoopType::Restart,
       .ease = Ease::Linear,
       .delta = 50'000,
       .expected = {0.5f, 1, 1},
       .finishedAfter = 2},
      {.name = "ZeroDurationCompletesAtTheNextUpdate",
       .start = 0,
       .end = 0.7f,
       .delay = 0,
       .duration = 0,
       .loops = 1,
       .loopType = LoopType::Restart,
       .ease = Ease::OutQuad,
       .delta = 16'667,
       .expected = {0.7f},
       .finishedAfter = 1},
      {.name = "ZeroDurationLoopsAllPlayInOneUpdate",
       .start = 0,
       .end = 1,
       .delay = 0,
       .duration = 0,
       .loops = 3,
       .loopType = LoopType::Incremental,
       .ease = Ease::Linear,
       .delta = 16'667,
       .expected = {3},
       .finishedAfter = 1},
      {.name = "OvershootingEaseEndsExactlyOnTheEnd",
       .start = 0.1f,
       .end = 0.7f,
       .delay = 0,
       .duration = 0.05f,
       .loops = 1,
       .loopType = LoopType::Restart,
       .ease = Ease::OutBack,
       .delta = 16'667,
       .expected = {0.1f + 0.6f * EaseValue(Ease::OutBack, 16'667 / 50'000.0f),
                    0.1f + 0.6f * EaseValue(Ease::OutBack, 33'334 / 50'000.0f), 0.7f},
       .finishedAfter = 3},
  };
}

// The shared fixture isn't parameterised, so the parameter interface is added beside it.
class TweenPlayTest : public testing::TweenFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(TweenPlayTest, ValuesFrameByFrame) {
  const PlayCase& c = GetParam();
  // The tween reads its start from x when the play begins, so x must hold the row's start value
  // before the first frame.
  float x = c.start;
  Tween t = FloatTo(x, c.end, c.duration).Delay(c.delay).Loops(c.loops, c.loopType).Ease(c.ease);
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    Step(c.delta);
    // Values equal to the row's start or end must match to the last bit; the others, including
    // incremental loop ends beyond the end value, get a tolerance for rounding.
    if (c.expected[i] == c.end || c.expected[i] == c.start) {
      EXPECT_EQ(x, c.expected[i]) << "frame " << i + 1;  // loop ends are exact
    } else {
      EXPECT_NEAR(x, c.expected[i], 1e-5) << "frame " << i + 1;
    }
    // i counts from 0 and finishedAfter from 1. With finishedAfter 4, the tween is active at i = 2
    // (3 < 4) and inactive at i = 3.
    EXPECT_EQ(t.IsActive(), static_cast<int>(i) + 1 < c.finishedAfter) << "frame " << i + 1;
  }
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Plays, TweenPlayTest, ::testing::ValuesIn(PlayCases()),
                         [](const auto& p) { return p.param.name; });

using TweenTest = testing::TweenFixture;

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float x = 0;
  FloatTo(x, 1, 1);
  Step(500'000);
  // OutQuad at half time is 1 - 0.5² = 0.75, where a linear ease would give 0.5.
  EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, CallbacksInOrderAcrossLoops) {
  float x = 0;
  Tween t = FloatTo(x, 1, 0.05f).Loops(2).Delay(0.02f);
  Record(t);
  Step(20'000);  // the delay ends with no leftover: the play starts at its start value
  EXPECT_EQ(trace, (testing::Trace{"S", "U"}));
  // Two frames fill each 50'000 µs loop. The second frame of a loop adds "U" and then "SC", and
  // the last loop puts "C" after its own "SC".
  Steps(4, 25'000);
  EXPECT_EQ(trace, (testing::Trace{"S", "U", "U", "U", "SC", "U", "U", "SC", "C"}));
  Step(25'000);
  EXPECT_EQ(trace.size(), 9u);  // nothing after completion
}

TEST_F(TweenTest, StartValueIsReadWhenThePlayBegins) {
  float x = 0;
  FloatTo(x, 10, 0.1f).Delay(0.05f).Ease(Ease::Linear);
  // 40'000 µs is still inside the 50'000 µs delay, so the start value hasn't been read and moving
  // x counts.
  Step(40'000);
  x = 4;  // moved during the delay
  Step(20'000);  // 10'000 into the play: 4 + 6 × 0.1
  EXPECT_FLOAT_EQ(x, 4.6f);
}

TEST_F(TweenTest, RelativeEndIsStartPlusValue) {
  float x = 2;
  FloatTo(x, 3, 0.1f).Relative().Delay(0.01f);
  // Changed after the tween was made and before its first update: the end becomes 5 + 3 = 8, not 2
  // + 3 = 5.
  x = 5;
  Steps(3, 60'000);
  EXPECT_EQ(x, 8.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  float x = 0;
  int steps = 0;
  Tween t = FloatTo(x, 1, 0.05f).Loops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  // 200 frames of 25'000 µs are 5'000'000 µs, or 100 loops of 50'000 µs.
  Steps(200, 25'000);
  EXPECT_EQ(steps, 100);
  EXPECT_TRUE(t.IsActive());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(x, 0.0f);  // 100 loops: the last one ended back on the start
}

TEST_F(TweenTest, VectorAndColourTweensEndExactly) {
  Vector2 a{1, 2};
  Vector3 b{0, 0, 0};
  Color c{1, 0, 0, 1};
  // These ends are awkward in binary floating point, and this ease leaves the range on its way. A
  // final value computed as start plus span could miss by a rounding step, so the exact
  // comparisons below need the end itself to be written.
  To([&] { return a; }, [&](Vector2 v) { a = v; }, Vector2{0.3f, -7.1f}, 0.05f).Ease(Ease::InOutBack);
  To([&] { return b; }, [&](Vector3 v) { b = v; }, Vector3{0.1f, 0.2f, 0.3f}, 0.05f).Ease(Ease::Linear);
  To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0.9f, 0.1f, 0}, 0.05f).Ease(Ease::Linear);
  Step(25'000);
  EXPECT_FLOAT_EQ(b.y, 0.1f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  Step(25'000);
  EXPECT_EQ(a, (Vector2{0.3f, -7.1f}));
  EXPECT_EQ(b, (Vector3{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(c, (Color{0, 0.9f, 0.1f, 0}));
}

}  // namespace
}  // namespace engine::tween
