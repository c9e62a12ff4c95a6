// The frame loop: fixed-step catch-up, time scale, the time values each phase reads, the
// exception guard and stepping by time.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::test::Options;
using engine::test::TestEngine;

// Counts the fixed steps of every frame.
class FixedCounter : public engine::Behaviour {
 public:
  // Indexed by frame number. Slot 0 stands for the time before the first step and stays 0.
  std::vector<int> perFrame;

 protected:
  void FixedUpdate() override { Slot()++; }
  // Touching the slot without adding to it records a 0 for a frame that had no fixed step.
  void Update() override { Slot(); }

 private:
  int& Slot() {
    const auto frame = static_cast<std::size_t>(Time::FrameCount());
    // Grows up to the current frame and fills skipped frames with 0. The returned reference is
    // valid only until the next growth, so callers use it at once.
    if (perFrame.size() <= frame) perFrame.resize(frame + 1, 0);
    return perFrame[frame];
  }
};

std::vector<int> FramesWithout(const std::vector<int>& perFrame) {
  std::vector<int> frames;
  // Starts at 1 because slot 0 belongs to no stepped frame.
  for (std::size_t f = 1; f < perFrame.size(); ++f)
    if (perFrame[f] == 0) frames.push_back(static_cast<int>(f));
  return frames;
}

TEST(FixedStepTest, DefaultOptionsSkipTheFixedStepInFrames1And7And13) {
  TestEngine engine;
  FixedCounter& counter = engine.Create("C")->AddComponent<FixedCounter>();
  engine.Step(18);
  // Each frame adds 16 667 µs and a fixed step takes 20 000. Frame 1 holds too little; frame 2
  // reaches 33 334, runs one step and keeps 13 334. Each later step uses up 3 333 of that
  // remainder, until frame 6 keeps 2 and frame 7 falls short with 16 669. The pattern then
  // repeats.
  EXPECT_EQ(FramesWithout(counter.perFrame), (std::vector<int>{1, 7, 13}));
  int total = 0;
  for (int n : counter.perFrame) total += n;
  EXPECT_EQ(total, 15);  // 18 x 16 667 µs = 300 006 µs: 15 steps of 20 000
}

struct CatchUpCase {
  const char* name;
  float frameDelta;
  float fixedDelta;
  float scale;
  std::vector<int> steps;  // fixed steps of frames 1..n
};
void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }

class CatchUpTest : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUpTest, StepsFollowTheAccumulator) {
  const CatchUpCase& c = GetParam();
  Options options;
  options.frameDelta = c.frameDelta;
  options.fixedDelta = c.fixedDelta;
  TestEngine engine(options);
  // Set before the first frame begins, so it already applies to frame 1.
  Time::SetScale(c.scale);
  FixedCounter& counter = engine.Create("C")->AddComponent<FixedCounter>();
  engine.Step(static_cast<int>(c.steps.size()));
  counter.perFrame.resize(c.steps.size() + 1, 0);
  // Slot 0 is skipped, which lines up the counts with the expected list for frames 1 to n.
  EXPECT_EQ(std::vector<int>(counter.perFrame.begin() + 1, counter.perFrame.end()), c.steps);
}

// The remainder carries over between frames. At 50 000 µs a frame, frame 1 runs 2 steps and keeps
// 10 000, so frame 2 has 60 000 and runs 3. At double scale each frame adds 33 334: 1 step keeps
// 13 334, then 46 668 gives 2, then 40 002 gives 2 and keeps 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatchUpTest,
    ::testing::Values(CatchUpCase{"SlowFramesCatchUp", 0.05f, 0.02f, 1.f, {2, 3, 2, 3}},
                      CatchUpCase{"MaxDeltaCapsALongFrame", 1.f, 0.02f, 1.f, {16, 17, 16}},  // 333 333 µs each
                      CatchUpCase{"ScaleZeroRunsNone", 0.05f, 0.02f, 0.f, {0, 0, 0}},
                      CatchUpCase{"DoubleScale", 1.f / 60, 0.02f, 2.f, {1, 2, 2, 1, 2, 2}},
                      CatchUpCase{"FrameEqualsFixed", 0.02f, 0.02f, 1.f, {1, 1, 1}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(TimeScaleTest, TakesEffectAtTheNextBeginAndResumesWithTheKeptAccumulator) {
  TestEngine engine;
  FixedCounter& counter = engine.Create("C")->AddComponent<FixedCounter>();
  float scaleSeenInFrame1 = -1;
  engine.Create("S")->AddComponent<Probe>(nullptr, "s", 0, [&](Probe&, std::string_view hook) {
    if (hook == "Update" && Time::FrameCount() == 1) {
      // Only a request: the scale read on the next line, and after the frame, is still 1. A change
      // in the middle of a frame would give its phases different time values.
      Time::SetScale(0);
      scaleSeenInFrame1 = Time::Scale();
    }
  });
  engine.Step(1);  // frame 1: accumulator 16 667
  EXPECT_EQ(scaleSeenInFrame1, 1.f);
  EXPECT_EQ(Time::Scale(), 1.f);
  const float nowBefore = Time::Now();
  // Frames 2 to 6 run at scale 0: scaled time and the accumulator stand still while unscaled time
  // goes on.
  engine.Step(5);
  EXPECT_EQ(Time::Scale(), 0.f);
  EXPECT_EQ(Time::Now(), nowBefore) << "scaled time stands still";
  EXPECT_EQ(Time::Delta(), 0.f);
  EXPECT_GT(Time::UnscaledDelta(), 0.f);
  EXPECT_EQ(FramesWithout(counter.perFrame), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  Time::SetScale(1);
  engine.Step(1);  // 16 667 kept + 16 667 reaches one step
  EXPECT_EQ(counter.perFrame[7], 1);
  // The scale has an upper limit of 100. The call logs no error, and the limited value shows once
  // the next frame has begun.
  Time::SetScale(250);
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error), 0);
  engine.Step(1);
  EXPECT_EQ(Time::Scale(), 100.f);
}

// Records what the time facade reads in each phase of frame 2.
class TimeReader : public engine::Behaviour {
 public:
  // Starting at -1 makes a hook that did not run in frame 2 fail the comparison.
  std::int64_t fixedDelta = -1, fixedNow = -1, fixedUnscaled = -1, updateDelta = -1, updateNow = -1;

 protected:
  void FixedUpdate() override {
    // With the default options frame 2 is the first with a fixed step, and it has exactly one, so
    // each value is written once.
    if (Time::FrameCount() != 2) return;
    fixedDelta = Time::DeltaMicros();
    fixedNow = Time::NowMicros();
    fixedUnscaled = Time::UnscaledDeltaMicros();
  }
  void Update() override {
    if (Time::FrameCount() != 2) return;
    updateDelta = Time::DeltaMicros();
    updateNow = Time::NowMicros();
  }
};

TEST(TimeValuesTest, FixedPhaseReadsFixedDeltaAndFixedTime) {
  TestEngine engine;
  TimeReader& r = engine.Create("R")->AddComponent<TimeReader>();
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::RealSinceStartupMicros(), 0);
  engine.Step(2);
  // Inside the fixed phase, delta and now follow the fixed clock, one step of 20 000 µs so far,
  // while the unscaled delta remains that of the frame. Update in the same frame reads the frame
  // values, 2 x 16 667 = 33 334 for now.
  EXPECT_EQ(r.fixedDelta, 20'000);
  EXPECT_EQ(r.fixedNow, 20'000);
  EXPECT_EQ(r.fixedUnscaled, 16'667);
  EXPECT_EQ(r.updateDelta, 16'667);
  EXPECT_EQ(r.updateNow, 33'334);
  EXPECT_EQ(Time::FixedNowMicros(), 20'000);
  EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.02f);
  EXPECT_EQ(Time::FrameCount(), 2);
}

TEST(TimeValuesTest, ASlowFrameFromTheClockIsCappedByMaxDelta) {
  TestEngine engine;
  engine.Create("Slow")->AddComponent<Probe>(nullptr, "s", 0, [&](Probe&, std::string_view hook) {
    // Pretends that the work of frame 1 took two seconds; the next frame measures it and is cut to
    // the limit.
    if (hook == "Update" && Time::FrameCount() == 1) engine.Clock().Advance(2.f);
  });
  engine.Step(2);
  EXPECT_EQ(Time::UnscaledDeltaMicros(), 333'333);
  Time::SetMaxDelta(0.1f);
  engine.Clock().Advance(1.f);
  engine.Step(1);
  EXPECT_EQ(Time::UnscaledDeltaMicros(), 100'000);
  // Zero and negative values are refused: each call logs one error and the fixed delta keeps its
  // old value.
  Time::SetMaxDelta(0.f);
  Time::SetFixedDelta(-1.f);
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(Time::FixedDeltaMicros(), 20'000);
  // The cap limits only the frame delta. Real time counts in full: three frames plus the 2 s and 1
  // s advances.
  EXPECT_EQ(Time::RealSinceStartupMicros(), 3 * 16'667 + 3'000'000);
}

class Thrower : public engine::Behaviour {
 public:
  int updates = 0;

 protected:
  void Start() override { throw std::runtime_error("start failed"); }
  void Update() override {
    // Counted before the throw, so the number shows how often the hook was called.
    ++updates;
    throw std::logic_error("update failed");
  }
};

TEST(ExceptionGuardTest, AnEscapingExceptionIsLoggedAndTheFrameGoesOn) {
  Trace trace;  // outlives the engine
  TestEngine engine;
  Ref<SceneObject> o = engine.Create("O");
  Thrower& thrower = o->AddComponent<Thrower>();
  // On the same object as the thrower, to show that a failing component does not stop its
  // neighbour.
  o->AddComponent<Probe>(&trace, "after");
  engine.Step(2);
  EXPECT_EQ(thrower.updates, 2) << "a throwing behaviour keeps its hooks";
  EXPECT_TRUE(trace.Has("after.Start@1"));
  EXPECT_TRUE(trace.Has("after.Update@1"));
  EXPECT_TRUE(trace.Has("after.LateUpdate@2"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Exception, "start failed"));
  // One from Start and one from Update in each of the two frames.
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Exception), 3);
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Exception, "update failed"));
}

TEST(ExceptionGuardTest, WakeAndPhaseHooksAreGuardedToo) {
  Trace trace;  // outlives the engine
  TestEngine engine;
  // Registered ahead of a second hook for the same phase, which must still run after this one
  // throws.
  engine.GetEngine().AddPhaseHook(engine::FramePhase::Tweens, [] { throw std::runtime_error("tween failed"); });
  engine.GetEngine().AddPhaseHook(engine::FramePhase::Tweens, [&] { trace.Add("second tween hook"); });
  Ref<SceneObject> o = engine.Create("O");
  // Wake runs inside AddComponent, before any frame; unguarded, the exception would come out of
  // this call and end the test.
  o->AddComponent<Probe>(&trace, "w", 0, [](Probe&, std::string_view hook) {
    if (hook == "Wake") throw std::runtime_error("wake failed");
  });
  EXPECT_TRUE(trace.Has("w.OnEnabled@0")) << "the enable after a failed wake still runs";
  engine.Step(1);
  EXPECT_TRUE(trace.Has("second tween hook"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Exception, "wake failed"));
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Exception, "tween failed"));
}

TEST(StepTest, StepSecondsAndStepUntilCheckBothSidesOfTheBoundary) {
  TestEngine engine;
  engine.StepSeconds(0.05f);  // 3 frames reach 50 001 µs
  EXPECT_EQ(Time::FrameCount(), 3);
  // 1/60 s is exactly one frame at the default delta.
  engine.StepSeconds(1.f / 60);
  EXPECT_EQ(Time::FrameCount(), 4);
  int polls = 0;
  EXPECT_TRUE(engine.StepUntil([&] { return ++polls, Time::FrameCount() == 6; }, 5));
  EXPECT_EQ(Time::FrameCount(), 6);
  // The limit of 3 frames runs out, so the result is false and the frame count goes from 6 to 9.
  EXPECT_FALSE(engine.StepUntil([] { return false; }, 3));
  EXPECT_EQ(Time::FrameCount(), 9);
  // The condition is checked before the first step, so a limit of 0 can still succeed.
  EXPECT_TRUE(engine.StepUntil([] { return true; }, 0));
}

TEST(StepTest, PhaseHooksRunInFrameOrderAndCanBeRemoved) {
  TestEngine engine;
  std::vector<std::string> order;
  Ref<SceneObject> o = engine.Create("O");
  o->AddComponent<Probe>(nullptr, "p", 0, [&](Probe&, std::string_view hook) {
    if (hook == "Update" || hook == "LateUpdate") order.push_back(std::string(hook));
  });
  auto& e = engine.GetEngine();
  // Registered in a different order than they run, so the expected sequence can come only from the
  // phases.
  e.AddPhaseHook(engine::FramePhase::Render, [&] { order.push_back("Render"); });
  e.AddPhaseHook(engine::FramePhase::Tweens, [&] { order.push_back("Tweens"); });
  e.AddPhaseHook(engine::FramePhase::Input, [&] { order.push_back("Input"); });
  const auto id = e.AddPhaseHook(engine::FramePhase::Pump, [&] { order.push_back("Pump"); });
  engine.Step(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Pump", "Input", "Update", "Tweens", "LateUpdate", "Render"}));
  EXPECT_TRUE(e.RemovePhaseHook(id));
  // An id is good for one removal; a second attempt reports false.
  EXPECT_FALSE(e.RemovePhaseHook(id));
  order.clear();
  engine.Step(1);
  EXPECT_EQ(order.front(), "Input");
}

}  // namespace
}  // namespace enginetest
