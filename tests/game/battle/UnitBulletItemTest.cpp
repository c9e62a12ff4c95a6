// The unit model and the projectile: clip lengths by exact name, camp materials, the pooled
// model's rest; the homing arc, its steps, arrival, a dead target, the battle's end, the world's
// tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/UnitBulletItem.h"
#include "tests/authoring/support/Printers.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using Strings = std::vector<std::string>;

// Runs a function in every fixed step.
class FixedTicker : public engine::Behaviour {
 public:
  // Empty by default, and FixedUpdate then does nothing. Tests set it to drive a bullet or the
  // world, and set it back to null before the locals that their lambdas hold by reference go out
  // of scope.
  std::function<void()> tick;

 protected:
  void FixedUpdate() override {
    if (tick) tick();
  }
};

// Holds two "%s" marks that SetUp fills in order: first the address, then the isArrow value.
constexpr const char* kBulletPrefab = R"({"format": 1, "root": {"name": "%s",
  "components": [{"type": "UnitBulletItem", "fields": {"isArrow": %s}}, {"type": "ParticleComponent"}],
  "children": [{"name": "Trail", "components": [{"type": "ParticleSystem", "fields": {
    "main": {"duration": 1, "loop": true, "startLifetime": 0.2, "playOnAwake": false}}}]}]}})";

class BulletTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    for (const auto& [name, arrow] : {std::pair{"UnitBullet_201", "false"}, std::pair{"UnitBullet_101", "true"}}) {
      std::string text = kBulletPrefab;
      // Both calls look for the first mark left. Once the name has replaced the first one, the
      // second call finds the mark of isArrow, so swapping these lines would put "true" or "false"
      // in the name.
      text.replace(text.find("%s"), 2, name);
      text.replace(text.find("%s"), 2, arrow);
      assets.AddPrefab(name, text);
    }
    // Spawned with id 0, yet the finish callback names this sender as 101. The target stands 10
    // away along x, the distance the flight numbers in the tests rest on.
    sender = Spawn(0, 2, EmCampType::Enemy, {0, 0}, {0, 0, 0});
    target = Spawn(1, 1, EmCampType::Friend, {1, 0}, {10, 0, 0});
    ASSERT_TRUE(sender && target);
    DieLikeTheDeadState(*target);
    // Puts the hp left after a change in the same list as the finish callback, so one comparison
    // checks the values and also that damage comes before the callback.
    World().onUnitHpChange.Add(engine::Delegate<void(UnitView&, int, int)>::FromCallable(
        [this](UnitView&, int hp, int) { events.push_back("hp " + std::to_string(hp)); }));
    ticker = &te.Create("Ticker")->AddComponent<FixedTicker>();
  }

  // Returns a reference to the pooled object itself. Tests go on reading it after arrival, when it
  // has been recycled and not destroyed.
  UnitBulletItem& Launch(const char* address = "UnitBullet_201", int id = 1) {
    engine::Ref<UnitBulletItem> bullet = MonoReferencePoolManager::Instance().Acquire<UnitBulletItem>(address);
    EXPECT_TRUE(bullet);
    bullet->Init(id, sender->Agent(), target->Agent(), {0, 0, 0}, engine::Quaternion::Identity(),
                 UnitBulletItem::FinishCall::FromCallable([this](int bulletId, int senderId) {
                   events.push_back("finish " + std::to_string(bulletId) + " from " + std::to_string(senderId));
                 }));
    return *bullet;
  }
  // Flies the bullet in the fixed steps, recording each step's length and the limit min(v dt, r).
  void Fly(UnitBulletItem& bullet, int maxSteps = 400) {
    // Calls OnUpdate by hand. The position must be read before that call, which moves the bullet.
    // The remaining way r runs from a point 1 above the bullet to a point 0.2 above the target.
    ticker->tick = [this, &bullet] {
      if (!bullet.isOn) return;
      const engine::Vector3 before = bullet.GetTransform().Position();
      const engine::Vector3 aim = target->Agent()->Position() + engine::Vector3{0, 0.2f, 0};
      const float r = engine::Vector3::Distance(before + engine::Vector3{0, 1, 0}, aim);
      bullet.OnUpdate();
      // The arriving step is left out: the bullet is off by then, and its position no longer gives
      // the length of a flight step.
      if (!bullet.isOn) return;
      steps.push_back(engine::Vector3::Distance(before, bullet.GetTransform().Position()));
      limits.push_back(std::min(bullet.arrowSpeed * engine::Time::Delta(), r));
    };
    for (int i = 0; i < maxSteps && bullet.isOn; ++i) te.Step();
    ticker->tick = nullptr;
  }
  // The bullet's nose above its line of sight to the aim point, in degrees.
  static float NoseUp(const UnitBulletItem& bullet, engine::Vector3 aim) {
    // Angle has no sign, so the sign comes from comparing the two heights. With sight.y 0.02 and
    // forward.y 0.7 the nose is about 43 degrees above the line, and the result is positive.
    const engine::Vector3 sight = (aim - bullet.GetTransform().Position()).Normalized();
    const engine::Vector3 forward = bullet.GetTransform().Forward();
    const float sign = forward.y >= sight.y ? 1.f : -1.f;
    return sign * engine::Vector3::Angle(sight, forward);
  }

  UnitView* sender = nullptr;
  UnitView* target = nullptr;
  FixedTicker* ticker = nullptr;
  Strings events;
  // Fly fills steps and limits together, so equal indices belong to the same fixed step.
  std::vector<float> steps;
  std::vector<float> limits;
};

struct PitchCase {
  std::string name;
  const char* address;
  float firstPitch;  // degrees above the line of sight after the first step
};

void PrintTo(const PitchCase& c, std::ostream* os) {
  *os << c.name;
}

class BulletPitchTest : public BulletTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(BulletPitchTest, TheNoseStartsUpFlattensAndNoStepPassesTheRemainingWay) {
  UnitBulletItem& bullet = Launch(GetParam().address);
  // The plain distance between the two units. With the aim height of 0.2 included it would be
  // about 10.002, and this comparison would fail.
  EXPECT_FLOAT_EQ(bullet.length, 10.f);
  EXPECT_FLOAT_EQ(bullet.arrowSpeed, 5.f);
  const engine::Vector3 aim{10, 0.2f, 0};
  ticker->tick = [&] {
    if (bullet.isOn) bullet.OnUpdate();
  };
  // Stops as soon as the bullet has left the origin, because the pitch checked below is that of
  // the start of the flight and shrinks on the way.
  te.StepUntil([&] { return bullet.GetTransform().Position() != engine::Vector3{0, 0, 0}; }, 20);
  ticker->tick = nullptr;
  // The look-at already points up at the aim; the pitch adds to that line of sight.
  const float firstStepSight = std::atan2(0.2f, 10.f) * 57.29578f;
  // The sight line rises by atan(0.2 / 10), about 1.15 degrees. A first pitch of 45 therefore
  // gives an elevation near 46.15, and the arrow's 10 gives 11.15.
  const engine::Vector3 forward = bullet.GetTransform().Forward();
  EXPECT_NEAR(std::asin(forward.y) * 57.29578f, GetParam().firstPitch + firstStepSight, 0.05f);

  // Measured before Fly, since after arrival the bullet is back in its pool and its direction says
  // nothing about the flight.
  const float early = NoseUp(bullet, aim);
  Fly(bullet);
  EXPECT_FALSE(bullet.isOn) << "arrived";
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_LE(steps[i], limits[i] + 1e-4f) << "step " << i;
  EXPECT_GT(early, 0.f);
  // One hit takes 15 of the target's 100 hp, and the finish callback follows it.
  EXPECT_EQ(events, (Strings{"hp 85", "finish 1 from 101"}));
  EXPECT_EQ(target->Agent()->Data()->Hp(), 85);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletPitchTest,
                         ::testing::Values(PitchCase{"Projectile", "UnitBullet_201", 45.f},
                                           PitchCase{"Arrow", "UnitBullet_101", 10.f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(BulletTest, ADeadTargetTakesNoDamageButTheCallbackRuns) {
  UnitBulletItem& bullet = Launch();
  te.Step(5);
  target->Agent()->ManualDestroy();
  // Drops whatever the destruction reported, so that what remains comes from the arrival alone.
  events.clear();
  Fly(bullet);
  EXPECT_EQ(events, Strings{"finish 1 from 101"});
  EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf());
  EXPECT_EQ(MonoReferencePoolManager::Instance().FindPool("UnitBullet_201")->IdleCount(), 1u);
}

TEST_F(BulletTest, TheBattlesEndSendsItBackWithoutDamageOrCallback) {
  UnitBulletItem& bullet = Launch();
  Fly(bullet, 10);
  // Ten frames in, the bullet is still on its way. EndBattle switches it off and clears its id and
  // target without going through the arrival.
  bullet.EndBattle();
  EXPECT_FALSE(bullet.isOn);
  EXPECT_EQ(bullet.ID, 0);
  EXPECT_EQ(bullet.target, nullptr);
  EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf());
  // A late update on a recycled bullet must do nothing, which the empty event list and the full
  // 100 hp confirm.
  bullet.OnUpdate();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(target->Agent()->Data()->Hp(), 100);
}

TEST_F(BulletTest, ASecondArrivalIsIgnored) {
  UnitBulletItem& bullet = Launch();
  // The first call deals the damage, reports and recycles. The second finds the bullet off, so
  // neither a second "hp" nor a second "finish" appears.
  bullet.ArrowHitTarget(true);
  bullet.ArrowHitTarget(true);
  EXPECT_EQ(events, (Strings{"hp 85", "finish 1 from 101"}));
}

TEST_F(BulletTest, NoBallisticTermsForAZeroFlightTime) {
  // No horizontal distance means a flight time of zero, and the speed terms divide by that time.
  // Init leaves speed at zero and needTime at 1 instead, while length still counts the height of
  // 3.
  target->GetTransform().SetPosition({0, 3, 0});  // straight above the sender
  UnitBulletItem& bullet = Launch();
  EXPECT_FLOAT_EQ(bullet.needTime, 1.f);
  EXPECT_EQ(bullet.speed, (engine::Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(bullet.length, 3.f);
  target->GetTransform().SetPosition({4, 0, 3});
  UnitBulletItem& second = Launch("UnitBullet_201", 2);
  EXPECT_FLOAT_EQ(second.needTime, 1.f);  // 5 units at speed 5
  EXPECT_FLOAT_EQ(second.speed.x, 4.f);
  // With dy = 0 and t = 1 this is 0 + 1 * 10 / 2 = 5, so gravity counts as 10 here.
  EXPECT_FLOAT_EQ(second.speed.y, 5.f);  // |dy| / t + t * g / 2
}

TEST_F(BulletTest, TheWorldsTickFliesItsProjectilesAndDropsArrivalsAtTheEnd) {
  World().OnStart();
  UnitBulletItem& near = Launch("UnitBullet_201", 1);
  UnitBulletItem& far = Launch("UnitBullet_201", 2);
  // The key must equal the id given to Launch, because the callback reports that id and the world
  // removes by it.
  World().BulletsDic.Add(1, engine::MakeRef(near));
  World().BulletsDic.Add(2, engine::MakeRef(far));
  // Replaces the callback set by Launch. It only lists the id: the world takes entries out after
  // the tick, so the dictionary doesn't change while its bullets are being updated.
  near.FinishCallback = UnitBulletItem::FinishCall::FromCallable([this](int id, int) {
    EXPECT_TRUE(World().BulletsDic.Contains(id)) << "kept until the end of the tick";
    World().toRemoveBulletIds.push_back(id);
    World().toRemoveBulletIds.push_back(id);  // a second report is skipped
  });
  // Half a unit before the target at speed 5 leaves about 0.1 seconds, while the other bullet
  // still has its 10 units to go.
  near.GetTransform().SetPosition({9.5f, 0.2f, 0});
  ticker->tick = [this] { World().OnUpdate(); };
  te.StepUntil([&] { return !World().BulletsDic.Contains(1); }, 10);
  EXPECT_EQ(World().BulletsDic.Keys(), std::vector<int>{2});
  EXPECT_TRUE(far.isOn);
  // Ending the battle recycles the bullet but leaves its entry, so a listed bullet may already be
  // off.
  World().OnEnd(true);
  EXPECT_FALSE(far.isOn) << "back in its pool";
  EXPECT_EQ(World().BulletsDic.Count(), 1u) << "listed until the destruction";
  ticker->tick = nullptr;
}

// ---- The unit model.

class UnitModelTest : public BattleFixture {};

TEST_F(UnitModelTest, ClipLengthsByExactName) {
  UnitView* unit = Spawn(1, 1, EmCampType::Friend);
  ASSERT_NE(unit, nullptr);
  const UnitComponent& model = *unit->ModelComponent();
  EXPECT_FLOAT_EQ(model.GetAnimationClipTime("Attack"), 0.6f);
  EXPECT_FLOAT_EQ(model.GetAnimationClipTime("attack"), 0.f);
  EXPECT_FLOAT_EQ(model.GetAnimationClipTime("Skill1"), 0.f);
}

TEST_F(UnitModelTest, AModelWithoutAnimatorIgnoresAnimationCalls) {
  auto object = te.Create("Bare");
  UnitComponent& model = object->AddComponent<UnitComponent>();
  // There is no animator to find, so the string overload answers false and a clip length reads 0.
  // The calls without an expectation pass by returning normally.
  model.Init("Reset", {}, {});
  EXPECT_FALSE(model.PlayAnimation(std::string("Run"), 1.f));
  model.PlayAnimation(EmAnimatorParameters::Run, 1.f);
  model.SmartSetTrigger("Run");
  model.ResetIdleAnimation();
  EXPECT_FLOAT_EQ(model.GetAnimationClipTime("Attack"), 0.f);
  model.SetMaterials(EmCampType::Enemy);
}

TEST_F(UnitModelTest, PlayingSetsSpeedAndTheTriggerOfTheName) {
  UnitView* unit = Spawn(1, 1, EmCampType::Friend);
  ASSERT_NE(unit, nullptr);
  UnitComponent& model = *unit->ModelComponent();
  // The enum overload sets the trigger that bears the enumerator's name, just as the string
  // overload does with its argument.
  model.PlayAnimation(EmAnimatorParameters::Victory, 0.5f);
  EXPECT_TRUE(model.animator->IsTriggerSet("Victory"));
  EXPECT_FLOAT_EQ(model.animator->Speed(), 0.5f);
  EXPECT_TRUE(model.PlayAnimation(std::string("Run"), 1.f));
  EXPECT_TRUE(model.animator->IsTriggerSet("Run"));
  model.PauseAnimation();
  EXPECT_FLOAT_EQ(model.animator->Speed(), 0.f);
  model.ResumeAnimation();
  EXPECT_FLOAT_EQ(model.animator->Speed(), 1.f);
}

TEST_F(UnitModelTest, RecyclingParksTheModelAndStopsItsAnimator) {
  UnitView* unit = Spawn(1, 1, EmCampType::Friend, {0, 0}, {1, 1, 1});
  ASSERT_NE(unit, nullptr);
  UnitComponent& model = *unit->ModelComponent();
  ASSERT_TRUE(model.animationAgent);
  // Checked first so that the empty callback after Recycle proves it was cleared there and not
  // missing from the start.
  EXPECT_TRUE(model.animationAgent->attackCall);
  model.Recycle();
  EXPECT_EQ(model.GetTransform().Position(), (engine::Vector3{-9999, -9999, -9999}));
  EXPECT_FALSE(model.animator->Enabled());
  EXPECT_TRUE(model.animator->IsTriggerSet("Reset"));
  EXPECT_FALSE(model.animationAgent->attackCall);
  EXPECT_TRUE(model.animationAgent->audioCall) << "the audio callback stays";
  EXPECT_EQ(MonoReferencePoolManager::Instance().FindPool("Unit_101")->IdleCount(), 1u);
  EXPECT_EQ(model.transBody, engine::MakeRef(model.GetTransform().GetChild(0))) << "the first child by default";
}

}  // namespace
}  // namespace battletest
