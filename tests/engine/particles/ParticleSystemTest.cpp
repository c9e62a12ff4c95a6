// Particle systems: emission counts over time and bursts, duration and looping, lifetime and
// movement, stop and its actions, reading and writing particles, and the time-scale freeze.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::ParticleSystem;
using engine::ParticleSystemStopAction;
using engine::ParticleSystemStopBehavior;
using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::Vector3;

// Counts the stop callbacks it gets by name.
class StopListener : public engine::Behaviour {
 public:
  void OnParticleSystemStopped() { ++calls; }
  // Compared with the callbacks column of the stop action cases.
  int calls = 0;
};

void RegisterStopListener() {
  // The initialiser of a function-local static runs once per process, so the type is registered
  // once although every test builds a new fixture.
  static const bool registered = [] {
    engine::TypeRegistry::Instance().Component<StopListener>(
        "ParticleTestStopListener", [](engine::TypeBuilder<StopListener>& t) {
          t.Base<engine::Behaviour>();
          // The callback is delivered by name, so this string has to stay the same as the name the
          // particle system calls.
          t.Method("OnParticleSystemStopped", &StopListener::OnParticleSystemStopped);
        });
    return true;
  }();
  (void)registered;
}

// Frames of 0.1 s; systems are made playing (play on awake) with a long life and no emission.
class ParticleFixture : public ::testing::Test {
 protected:
  ParticleFixture() : engine(Tenths()) { RegisterStopListener(); }

  // Static because it runs in the constructor's initialiser list, before the engine member exists.
  static engine::test::Options Tenths() {
    engine::test::Options options;
    options.frameDelta = 0.1f;
    return options;
  }

  // The system is already playing when it is returned, but it has not advanced yet. Tests can
  // therefore still change its modules before the first Step and have them count from frame 1.
  ParticleSystem& Make(const std::string& name = "FX", Ref<engine::Transform> parent = {}) {
    ParticleSystem& ps = engine.Create(name, std::move(parent))->AddComponent<ParticleSystem>();
    ps.main.startLifetime = 100;
    ps.emission.rateOverTime = 0;
    return ps;
  }

  // Particle counts after each of `frames` frames.
  std::vector<int> Counts(ParticleSystem& ps, int frames) {
    // The first entry is the count one frame after the call, which is not the system's first frame
    // if the test has stepped before.
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
      engine.Step(1);
      counts.push_back(ps.ParticleCount());
    }
    return counts;
  }

  // The member has the same name as the namespace. This works because a name before :: is looked
  // up among namespaces and types only, so engine::Transform still means the namespace.
  engine::test::TestEngine engine;
};

struct RateCase {
  const char* name;
  float rate;
  float multiplier;
  // The length also sets how many frames the test runs.
  std::vector<int> counts;  // after frames 1, 2, ...
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class ParticleRateTest : public ParticleFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRateTest, EmitsRateTimesElapsedTimeRoundedDown) {
  const RateCase& c = GetParam();
  ParticleSystem& ps = Make();
  ps.emission.rateOverTime = c.rate;
  ps.emission.rateOverTimeMultiplier = c.multiplier;
  EXPECT_EQ(Counts(ps, static_cast<int>(c.counts.size())), c.counts);
}

// The fraction is carried over between frames. At 15 per second the running total is 1.5, 3, 4.5,
// 6, giving 1, 3, 4, 6; at 7 per second the tenth frame has to reach a full 7. A negative rate
// emits nothing and removes nothing.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{"OnePerFrame", 10, 1, {1, 2, 3, 4}},
                                           RateCase{"FifteenPerSecond", 15, 1, {1, 3, 4, 6, 7, 9}},
                                           RateCase{"HalvedByTheMultiplier", 10, 0.5f, {0, 1, 1, 2, 2, 3}},
                                           RateCase{"SevenPerSecond", 7, 1, {0, 1, 2, 2, 3, 4, 4, 5, 6, 7}},
                                           RateCase{"MultiplierZero", 10, 0, {0, 0, 0}},
                                           RateCase{"NegativeRate", -10, 1, {0, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ParticleRateAtSixtyFramesTest, TenPerSecondGiveTenAfterOneSecond) {
  engine::test::TestEngine engine;
  // The emission rate is left alone here, so the expected counts rest on the default of ten per
  // second.
  ParticleSystem& ps = engine.Create("FX")->AddComponent<ParticleSystem>();
  ps.main.startLifetime = 100;
  engine.Step(59);  // 59 × 16 667 µs < 1 s
  EXPECT_EQ(ps.ParticleCount(), 9);
  engine.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 10);
}

TEST_F(ParticleFixture, EmissionEndsAtTheDurationAndTheSystemStopsWhenTheLastParticleDies) {
  ParticleSystem& ps = Make();
  ps.main.loop = false;
  ps.main.duration = 1;
  ps.main.startLifetime = 0.35f;
  ps.emission.rateOverTime = 10;
  // A particle has age 0 in the frame that emits it, so with a life of 0.35 it counts in four
  // frames and is gone in the fifth. The last one is born in frame 10, at 1 s, leaving 3, 2 and 1
  // in frames 11 to 13.
  EXPECT_EQ(Counts(ps, 13), (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1}));
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());  // particles still alive
  engine.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleFixture, LoopingRepeatsItsBurstsEveryCycle) {
  ParticleSystem& ps = Make();
  ps.main.duration = 0.5f;
  ps.emission.bursts = {ParticleSystem::Burst{0, 3}};
  const std::vector<int> counts = Counts(ps, 10);
  // The clock reaches 0.5 at the end of frame 5, which is also time 0 of the next cycle, so the
  // burst falls in that same frame and again in frame 10.
  EXPECT_EQ(counts, (std::vector<int>{3, 3, 3, 3, 6, 6, 6, 6, 6, 9}));
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsEmitting());
}

struct BurstCase {
  const char* name;
  ParticleSystem::Burst burst;
  std::vector<int> counts;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class ParticleBurstTest : public ParticleFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, BurstsFallInTheFrameTheirTimeIsReached) {
  ParticleSystem& ps = Make();
  ps.main.loop = false;
  ps.main.duration = 1;
  ps.emission.bursts = {GetParam().burst};
  EXPECT_EQ(Counts(ps, static_cast<int>(GetParam().counts.size())), GetParam().counts);
}

// A burst lists time, count, multiplier, cycles and interval. Frame 2 covers the time up to and
// including 0.2, so bursts at 0.15 and 0.2 both fall in it. Zero cycles means repeating until the
// duration: from 0.7 there are bursts at 0.7, 0.8 and 0.9, but none at 1.
INSTANTIATE_TEST_SUITE_P(
    Bursts, ParticleBurstTest,
    ::testing::Values(BurstCase{"AtZero", {0, 5}, {5, 5}},
                      BurstCase{"OnAFrameEdge", {0.2f, 4}, {0, 4, 4}},
                      BurstCase{"InsideAFrame", {0.15f, 4}, {0, 4, 4}},
                      BurstCase{"Repeated", {0.2f, 2, 1, 3, 0.1f}, {0, 2, 4, 6, 6}},
                      BurstCase{"SeveralInOneFrame", {0, 1, 1, 4, 0.02f}, {4, 4}},
                      BurstCase{"UntilTheCycleEnds", {0.7f, 1, 1, 0, 0.1f}, {0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3}},
                      BurstCase{"Multiplied", {0, 4, 0.5f}, {2}},
                      BurstCase{"AtTheDurationNever", {1, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParticleFixture, StartDelayPostponesTheFirstEmission) {
  ParticleSystem& ps = Make();
  ps.main.startDelay = 0.3f;
  ps.emission.rateOverTime = 10;
  ps.emission.bursts = {ParticleSystem::Burst{0, 5}};
  // The delay is used up at the end of frame 3. The burst at time 0 fires there at once, while the
  // rate has no elapsed time yet and adds its first particle in frame 4.
  EXPECT_EQ(Counts(ps, 5), (std::vector<int>{0, 0, 5, 6, 7}));
}

TEST_F(ParticleFixture, MaxParticlesCapsTheEmission) {
  ParticleSystem& ps = Make();
  ps.main.maxParticles = 5;
  ps.emission.rateOverTime = 100;
  // The rate asks for ten particles a frame, twice the maximum. What does not fit is dropped, and
  // the manual Emit below obeys the same limit.
  EXPECT_EQ(Counts(ps, 3), (std::vector<int>{5, 5, 5}));
  ps.Emit(3);
  EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST_F(ParticleFixture, ParticlesStartAtTheEmitterAndMoveAlongItsForward) {
  Ref<SceneObject> o = engine.Create("FX");
  o->GetTransform().SetPosition({1, 2, 3});
  o->GetTransform().SetEulerAngles({0, 90, 0});  // forward = +x
  ParticleSystem& ps = o->AddComponent<ParticleSystem>();
  ps.emission.rateOverTime = 0;
  ps.main.startSpeed = 2;
  ps.main.startLifetime = 1;
  // Emitted between frames, so the particle ages through all three steps that follow: x = 1 + 2 ×
  // 0.3 = 1.6, with 0.7 s left. Positions are read in world space.
  ps.Emit(1);
  engine.Step(3);
  std::array<ParticleSystem::Particle, 4> buffer{};
  ASSERT_EQ(ps.GetParticles(buffer), 1);
  EXPECT_NEAR(buffer[0].position.x, 1.6f, 1e-5f);
  EXPECT_NEAR(buffer[0].position.y, 2.0f, 1e-5f);
  EXPECT_NEAR(buffer[0].position.z, 3.0f, 1e-5f);
  EXPECT_NEAR(buffer[0].velocity.x, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 0.7f);
  EXPECT_FLOAT_EQ(buffer[0].startLifetime, 1.0f);
  engine.Step(6);
  EXPECT_EQ(ps.ParticleCount(), 1);  // 0.1 s left
  engine.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 0);  // lifetime 0: dead
}

struct StopActionCase {
  const char* name;
  ParticleSystemStopAction action;
  // Compared only while the object exists, so the value in the Destroy row has no effect.
  bool activeAfter;
  bool aliveAfter;
  int callbacks;
};
void PrintTo(const StopActionCase& c, std::ostream* os) { *os << c.name; }

class ParticleStopActionTest : public ParticleFixture, public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopActionTest, RunsOnceWhenTheLastParticleOfAOneShotDies) {
  const StopActionCase& c = GetParam();
  ParticleSystem& ps = Make();
  StopListener& listener = ps.GetSceneObject().AddComponent<StopListener>();
  // Destroy ends the object together with ps and listener, whose references must not be used
  // afterwards. This Ref can still be asked whether the object is alive.
  Ref<SceneObject> object(&ps.GetSceneObject());
  int events = 0;
  ps.Stopped.Add(engine::Delegate<void()>::FromCallable([&events] { ++events; }));
  ps.main.loop = false;
  ps.main.duration = 0.2f;
  ps.main.startLifetime = 0.25f;
  ps.emission.bursts = {ParticleSystem::Burst{0, 2}};
  ps.stopAction = c.action;
  engine.Step(3);  // emitted in frame 1, aged 0.2 s
  ASSERT_TRUE(object);
  // Emission ended at 0.2 s, but a system that runs out by itself counts as playing until its last
  // particle is gone.
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_EQ(events, 0);
  engine.Step(1);  // aged 0.3 s: dead, stopped
  EXPECT_EQ(object.IsAlive(), c.aliveAfter);
  if (object) {
    EXPECT_EQ(object->ActiveSelf(), c.activeAfter);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(listener.calls, c.callbacks);
  }
  // The Stopped event is raised for the Callback action alone; None, Disable and Destroy leave it
  // silent.
  EXPECT_EQ(events, c.callbacks);
  engine.Step(5);
  EXPECT_EQ(events, c.callbacks);  // once only
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ParticleStopActionTest,
    ::testing::Values(StopActionCase{"None", ParticleSystemStopAction::None, true, true, 0},
                      StopActionCase{"Disable", ParticleSystemStopAction::Disable, false, true, 0},
                      StopActionCase{"Destroy", ParticleSystemStopAction::Destroy, false, false, 0},
                      StopActionCase{"Callback", ParticleSystemStopAction::Callback, true, true, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParticleFixture, StopLetsParticlesLiveOnAndActsWhenTheyAreGone) {
  ParticleSystem& ps = Make();
  ps.main.startLifetime = 0.3f;
  ps.emission.rateOverTime = 10;
  ps.stopAction = ParticleSystemStopAction::Callback;
  int events = 0;
  ps.Stopped.Add(engine::Delegate<void()>::FromCallable([&events] { ++events; }));
  engine.Step(4);
  // With a life of 0.3 s the particle of frame 1 dies in frame 4, just as the fourth is born, so
  // the count stays at 3.
  EXPECT_EQ(ps.ParticleCount(), 3);
  ps.Stop();
  // An explicit Stop ends playing at once even though particles remain; IsSystemAlive is what
  // still reports them.
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsSystemAlive());
  EXPECT_EQ(Counts(ps, 3), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(ps.IsSystemAlive());
}

TEST_F(ParticleFixture, StopAndClearEndsAtOnceAndActsAtTheNextAdvance) {
  ParticleSystem& ps = Make();
  ps.emission.rateOverTime = 10;
  ps.stopAction = ParticleSystemStopAction::Callback;
  int events = 0;
  ps.Stopped.Add(engine::Delegate<void()>::FromCallable([&events] { ++events; }));
  engine.Step(2);
  // The first argument extends the stop to systems below this one; here there are none.
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsStopped());
  EXPECT_EQ(events, 0);
  engine.Step(1);
  EXPECT_EQ(events, 1);
}

TEST_F(ParticleFixture, ClearRemovesParticlesButEmissionGoesOn) {
  ParticleSystem& ps = Make();
  ps.emission.rateOverTime = 10;
  engine.Step(3);
  ps.Clear();
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsPlaying());
  engine.Step(1);
  // Clear leaves the emission clock alone: the three particles already emitted are not made again,
  // and frame 4 adds just its own.
  EXPECT_EQ(ps.ParticleCount(), 1);
}

TEST_F(ParticleFixture, PlayOnAPlayingSystemGoesOnAndRestartsOneWhoseEmissionEnded) {
  ParticleSystem& ps = Make();
  ps.main.loop = false;
  ps.main.duration = 0.3f;
  ps.emission.bursts = {ParticleSystem::Burst{0, 1}};
  engine.Step(2);
  // The system is still emitting at 0.2 s, so this call changes nothing. A restart would fire the
  // burst again and leave 2 particles after the next step.
  ps.Play();
  engine.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 1);  // still the first cycle
  EXPECT_FALSE(ps.IsEmitting());
  // Emission ended at 0.3 s, so this call starts over at time 0. The old particle lives on beside
  // the new one.
  ps.Play();
  engine.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 2);  // a new cycle, its burst at 0
}

TEST_F(ParticleFixture, ParticlesReadAndWrittenBack) {
  ParticleSystem& ps = Make();
  ps.main.maxParticles = 4;
  ps.Stop();
  // Emit works on a stopped system too and does not start it.
  ps.Emit(3);
  std::array<ParticleSystem::Particle, 2> small{};
  EXPECT_EQ(ps.GetParticles(small), 2);  // no more than the buffer holds

  std::array<ParticleSystem::Particle, 6> buffer{};
  ASSERT_EQ(ps.GetParticles(buffer), 3);
  buffer[0].position = {5, 0, 0};
  buffer[1].remainingLifetime = 0;  // arrived: dies at once
  ps.SetParticles(buffer, 3);
  // The particle with no lifetime left is dropped by SetParticles itself, without a Step. The
  // others keep their order, so the moved one is still first.
  ASSERT_EQ(ps.ParticleCount(), 2);
  std::array<ParticleSystem::Particle, 6> back{};
  ps.GetParticles(back);
  EXPECT_EQ(back[0].position.x, 5.0f);

  for (auto& p : buffer) p.remainingLifetime = 1;
  ps.SetParticles(buffer, 6);  // above the maximum
  EXPECT_EQ(ps.ParticleCount(), 4);
  // A negative count is taken as zero and empties the system.
  ps.SetParticles(buffer, -1);
  EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleFixture, TargetFlightDeliversEveryEmittedParticleThenEmpties) {
  // As the coin flight does it: stop, emit at once, then steer each particle to a point and
  // kill it on arrival, until none is left.
  ParticleSystem& ps = Make();
  // With no speed of their own, the particles are moved by the loop alone. Their life of 100 s
  // outlasts the 10 s the loop can take, so none dies before it arrives.
  ps.main.startSpeed = 0;
  ps.Stop();
  ps.Emit(25);
  const Vector3 target{0, 1, 0};
  // Sized for the maximum so that one read fetches all particles. With a smaller buffer the write
  // back would drop those that did not fit.
  std::vector<ParticleSystem::Particle> buffer(static_cast<std::size_t>(ps.main.maxParticles));
  int arrived = 0;
  int steps = 0;
  while (steps < 100) {
    engine.Step(1);
    ++steps;
    const int n = ps.GetParticles(buffer);
    if (n == 0) break;
    for (int i = 0; i < n; ++i) {
      auto& p = buffer[static_cast<std::size_t>(i)];
      // The step grows with the index, from 0.05 to 1.25 for 25 particles, so arrivals are spread
      // over several frames and the survivors move up to lower indices.
      const float step = 0.05f * static_cast<float>(i + 1);
      if (Vector3::Distance(p.position, target) <= step) {
        p.position = target;
        p.remainingLifetime = 0;
        ++arrived;
      } else {
        p.position = Vector3::MoveTowards(p.position, target, step);
      }
    }
    // The buffer holds copies, so moves and deaths take effect only here. Arrived particles are
    // removed by this call and cannot be counted twice.
    ps.SetParticles(buffer, n);
  }
  EXPECT_EQ(arrived, 25);
  EXPECT_EQ(ps.ParticleCount(), 0);
  // Shows that the loop ended because no particle was left, not because it ran out of steps.
  EXPECT_LT(steps, 100);
}

TEST_F(ParticleFixture, TimeScaleZeroFreezesEmissionAndLifetime) {
  ParticleSystem& ps = Make();
  ps.main.startLifetime = 0.2f;
  ps.emission.rateOverTime = 10;
  engine.Step(1);
  ASSERT_EQ(ps.ParticleCount(), 1);
  Time::SetScale(0);  // from frame 2 on
  engine.Step(10);
  EXPECT_EQ(ps.ParticleCount(), 1);  // neither a new one nor the first one's death
  // The system's own clock follows scaled time: ten frames at scale 0 add nothing to the 0.1 s of
  // frame 1.
  EXPECT_FLOAT_EQ(ps.Time(), 0.1f);
  Time::SetScale(1);
  engine.Step(2);
  EXPECT_EQ(ps.ParticleCount(), 2);  // the first died at 0.2 s of age, two more were born
}

TEST_F(ParticleFixture, DeactivationClearsAndActivationPlaysOnAwakeAgain) {
  ParticleSystem& ps = Make();
  ps.emission.rateOverTime = 10;
  engine.Step(3);
  ps.GetSceneObject().SetActive(false);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  // An inactive system does not advance, so these frames emit nothing.
  engine.Step(3);
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.GetSceneObject().SetActive(true);
  EXPECT_TRUE(ps.IsPlaying());
  engine.Step(2);
  // The three particles from before were dropped on deactivation, so only the two new frames
  // count.
  EXPECT_EQ(ps.ParticleCount(), 2);

  // The flag is read at each activation, not just when the component is created.
  ps.main.playOnAwake = false;
  ps.GetSceneObject().SetActive(false);
  ps.GetSceneObject().SetActive(true);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleFixture, PlayAndStopReachTheSystemsBelow) {
  ParticleSystem& parent = Make("Parent");
  ParticleSystem& child = Make("Child", Ref<engine::Transform>(&parent.GetTransform()));
  parent.Stop();
  child.Stop();
  // Leaves one particle in the child and none in the parent, so the two calls below differ only in
  // whether the child is looked at.
  child.Emit(1);
  EXPECT_FALSE(parent.IsSystemAlive(false));
  EXPECT_TRUE(parent.IsSystemAlive(true));
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop(false);
  EXPECT_TRUE(child.IsPlaying());
  // The parent was stopped above, yet the call still goes down to the child and clears its
  // particle.
  parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleFixture, CloneCopiesModulesAndPlaysOnAwakeOnlyWhenAsked) {
  ParticleSystem& ps = Make();
  ps.main.playOnAwake = false;
  ps.main.startColor = engine::Color::Red();
  ps.emission.bursts = {ParticleSystem::Burst{0.5f, 7}};
  ps.stopAction = ParticleSystemStopAction::Disable;
  Ref<ParticleSystem> quiet = engine::Instantiate(ps);
  ASSERT_TRUE(quiet);
  // The source is still playing from its own creation. That state is not copied: a clone starts
  // from the playOnAwake value it received.
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_EQ(quiet->main.startColor, engine::Color::Red());
  ASSERT_EQ(quiet->emission.bursts.size(), 1u);
  EXPECT_EQ(quiet->emission.bursts[0].count, 7);
  EXPECT_EQ(quiet->stopAction, ParticleSystemStopAction::Disable);
  ps.main.playOnAwake = true;
  Ref<ParticleSystem> lively = engine::Instantiate(ps);
  EXPECT_TRUE(lively->IsPlaying());
}

}  // namespace
}  // namespace enginetest
