// The unit view and its helpers: preparing a view (machine, reset trigger, camp material),
// animation events only while active, battle end, one death per unit, clean trigger setting,
// and the pooled particle effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "game/battle/AnimatorSetter.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitEffectItem.h"
#include "game/battle/UnitStateIdle.h"
#include "tests/authoring/support/Printers.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using Strings = std::vector<std::string>;

// All the listeners append to heard, so its order is the order of the calls, and a test that
// compares it twice has to clear it in between.
class UnitViewTest : public BattleFixture {
 protected:
  // The animation and audio events the view passes on, as "anim Attack".
  void Listen(UnitView& view) {
    // Listening on the view's own delegates, not on the animation agent below it, makes the view's
    // check for being active part of what the tests hear.
    view.onAnimationFrameCall.Add(engine::Delegate<void(std::string)>::FromCallable(
        [this](std::string args) { heard.push_back("anim " + args); }));
    view.onAudioFrameCall.Add(engine::Delegate<void(std::string)>::FromCallable(
        [this](std::string args) { heard.push_back("audio " + args); }));
  }
  // Plays the model's attack clip past its hit frame (0.3 s).
  void PlayAttack(UnitView& view) {
    view.ModelComponent()->PlayAnimation(EmAnimatorParameters::Attack, 1.f);
    // The step has to pass 0.3 s. With a shorter one heard would stay empty for an active view
    // too, and the checks for silence would prove nothing.
    te.StepSeconds(0.4f);
  }
  Strings heard;
};

// The machine's name ends in the unit's id: 3 gives UnitViewState3, and after the rebinding
// further down 55 gives UnitViewState55.
TEST_F(UnitViewTest, PreparingAViewGivesItAFreshIdleMachineAndTheCampLook) {
  UnitView* hero = Spawn(3, 8, EmCampType::Friend);
  UnitView* enemy = Spawn(0, 1, EmCampType::Enemy);
  UnitView* single = Spawn(0, 3, EmCampType::Enemy);
  ASSERT_TRUE(hero && enemy && single);

  ASSERT_TRUE(hero->mFsm);
  EXPECT_EQ(hero->mFsm->Name(), "UnitViewState3");
  // Checked for null before the comparison below, since a missing state and a missing current
  // state would compare equal.
  EXPECT_NE(hero->mFsm->GetState<EasyBattleSystem::UnitStateIdle>(), nullptr);
  EXPECT_EQ(hero->mFsm->CurrentState(), hero->mFsm->GetState<EasyBattleSystem::UnitStateIdle>());
  // The reset trigger depends on the kind of unit: kind 8 uses "Idle", kind 1 uses "Reset". It has
  // to be set again at each OnInit, as the same view shows "Reset" once it serves kind 1.
  EXPECT_EQ(hero->ModelComponent()->resetIdleKey, "Idle");
  EXPECT_EQ(enemy->ModelComponent()->resetIdleKey, "Reset");
  EXPECT_FALSE(hero->Active());
  EXPECT_EQ(hero->TargetAgent(), nullptr);
  EXPECT_EQ(hero->Agent()->Status(), EmAliveStatus::Idle);

  EXPECT_EQ(hero->ModelComponent()->skinRenderer->Material()->Name(), "Mat_Friend");
  EXPECT_EQ(enemy->ModelComponent()->skinRenderer->Material()->Name(), "Mat_Enemy");
  // This unit is an enemy as well, so the camp alone does not decide the material.
  EXPECT_EQ(single->ModelComponent()->skinRenderer->SharedMaterial()->Name(), "Mat_Template")
      << "a single material is kept";

  // The model serves another unit: the old machine goes, a new one comes.
  const auto oldMachine = hero->mFsm;
  auto agent = std::make_shared<UnitAgent>();
  // Data and view are bound before OnInit, because the new id 55 reaches the view through the
  // agent's data.
  agent->BindView(std::make_shared<EasyBattleSystem::Data::UnitData>(55, Request(55, 1, 1, EmCampType::Friend, {0, 0})),
                  *hero);
  hero->OnInit(agent, &World());
  // The handle was copied before OnInit and tests false now, so holding a copy neither keeps a
  // machine alive nor hides that it was destroyed.
  EXPECT_FALSE(oldMachine);
  ASSERT_TRUE(hero->mFsm);
  EXPECT_EQ(hero->mFsm->Name(), "UnitViewState55");
  EXPECT_EQ(hero->ModelComponent()->resetIdleKey, "Reset");
}

// Both units live in the same view object in turn. If onUnitDie kept its listeners between them,
// the second death would raise heardByOld to 2.
TEST_F(UnitViewTest, APooledModelServingAnotherUnitForgetsTheListenersOfTheFirst) {
  UnitView* first = Spawn(1, 1, EmCampType::Friend);
  ASSERT_NE(first, nullptr);
  DieLikeTheDeadState(*first);
  int heardByOld = 0;
  first->onUnitDie.Add(engine::Delegate<void()>::FromCallable([&] { ++heardByOld; }));
  // Destroying the view of a dead unit raises onUnitDie and gives the model back, which lets the
  // next Spawn of the same kind receive it.
  World().DestroyUnitView(1);
  ASSERT_EQ(heardByOld, 1);
  UnitView* second = Spawn(2, 1, EmCampType::Friend);
  // An assertion, because with a different object the last count would stay at 1 without testing
  // anything.
  ASSERT_EQ(second, first) << "the same pooled model";
  DieLikeTheDeadState(*second);
  World().DestroyUnitView(2);
  EXPECT_EQ(heardByOld, 1);
  EXPECT_TRUE(second->Agent()->IsDead());
}

TEST_F(UnitViewTest, AnimationEventsReachTheStatesOnlyWhileActive) {
  UnitView* unit = Spawn(1, 1, EmCampType::Friend);
  ASSERT_NE(unit, nullptr);
  Listen(*unit);
  PlayAttack(*unit);
  // The audio event is called directly on the agent, so unlike the attack event it needs no time
  // to pass.
  unit->ModelComponent()->animationAgent->AudioCallBack("Step");
  EXPECT_TRUE(heard.empty()) << "inactive in the lobby";

  unit->StartBattle();
  PlayAttack(*unit);
  unit->ModelComponent()->animationAgent->AudioCallBack("Step");
  // The attack event fires while PlayAttack steps the time, before the audio call is made, hence
  // this order.
  EXPECT_EQ(heard, (Strings{"anim Attack", "audio Step"}));

  heard.clear();
  unit->EndBattle(true);
  PlayAttack(*unit);
  EXPECT_TRUE(heard.empty()) << "inactive after the battle";
}

// isWin is told from the player's side, and the player's camp is Friend. A unit hears "won" when
// it is a friend and isWin is true, or an enemy and isWin is false.
struct BattleEndCase {
  std::string name;
  EmCampType camp;
  bool isWin;
  bool dead;
  Strings heard;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct; failures then show the case's name.
void PrintTo(const BattleEndCase& c, std::ostream* os) {
  *os << c.name;
}

class BattleEndTest : public UnitViewTest, public ::testing::WithParamInterface<BattleEndCase> {};

TEST_P(BattleEndTest, LivingUnitsHearWhetherTheirCampWon) {
  const BattleEndCase& c = GetParam();
  UnitView* unit = Spawn(c.camp == EmCampType::Friend ? 1 : 0, 1, c.camp);
  ASSERT_NE(unit, nullptr);
  unit->StartBattle();
  // The unit is active first and dead second, so its silence comes from its status. EndBattle
  // still has to make it inactive, which is checked for the dead case too.
  if (c.dead) unit->Agent()->ChangeUnitStatus(EmAliveStatus::Dead);
  unit->onBattleEnd.Add(
      engine::Delegate<void(bool)>::FromCallable([this](bool won) { heard.push_back(won ? "won" : "lost"); }));
  unit->EndBattle(c.isWin);
  // Comparing the whole list also rules out a second call to the same listener.
  EXPECT_EQ(heard, c.heard);
  EXPECT_FALSE(unit->Active());
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Camps, BattleEndTest,
    ::testing::Values(BattleEndCase{"FriendWhenThePlayerWins", EmCampType::Friend, true, false, {"won"}},
                      BattleEndCase{"EnemyWhenThePlayerWins", EmCampType::Enemy, true, false, {"lost"}},
                      BattleEndCase{"FriendWhenThePlayerLoses", EmCampType::Friend, false, false, {"lost"}},
                      BattleEndCase{"EnemyWhenThePlayerLoses", EmCampType::Enemy, false, false, {"won"}},
                      BattleEndCase{"TheDeadHearNothing", EmCampType::Friend, true, true, {}}),
    [](const auto& p) { return p.param.name; });

TEST_F(UnitViewTest, AUnitDiesOnce) {
  UnitView* unit = Spawn(1, 1, EmCampType::Friend);
  ASSERT_NE(unit, nullptr);
  DieLikeTheDeadState(*unit);
  int deaths = 0;
  unit->onUnitDie.Add(engine::Delegate<void()>::FromCallable([&] { ++deaths; }));
  // The second call has to leave the listeners alone: deaths is 1 after both.
  unit->SetUnitDie();
  unit->SetUnitDie();
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(unit->mFsm);
  // A dead unit no longer reports the cell it was spawned on; {-1, -1} stands for no cell.
  EXPECT_EQ(unit->Nav()->HexPos, (engine::Vector2Int{-1, -1}));
}

// ---- Triggers.

class TriggerTest : public UnitViewTest {
 protected:
  // Spawns the unit on the first call and returns the same animator afterwards. The member unit is
  // null until then, so a test calls this before it uses unit directly.
  engine::Animator& Animator() {
    if (!unit) unit = Spawn(1, 1, EmCampType::Friend);
    return *unit->ModelComponent()->animator;
  }
  // Lists the set triggers in the order of the names below, not in the order they were set. A
  // trigger outside these names goes unseen.
  Strings Pending() {
    Strings set;
    for (const char* name : {"Idle", "Run", "Attack", "Victory", "Reset", "Skill1"})
      if (Animator().IsTriggerSet(name)) set.push_back(name);
    return set;
  }
  UnitView* unit = nullptr;
};

TEST_F(TriggerTest, SettingATriggerClearsThePendingOnesFirst) {
  // Two triggers are left pending so that clearing just one would show. No frame is stepped, as a
  // transition could use a trigger up.
  Animator().SetTrigger("Run");
  Animator().SetTrigger("Victory");
  EasyBattleSystem::AnimatorSetter::SmartSetTrigger(&Animator(), "Attack");
  EXPECT_EQ(Pending(), Strings{"Attack"});
  EasyBattleSystem::AnimatorSetter::SmartSetTrigger(&Animator(), "");
  EXPECT_EQ(Pending(), Strings{"Attack"}) << "an empty name changes nothing";
  // A null animator has to be accepted; the call only needs to return.
  EasyBattleSystem::AnimatorSetter::SmartSetTrigger(nullptr, "Run");
  // The component's version works on its own animator and clears as well: "Attack" was pending and
  // only "Skill1" is left.
  unit->ModelComponent()->SmartSetTrigger("Skill1");
  EXPECT_EQ(Pending(), Strings{"Skill1"});
}

TEST_F(TriggerTest, ADisabledAnimatorKeepsItsPendingTriggers) {
  Animator().SetTrigger("Run");
  const Strings pending = Pending();
  // Without this, two empty lists would compare equal below and the test would pass for nothing.
  ASSERT_FALSE(pending.empty());
  Animator().SetEnabled(false);
  EasyBattleSystem::AnimatorSetter::ResetAllActiveTriggers(&Animator());
  EXPECT_EQ(Pending(), pending);
}

// ---- Pooled effects.

class EffectTest : public UnitViewTest {
 protected:
  void SetUp() override {
    UnitViewTest::SetUp();
    // The turn of 30 degrees and the scale of 2 make kept and changed values tell apart. The
    // inactive child tests the search for the system, and with playOnAwake off only Play starts
    // it. One burst at time 0, a duration of 0.2 s and a lifetime of 0.1 s end the effect after
    // about 0.3 s.
    assets.AddPrefab("FX_Test", R"({"format": 1, "root": {"name": "FX_Test",
      "transform": {"localEuler": [0, 30, 0], "localScale": [2, 2, 2]},
      "components": [{"type": "UnitEffectItem"}, {"type": "ParticleComponent"}],
      "children": [{"name": "Sparks", "active": false, "components": [{"type": "ParticleSystem", "fields": {
        "main": {"duration": 0.2, "loop": false, "startLifetime": 0.1, "playOnAwake": false},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}}}, {"type": "TrailRenderer"}]}]}})");
  }
  engine::Ref<EasyBattleSystem::ParticleComponent> Take() {
    return MonoReferencePoolManager::Instance().Acquire<EasyBattleSystem::ParticleComponent>("FX_Test");
  }
  // Meant to be called after an acquire from FX_Test, since the pool that is found gets used
  // directly.
  std::size_t Idle() { return MonoReferencePoolManager::Instance().FindPool("FX_Test")->IdleCount(); }
};

TEST_F(EffectTest, AnIdentityRotationKeepsTheTemplatesAndScaleFollowsTheRate) {
  engine::Ref<EasyBattleSystem::ParticleComponent> effect = Take();
  ASSERT_TRUE(effect);
  ASSERT_TRUE(effect->particle) << "found among inactive children";
  EXPECT_EQ(effect->trails.size(), 1u);
  const engine::Quaternion own = effect->GetTransform().Rotation();
  // An identity rotation means that none was asked for. The scale is the template's times the
  // rate: 2 * 1.5 = 3.
  effect->InitEffectInfo({1, 2, 3}, engine::Quaternion::Identity(), 1.5f, true);
  EXPECT_EQ(effect->GetTransform().Rotation(), own);
  EXPECT_EQ(effect->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(effect->GetTransform().LocalScale(), (engine::Vector3{3, 3, 3}));
  const engine::Quaternion turned = engine::Quaternion::Euler({0, 90, 0});
  effect->InitEffectInfo({1, 2, 3}, turned, 1.f, true);
  // Compared by angle to allow for rounding. The template's own 30 degrees would be 60 away from
  // the wanted 90, far beyond the tolerance.
  EXPECT_LT(engine::Quaternion::Angle(effect->GetTransform().Rotation(), turned), 0.01f);
}

struct StopCase {
  std::string name;
  bool autoRecycle;
  std::size_t idleAfter;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class EffectStopTest : public EffectTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EffectStopTest, AnEffectWhoseSystemStopsHidesItself) {
  engine::Ref<EasyBattleSystem::ParticleComponent> effect = Take();
  ASSERT_TRUE(effect);
  effect->InitEffectInfo({0, 0, 0}, engine::Quaternion::Identity(), 1.f, GetParam().autoRecycle);
  // The template has this child switched off, and a system on an inactive object would not play.
  effect->particle->GetSceneObject().SetActive(true);
  effect->Play();
  EXPECT_TRUE(effect->isActive);
  te.Step();
  EXPECT_TRUE(effect->GetSceneObject().ActiveSelf()) << "still playing";
  // Longer than the 0.3 s that the burst needs to run out.
  te.StepSeconds(0.5f);
  EXPECT_FALSE(effect->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(effect->isActive);
  // Only one copy was taken, so 1 means it is back in the pool and 0 means it is hidden but still
  // handed out.
  EXPECT_EQ(Idle(), GetParam().idleAfter);
}

INSTANTIATE_TEST_SUITE_P(Returns, EffectStopTest,
                         ::testing::Values(StopCase{"AutoReturnGoesBackToThePool", true, 1},
                                           StopCase{"WithoutAutoReturnOnlyHidden", false, 0}),
                         [](const auto& p) { return p.param.name; });

TEST_F(EffectTest, AnEffectItemPlaysWhereItIsPut) {
  // Both components sit on the prefab's root, so the same pool serves a request for either type.
  engine::Ref<EasyBattleSystem::UnitEffectItem> item =
      MonoReferencePoolManager::Instance().Acquire<EasyBattleSystem::UnitEffectItem>("FX_Test");
  ASSERT_TRUE(item && item->particleComponent);
  item->particleComponent->particle->GetSceneObject().SetActive(true);
  item->Init(1, {4, 0, 4});
  EXPECT_EQ(item->GetTransform().Position(), (engine::Vector3{4, 0, 4}));
  EXPECT_TRUE(item->particleComponent->isActive);
  EXPECT_TRUE(item->particleComponent->canRecycle);
  // No time has passed since Init, so the system stops because of this call and not because it ran
  // out.
  item->Recycle();
  EXPECT_FALSE(item->particleComponent->particle->IsPlaying());
  EXPECT_EQ(Idle(), 1u);
}

}  // namespace
}  // namespace battletest
