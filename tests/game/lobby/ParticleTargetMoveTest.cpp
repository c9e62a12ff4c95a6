// The coin particles flying to one point: the wait before the flight, a speed growing with real
// time, exact landings each reported once, the end once no particle is left, and the emission
// given back at the next play.
#include "game/lobby/ParticleTargetMove.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/test/TestEngine.h"
#include "engine/time/Time.h"

namespace lobbytest {
namespace {

using engine::Vector3;

// One fixed step per frame, both 0.02 s.
engine::test::Options EvenSteps() {
  engine::test::Options o;
  // With frame and fixed delta equal, te.Step(n) runs n fixed steps, so the tests can work out
  // speed and distance from the step count alone.
  o.frameDelta = 0.02f;
  o.fixedDelta = 0.02f;
  return o;
}

class ParticleTargetMoveTest : public ::testing::Test {
 protected:
  ParticleTargetMoveTest() : te(EvenSteps()) {}

  // An emitter at the origin whose particles stand still and live long.
  ParticleTargetMove& Make(int maxParticles = 100) {
    engine::Ref<engine::SceneObject> o = te.Create("Coins");
    // Kept in the fixture so the tests can read particles and emission after Make returns. A test
    // that builds its own object leaves it empty and must go through effect->par.
    system = engine::MakeRef(o->AddComponent<engine::ParticleSystem>());
    system->main.startSpeed = 0.f;
    system->main.startLifetime = 100.f;
    system->main.loop = false;
    system->main.playOnAwake = false;
    system->main.maxParticles = maxParticles;
    system->emission.rateOverTime = 0.f;
    // Must be set before ParticleTargetMove is added below, because the effect reads it at wake
    // into originEmissionRate. With rateOverTime at 0 it emits nothing by itself, so the particles
    // counted are those asked for in Play.
    system->emission.rateOverTimeMultiplier = 1.5f;
    ParticleTargetMove& effect = o->AddComponent<ParticleTargetMove>();
    return effect;
  }
  // Starts a flight with counting callbacks. The first runs once per landed particle, the second
  // at the end of the flight. Both capture the fixture, and the first also holds a reference to
  // the effect, so neither may be called after these are gone.
  void Play(ParticleTargetMove& effect, Vector3 target, int count) {
    effect.Play(
        target, count,
        [this, &effect, target] {
          ++arrivals;
          // Only the first arrCount entries of arrPar are looked at. An entry with no lifetime
          // left has landed, and it has to equal the target exactly, without tolerance.
          for (int i = 0; i < effect.arrCount; ++i) {
            const auto& p = effect.arrPar[static_cast<std::size_t>(i)];
            if (p.remainingLifetime == 0.f && !(p.position == target)) ++offTarget;
          }
        },
        [this] { ++ends; });
  }
  // Falls back to (-1, -1, -1) when nothing is alive, so a lost particle can't pass for one still
  // waiting at the origin.
  Vector3 FirstParticle() {
    std::vector<engine::ParticleSystem::Particle> out(1);
    return system->GetParticles(out) > 0 ? out[0].position : Vector3{-1.f, -1.f, -1.f};
  }

  // Declared before system, so it is destroyed after it.
  engine::test::TestEngine te;
  engine::Ref<engine::ParticleSystem> system;
  int arrivals = 0;
  int ends = 0;
  int offTarget = 0;
};

TEST_F(ParticleTargetMoveTest, WaitsItsDelayThenFliesFasterEachStepAndLandsExactlyOnTheTarget) {
  ParticleTargetMove& effect = Make();
  Play(effect, {1.f, 0.f, 0.f}, 1);
  // The flight starts after delayTime + 0.01 s.
  te.StepSeconds(1.0f);
  EXPECT_FALSE(effect.isActive);
  EXPECT_EQ(FirstParticle(), Vector3::Zero());
  ASSERT_TRUE(te.StepUntil([&] { return effect.isActive; }, 5));
  EXPECT_GE(engine::Time::Now(), 1.01f - 1e-4f);
  EXPECT_EQ(FirstParticle(), Vector3::Zero()) << "the flight begins with the next fixed step";
  // After k steps of 0.02 s: speedAdd = 0.04 k, travelled = sum over i of (0.1 + 0.04 i) * 0.02.
  te.Step(10);
  // Ten steps add 10 * 0.04 = 0.4 to the speed. The distance is then 0.02 + 0.044 = 0.064.
  EXPECT_NEAR(effect.speedAdd, 0.4f, 1e-5f);
  EXPECT_NEAR(FirstParticle().x, 0.002f * 10 + 0.0004f * 10 * 11, 1e-5f);
  te.Step(36);  // 46 steps: 0.9936 of the way
  EXPECT_EQ(arrivals, 0);
  EXPECT_LT(FirstParticle().x, 1.f);
  // Step 47 reaches 0.9964 and step 48 would reach 1.0368, past the target at 1. The last move is
  // therefore cut short to land on it.
  te.Step(2);  // step 48 covers the rest
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(offTarget, 0) << "a landing particle stands on the target itself";
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_EQ(system->emission.rateOverTimeMultiplier, 0.f) << "no new particles once one arrived";
  EXPECT_EQ(ends, 0) << "the end comes with the step that finds none left";
  te.Step();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(effect.isActive);
  // The added speed is cleared with the end, so a later flight begins slowly again.
  EXPECT_EQ(effect.speedAdd, 0.f);
  te.Step(20);
  EXPECT_EQ(ends, 1);
}

// One count of coins against the system's capacity. Coins beyond maxParticles are never made, so
// arrivals is the smaller of the two: 25 emitted into room for 10 gives 10.
struct FlightCase {
  std::string name;
  int maxParticles;
  int emitted;
  int arrivals;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.name;
}

class ParticleFlightTest : public ParticleTargetMoveTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(ParticleFlightTest, ReportsEveryArrivalOnceAndTheEndOnce) {
  const FlightCase& c = GetParam();
  ParticleTargetMove& effect = Make(c.maxParticles);
  Play(effect, {0.f, 2.f, 0.f}, c.emitted);
  // Covers the wait and the flight: a distance of 2 takes 68 steps, 1.36 s, so the landing comes
  // about 2.4 s after the play.
  te.StepSeconds(6.f);
  EXPECT_EQ(arrivals, c.arrivals);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(offTarget, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ParticleFlightTest,
                         ::testing::Values(FlightCase{"TwentyFiveCoins", 100, 25, 25},
                                           FlightCase{"MoreCoinsThanTheSystemHolds", 10, 25, 10},
                                           FlightCase{"NoCoinEndsAtOnce", 100, 0, 0}),
                         [](const auto& p) { return p.param.name; });

TEST_F(ParticleTargetMoveTest, TheNextPlayGivesTheEmissionBackAndWaitsAgain) {
  ParticleTargetMove& effect = Make();
  EXPECT_EQ(effect.originEmissionRate, 1.5f) << "read at wake";
  Play(effect, {0.5f, 0.f, 0.f}, 3);
  te.StepSeconds(4.f);
  ASSERT_EQ(arrivals, 3);
  ASSERT_EQ(system->emission.rateOverTimeMultiplier, 0.f);
  // The first flight left the multiplier at 0. The second play must put back the 1.5 read at wake,
  // not the value it finds now.
  Play(effect, {0.5f, 0.f, 0.f}, 2);
  EXPECT_EQ(system->emission.rateOverTimeMultiplier, 1.5f);
  EXPECT_FALSE(effect.isActive);
  EXPECT_EQ(system->ParticleCount(), 2);
  te.StepSeconds(4.f);
  // The counters run on across both plays: 3 + 2 arrivals and one end each.
  EXPECT_EQ(arrivals, 5);
  EXPECT_EQ(ends, 2);
}

TEST_F(ParticleTargetMoveTest, ABurstEmitterPutsTheStrengthReadAtWakeIntoItsFirstBurst) {
  te.Assets().AddPrefab("Burst", R"({"format": 1, "root": {"name": "Burst", "components": [
    {"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false, "startSpeed": 0, "startLifetime": 100},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30, "countMultiplier": 4}]}}},
    {"type": "ParticleTargetMove", "fields": {"oncePar": true}}]}})");
  engine::Ref<engine::SceneObject> o = te.Instantiate("Burst");
  ASSERT_TRUE(o);
  engine::Ref<ParticleTargetMove> effect = o->GetComponent<ParticleTargetMove>();
  ASSERT_TRUE(effect && effect->par);
  // With oncePar set, the strength comes from the first burst's countMultiplier, 4, instead of the
  // rate multiplier.
  EXPECT_EQ(effect->originEmissionRate, 4.f);
  Play(*effect, {0.5f, 0.f, 0.f}, 2);
  // The play overwrites the burst's count of 30 with the remembered 4.
  EXPECT_EQ(effect->par->emission.bursts.front().count, 4);
  EXPECT_EQ(effect->par->ParticleCount(), 2) << "the play emits its own count at once";
}

TEST_F(ParticleTargetMoveTest, WithoutAParticleSystemPlayLogsAndNothingFlies) {
  ParticleTargetMove& effect = te.Create("Bare")->AddComponent<ParticleTargetMove>();
  Play(effect, {1.f, 0.f, 0.f}, 5);
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "no particle system"));
  // Well past the wait of about 1 s, so a flight that had been started by mistake would show up in
  // the counters.
  te.StepSeconds(3.f);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace lobbytest
