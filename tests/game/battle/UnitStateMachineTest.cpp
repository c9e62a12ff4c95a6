// The unit state machine: attack rhythm, run steps and their claims, the pause, death, missing
// run data and the settle states.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/ParticleComponent.h"
#include "tests/game/battle/UnitBehaviourFixture.h"

namespace unitbehaviour {
namespace {

using engine::Vector2Int;

class UnitStateMachineTest : public UnitBehaviourFixture {};

// ---- Attack rhythm: the next attack once both the cool-down (frame time x AtkSpeed) and the
// clip length (real time) have passed.

struct RhythmCase {
  const char* name;
  int key;  // kind 1 at levels 1..3: AtkCDTime / AtkSpeed / clip length
  // Expected seconds between hits: the larger of cool-down and clip length.
  float interval;
};
std::ostream& operator<<(std::ostream& os, const RhythmCase& c) {
  return os << c.name;
}

class AttackRhythmTest : public UnitStateMachineTest, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(AttackRhythmTest, HitsComeAtTheLaterOfCoolDownAndClip) {
  const RhythmCase& c = GetParam();
  Board(2, 1);
  Spawn(c.key, EmCampType::Friend, {0, 0}, 1);
  // The target is a building on the next cell. It's in reach at once and doesn't strike back, so
  // the hp changes recorded below are the attacker's hits.
  Spawn(901, EmCampType::Enemy, {1, 0});
  std::vector<float> hits;
  // Uses unscaled time, the clock the clip length runs on.
  World().onUnitHpChange.Add(engine::Delegate<void(UnitView&, int, int)>::FromCallable(
      [&hits](UnitView&, int, int) { hits.push_back(engine::Time::UnscaledNow()); }));
  BeginFight();
  ASSERT_TRUE(te.StepUntil([&hits] { return hits.size() >= 5; }, 600));
  const float frame = 1.f / 60;
  // Five hits give four gaps; the wait before the first hit isn't judged. The machine acts once
  // per frame, so a hit can come up to a frame late: for 0.5 the range is about 0.499 to 0.521.
  for (std::size_t i = 1; i < hits.size(); ++i) {
    const float gap = hits[i] - hits[i - 1];
    EXPECT_GE(gap, c.interval - 0.001f) << "hit " << i;
    EXPECT_LE(gap, c.interval + frame * 1.25f) << "hit " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackRhythmTest,
                         ::testing::Values(RhythmCase{"CoolDown0IsTheClipLength", 101, 0.5f},
                                           RhythmCase{"FastCoolDownOverShortClip", 102, 0.5f},
                                           RhythmCase{"ClipLongerThanFastCoolDown", 103, 0.8f}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Run.

TEST_F(UnitStateMachineTest, RunClaimsTheNextCellAtOnceAndArrivesAfter44Frames) {
  Board(3, 1);
  UnitView& runner = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  Spawn(901, EmCampType::Enemy, {2, 0});
  BeginFight();
  te.Step(1);
  ASSERT_EQ(StateOf(runner), "Run");
  EXPECT_EQ(StatusOf(runner), EmAliveStatus::Run);
  // The cell changes at the start of the step, long before the model gets there. The walk layer
  // follows at once: 1000 marks the claimed cell as occupied and 1 the old one as free, so others
  // can plan around the move.
  EXPECT_EQ(runner.Nav()->HexPos, (Vector2Int{1, 0}));
  EXPECT_EQ(WalkLayer({1, 0}), 1000);
  EXPECT_EQ(WalkLayer({0, 0}), 1);
  EXPECT_EQ(Machine(runner)->GetData<engine::Vector2>("UnitRunHexNode"), engine::Vector2(1, 0));

  const engine::Vector3 goal = TilePosition({1, 0});
  // The rest is below 0.01, less than the 0.02 a unit covers per frame. The next frame therefore
  // ends the step, and it must land exactly on the goal without passing it.
  te.Step(43);
  const float left = engine::Vector3::Distance(runner.GetTransform().Position(), goal);
  EXPECT_GT(left, 0.f);
  EXPECT_LT(left, 0.01f);
  EXPECT_EQ(StateOf(runner), "Run");
  te.Step(1);
  EXPECT_EQ(runner.GetTransform().Position(), goal);
  // Next to its target now: the finish-step rules attack.
  EXPECT_EQ(StateOf(runner), "Attack");
}

TEST_F(UnitStateMachineTest, NoUnitMovesWhileTheTimeScaleIsZero) {
  Board(3, 1);
  UnitView& runner = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  Spawn(901, EmCampType::Enemy, {2, 0});
  BeginFight();
  // Decisions go on at scale 0, as the unit still enters Run; only its movement depends on scaled
  // time.
  engine::Time::SetScale(0.f);
  te.Step(1);
  ASSERT_EQ(StateOf(runner), "Run");
  const engine::Vector3 start = runner.GetTransform().Position();
  te.Step(30);
  EXPECT_EQ(runner.GetTransform().Position(), start);
  engine::Time::SetScale(1.f);
  te.Step(2);
  // Two frames at 0.02 each. The 30 frames spent at scale 0 must not be made up for afterwards.
  EXPECT_NEAR(engine::Vector3::Distance(runner.GetTransform().Position(), start), 0.04f, 1e-4f);
}

// A ranged unit of short reach: its target on the next cell is out of reach now and by cell.
TEST_F(UnitStateMachineTest, IdleWaitsWhenTheFirstStepIsTheTargetsCellButRunWalksIntoIt) {
  Board(4, 1);
  UnitView& waiting = Spawn(201, EmCampType::Friend, {0, 0}, 1);
  // Less than the distance between neighbouring cells, so even a target on the next cell is out of
  // reach.
  waiting.Agent()->BasicModel()->AtkRange = 0.5f;
  UnitView& runner = Spawn(201, EmCampType::Friend, {3, 0}, 2);
  Spawn(901, EmCampType::Enemy, {1, 0});
  BeginFight();
  te.Step(1);
  // The first step of its path is the target's own occupied cell. Idle refuses such a step and
  // stays, whereas Run, when it finishes a step, takes it.
  EXPECT_EQ(StateOf(waiting), "Idle");
  // (3,0) walks to (2,0) first, then on into the target's occupied cell.
  ASSERT_EQ(StateOf(runner), "Run");
  ASSERT_EQ(runner.Nav()->HexPos, (Vector2Int{2, 0}));
  // A step takes 44 frames, so 50 are enough for the runner to reach (2,0) and claim its next
  // cell.
  te.Step(50);
  EXPECT_EQ(StateOf(waiting), "Idle");
  EXPECT_EQ(waiting.Nav()->HexPos, (Vector2Int{0, 0}));
  EXPECT_EQ(runner.Nav()->HexPos, (Vector2Int{1, 0}));
  EXPECT_EQ(StateOf(runner), "Run");
}

TEST_F(UnitStateMachineTest, RunWithoutItsCellLogsAndStands) {
  Board(2, 1);
  UnitView& unit = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  const engine::Vector3 start = unit.GetTransform().Position();
  // Enters Run directly, without storing "UnitRunHexNode" first. The state logs the gap and stays
  // active, but with no goal it neither moves the unit nor claims a cell.
  Machine(unit)->ChangeState<EasyBattleSystem::UnitStateRun>();
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error,
                                 " 进入run状态 传入格子坐标为空, player==" + unit.GetSceneObject().Name()));
  EXPECT_EQ(StatusOf(unit), EmAliveStatus::Run);
  te.Step(10);
  EXPECT_EQ(StateOf(unit), "Run");
  EXPECT_EQ(unit.GetTransform().Position(), start);
  EXPECT_EQ(unit.Nav()->HexPos, (Vector2Int{0, 0}));
}

TEST_F(UnitStateMachineTest, AttackStopsWhenTheTargetLeavesReach) {
  Board(4, 1);
  UnitView& attacker = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  UnitView& target = Spawn(901, EmCampType::Enemy, {1, 0});
  BeginFight();
  te.Step(3);
  ASSERT_EQ(StateOf(attacker), "Attack");
  // Cell and model position are separate, and reach is judged by both, so the target has to be
  // moved in both.
  target.Nav()->ChangeHexPos({3, 0});
  target.SetPosition(TilePosition({3, 0}));
  // Longer than the 0.5 second rhythm of this attacker, so the point where it would attack again
  // has passed. What follows may be Idle or Run, hence the check for "not Attack".
  te.StepSeconds(0.6f);
  EXPECT_NE(StateOf(attacker), "Attack");
}

// ---- Death.

struct DeathCase {
  const char* name;
  int key;
  EmCampType camp;
  bool inBattle;
  const char* effect;  // "" for none
  // Height of the effect above the place of death.
  float lift;
};
std::ostream& operator<<(std::ostream& os, const DeathCase& c) {
  return os << c.name;
}

class UnitDeathTest : public UnitStateMachineTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(UnitDeathTest, DeadFreesTheCellDestroysTheMachineAndShowsTheKindsEffect) {
  const DeathCase& c = GetParam();
  Board(2, 1);
  UnitView& unit = Spawn(c.key, c.camp, {1, 0}, 7);
  // Machine name and position are read before the death, which destroys the machine and parks the
  // model far away.
  const std::string machine = UnitView::MachineName(unit.Agent()->AgentID());
  const engine::Vector3 at = unit.GetTransform().Position();
  World().OnBattleBegin();
  World().beginBattle = true;
  // Separate from the world's beginBattle, which is true in all cases. This flag decides whether a
  // death shows an effect.
  levelModule->SetInBattle(c.inBattle);
  ASSERT_EQ(WalkLayer({1, 0}), 1000);

  // Far more than the unit's hp. The whole death runs inside this call, so the checks follow
  // without a frame in between.
  unit.Agent()->HpDeduct(1000000, 0, 1);

  EXPECT_EQ(StatusOf(unit), EmAliveStatus::Dead);
  EXPECT_FALSE(unit.mFsm.IsAlive());
  EXPECT_FALSE(fsm->HasFsm<UnitView>(machine));
  EXPECT_EQ(WalkLayer({1, 0}), 1);
  // The value for a unit that stands on no cell.
  EXPECT_EQ(unit.Nav()->HexPos, (Vector2Int{-1, -1}));
  EXPECT_EQ(unit.GetTransform().Position(), UnitComponent::ParkPosition);
  for (const char* name : {"Soldier_Die_B", "Soldier_Die_R", "BuildingDestruction"}) {
    // A pool may not exist if its effect was never requested; that counts as none shown. All three
    // names are checked, so a wrong extra effect fails as well.
    MonoReferencePool* pool = MonoReferencePoolManager::Instance().FindPool(name);
    const std::size_t shown = pool ? pool->UsingCount() : 0;
    EXPECT_EQ(shown, std::string(c.effect) == name ? 1u : 0u) << name;
    if (shown == 1) {
      const auto& effect = pool->usingObjects.begin()->second;
      EXPECT_EQ(effect->GetTransform().Position(), (at + engine::Vector3{0, c.lift, 0}));
    }
  }
  const bool building = std::string(c.effect) == "BuildingDestruction";
  // Of these effects, just the building's is also listed with the world.
  EXPECT_EQ(World().effects->size(), building ? 1u : 0u);

  // A second death changes nothing.
  unit.SetUnitDie();
  EXPECT_EQ(StatusOf(unit), EmAliveStatus::Dead);
  // Runs frames with the machine gone; the test passes if nothing fails in them.
  te.Step(2);
}

// Key 101 shows that the camp picks the soldier effect, B for Friend and R for Enemy, raised by
// 0.3. The building's effect stays at ground height.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitDeathTest,
    ::testing::Values(DeathCase{"FriendSoldier", 101, EmCampType::Friend, true, "Soldier_Die_B", 0.3f},
                      DeathCase{"EnemySoldier", 101, EmCampType::Enemy, true, "Soldier_Die_R", 0.3f},
                      DeathCase{"Building", 901, EmCampType::Enemy, true, "BuildingDestruction", 0.f},
                      DeathCase{"HeroShowsNone", 801, EmCampType::Enemy, true, "", 0.f},
                      DeathCase{"OutsideBattleShowsNone", 101, EmCampType::Enemy, false, "", 0.f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UnitStateMachineTest, ABuildingStaysIdleAllFightAndCanDie) {
  Board(2, 1);
  UnitView& tent = Spawn(901, EmCampType::Enemy, {1, 0});
  Spawn(101, EmCampType::Friend, {0, 0}, 1);
  BeginFight();
  // Enough for a hit at the 0.5 second rhythm, so the building has lost hp and still hasn't left
  // Idle.
  te.StepSeconds(1.f);
  EXPECT_EQ(StateOf(tent), "Idle");
  EXPECT_LT(tent.Agent()->Data()->Hp(), tent.Agent()->Data()->MaxHp());
}

// ---- Battle end.

struct SettleCase {
  const char* name;
  bool playerWins;
  const char* friendState;
  EmAliveStatus friendStatus;
  const char* enemyState;
  EmAliveStatus enemyStatus;
};
std::ostream& operator<<(std::ostream& os, const SettleCase& c) {
  return os << c.name;
}

class UnitSettleTest : public UnitStateMachineTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(UnitSettleTest, LivingUnitsTakeTheirCampsSettleState) {
  const SettleCase& c = GetParam();
  // Three cells apart, the units are still walking after 3 frames, so the end of the battle
  // interrupts a step.
  Board(4, 1);
  UnitView& friendUnit = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  UnitView& enemy = Spawn(101, EmCampType::Enemy, {3, 0});
  BeginFight();
  te.Step(3);
  World().OnEnd(c.playerWins);
  // Checked right after OnEnd with no frame between, so the change of state is immediate.
  EXPECT_EQ(StateOf(friendUnit), c.friendState);
  EXPECT_EQ(StatusOf(friendUnit), c.friendStatus);
  EXPECT_EQ(StateOf(enemy), c.enemyState);
  EXPECT_EQ(StatusOf(enemy), c.enemyStatus);
  // Stopped where they stand, also when between two cells.
  const engine::Vector3 at = friendUnit.GetTransform().Position();
  te.Step(20);
  EXPECT_EQ(friendUnit.GetTransform().Position(), at);
}

// The two cases mirror each other. The losing side has a state of its own but reports the status
// Idle; only the winner's status is Victory.
INSTANTIATE_TEST_SUITE_P(Cases, UnitSettleTest,
                         ::testing::Values(SettleCase{"PlayerWins", true, "SettleVictory", EmAliveStatus::Victory,
                                                      "SettleFailed", EmAliveStatus::Idle},
                                           SettleCase{"PlayerLoses", false, "SettleFailed", EmAliveStatus::Idle,
                                                      "SettleVictory", EmAliveStatus::Victory}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace unitbehaviour
