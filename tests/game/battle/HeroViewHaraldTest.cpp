// The hero: the skill of each battle, readiness and the landing cell, the jump (and a cell taken
// before it), the strike and the whole cast driven by the "Skill1" clip.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/battle/SkillProxy.h"
#include "tests/game/battle/UnitBehaviourFixture.h"

namespace unitbehaviour {
namespace {

using engine::Vector2Int;

class HeroViewHaraldTest : public UnitBehaviourFixture {
 protected:
  // Writes a skill table with one row. The casting distance goes into column Z and the damage into
  // Dmg. Call it before StartBattle, which makes the skill from row 1.
  void SkillRow(int castingDistance, int damage = 200) {
    assets.AddText("ConfSkillModel",
                   "ID,Name,Id,Lv,Dmg,X,Y,Z,TriggerRatio,AffectedNum,BuffId,BulletSpeed\n1,JumpSlash,1,1," +
                       std::to_string(damage) + ",0,0," + std::to_string(castingDistance) + ",1.5,1,0,0\n");
  }
  // Throws instead of using an ASSERT macro, which needs a function returning void; googletest
  // reports the exception as a failure of the running test.
  HeroViewHarald& Hero(Vector2Int cell) {
    auto* hero = dynamic_cast<HeroViewHarald*>(&Spawn(801, EmCampType::Friend, cell, 1));
    if (!hero) throw std::runtime_error("the hero template carries no HeroViewHarald");
    return *hero;
  }
  static void FullRage(UnitView& hero) { hero.Agent()->Data()->SetRage(hero.Agent()->Data()->MaxRage()); }
  // A pool that is not found counts as nothing in use, so a check fails on the number and not on a
  // null pointer.
  static int PoolUse(const char* name) {
    MonoReferencePool* pool = MonoReferencePoolManager::Instance().FindPool(name);
    return pool ? static_cast<int>(pool->UsingCount()) : 0;
  }
};

TEST_F(HeroViewHaraldTest, EachBattleStartMakesTheSkillFromRowOne) {
  SkillRow(3, 150);
  Board(2, 1);
  HeroViewHarald& hero = Hero({0, 0});
  EXPECT_FALSE(hero.CurrentSkill);
  hero.StartBattle();
  ASSERT_TRUE(hero.CurrentSkill);
  EXPECT_EQ(hero.CurrentSkill->skillID, 1);
  EXPECT_EQ(hero.CurrentSkill->castingDistance, 3);
  EXPECT_EQ(hero.CurrentSkill->damage, 150);
  EXPECT_EQ(hero.CurrentSkill->ownerAgent, hero.Agent());
  EXPECT_TRUE(hero.Active());
  const auto first = hero.CurrentSkill;
  // A second start must make a new skill object instead of keeping the one from the battle before.
  hero.StartBattle();
  EXPECT_NE(hero.CurrentSkill, first);
}

// The table has its header but no row 1. The failed lookup is logged as an exception and the hero
// still becomes active. Full rage and an adjacent target are then supplied, so that the missing
// skill is what makes RefreshRage return false.
TEST_F(HeroViewHaraldTest, WithoutItsRowTheHeroFightsOnWithoutSkill) {
  assets.AddText("ConfSkillModel", "ID,Name,Id,Lv,Dmg,X,Y,Z,TriggerRatio,AffectedNum,BuffId,BulletSpeed\n");
  Board(2, 1);
  HeroViewHarald& hero = Hero({0, 0});
  Spawn(901, EmCampType::Enemy, {1, 0});
  hero.StartBattle();
  EXPECT_FALSE(hero.CurrentSkill);
  EXPECT_TRUE(hero.Active());
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Exception, "ConfSkillModel has no row 1"));
  FullRage(hero);
  hero.SetTargetAgent(hero.GetTarget());
  EXPECT_FALSE(hero.RefreshRage());
}

// Hero at (0,2), target at (3,2), three steps apart; of the target's neighbours (2,2) is two
// steps from the hero, (2,1) and (2,3) three.
struct LandingCase {
  const char* name;
  int castingDistance;
  int floorOf22;
  bool occupy22;
  // Empty when no cell qualifies; RefreshRage must then return false.
  std::optional<Vector2Int> land;
};
std::ostream& operator<<(std::ostream& os, const LandingCase& c) {
  return os << c.name;
}

class LandingTest : public HeroViewHaraldTest, public ::testing::WithParamInterface<LandingCase> {};

// RefreshRage is asked twice: before the rage is full it must refuse whatever the cells are like,
// and with full rage its answer depends on a landing cell. Setting the target by hand keeps it at
// (3,2) even where a second enemy stands nearer at (2,2).
TEST_P(LandingTest, ChoosesTheFreeSameFloorNeighbourNearerThanTheTarget) {
  const LandingCase& c = GetParam();
  SkillRow(c.castingDistance);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) AddCell({x, y}, x == 2 && y == 2 ? c.floorOf22 : 1);
  HeroViewHarald& hero = Hero({0, 2});
  UnitView& target = Spawn(901, EmCampType::Enemy, {3, 2});
  if (c.occupy22) Spawn(901, EmCampType::Enemy, {2, 2});
  World().OnBattleBegin();
  hero.StartBattle();
  hero.SetTargetAgent(target.Agent());
  EXPECT_FALSE(hero.RefreshRage()) << "rage not full";
  FullRage(hero);
  EXPECT_EQ(hero.RefreshRage(), c.land.has_value());
  if (c.land) {
    EXPECT_EQ(hero.targetLandNode, *c.land);
    EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, " 跳劈 距离检测 成功 distance=2, mine=(0, 2), tar=(3, 2)"));
  }
}

// With distance 2 the free cell (2,2) qualifies; with distance 1 it is a step too far. When it is
// occupied, or on floor 2 while the target is on floor 1, the next best cells (2,1) and (2,3) are
// three steps away, beyond the distance and no nearer than the target.
INSTANTIATE_TEST_SUITE_P(Cases, LandingTest,
                         ::testing::Values(LandingCase{"CastingDistance2Lands", 2, 1, false, Vector2Int{2, 2}},
                                           LandingCase{"CastingDistance1FindsNone", 1, 1, false, std::nullopt},
                                           LandingCase{"OccupiedNeighbourNeverChosen", 2, 1, true, std::nullopt},
                                           LandingCase{"OtherFloorNeverChosen", 2, 2, false, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

// The target is one step away, within the distance of 2, so the hero's own cell becomes the
// landing cell and JumpMove leaves it there. No frame is stepped: jump and strike are called by
// hand, in the order the clip triggers them.
TEST_F(HeroViewHaraldTest, InReachTheHeroCastsInPlace) {
  SkillRow(2);
  Board(3, 1);
  HeroViewHarald& hero = Hero({0, 0});
  UnitView& target = Spawn(901, EmCampType::Enemy, {1, 0});
  World().OnBattleBegin();
  hero.StartBattle();
  hero.SetTargetAgent(target.Agent());
  FullRage(hero);
  EXPECT_TRUE(hero.RefreshRage());
  EXPECT_EQ(hero.targetLandNode, (Vector2Int{0, 0}));
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, " 跳劈 距离检测 111111111111111111111111111111111 "));
  hero.JumpMove();
  EXPECT_EQ(hero.Nav()->HexPos, (Vector2Int{0, 0}));
  hero.SkillDeduct();
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000 - 200);
  EXPECT_EQ(PoolUse("Harald_Skill1_Casting"), 1);
}

struct JumpCase {
  const char* name;
  bool claimedMeanwhile;
};
std::ostream& operator<<(std::ostream& os, const JumpCase& c) {
  return os << c.name;
}

class JumpTest : public HeroViewHaraldTest, public ::testing::WithParamInterface<JumpCase> {};

// RefreshRage stores the landing cell and JumpMove runs later, so the jump has to check the cell
// again. In the second case another unit claims (2,2) in between, and the hero must keep its old
// cell and position.
TEST_P(JumpTest, TheJumpMovesTheClaimUnlessTheCellWasTakenMeanwhile) {
  const JumpCase& c = GetParam();
  SkillRow(2);
  Board(5, 4);
  HeroViewHarald& hero = Hero({0, 2});
  UnitView& target = Spawn(901, EmCampType::Enemy, {3, 2});
  UnitView& other = Spawn(101, EmCampType::Friend, {1, 3}, 2);
  World().OnBattleBegin();
  hero.StartBattle();
  // The machine stands still; only the jump moves the hero.
  hero.SetActive(false);
  hero.SetTargetAgent(target.Agent());
  FullRage(hero);
  ASSERT_TRUE(hero.RefreshRage());
  ASSERT_EQ(hero.targetLandNode, (Vector2Int{2, 2}));
  if (c.claimedMeanwhile) other.Nav()->ChangeHexPos({2, 2});
  const engine::Vector3 start = hero.GetTransform().Position();
  hero.JumpMove();
  te.Step(2);
  if (c.claimedMeanwhile) {
    EXPECT_EQ(hero.Nav()->HexPos, (Vector2Int{0, 2}));
    EXPECT_EQ(hero.GetTransform().Position(), start);
    EXPECT_EQ(other.Nav()->HexPos, (Vector2Int{2, 2}));
    // A claimed cell reads 1000 on the walk layer and a free one 1, so the hero still holds its
    // own cell.
    EXPECT_EQ(WalkLayer({0, 2}), 1000);
  } else {
    EXPECT_EQ(hero.Nav()->HexPos, (Vector2Int{2, 2}));
    EXPECT_EQ(hero.GetTransform().Position(), TilePosition({2, 2}));
    EXPECT_EQ(WalkLayer({0, 2}), 1);
  }
  EXPECT_EQ(WalkLayer({2, 2}), 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpTest,
                         ::testing::Values(JumpCase{"FreeCell", false}, JumpCase{"ClaimedBeforeTheJump", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The whole cast: Skill (rage to 0), the charge sound at 0.1 s jumps next to the target, the
// "Casting" event at 0.3 s strikes, and after the 1 s clip the hero attacks.
TEST_F(HeroViewHaraldTest, TheSkillClipDrivesJumpStrikeAndTheAttackAfter) {
  SkillRow(2);
  assets.AddAsset("SFX_Harald_Skill1_Charge", std::make_unique<engine::AudioClip>("SFX_Harald_Skill1_Charge", 1.f));
  Board(5, 4);
  HeroViewHarald& hero = Hero({0, 2});
  UnitView& target = Spawn(901, EmCampType::Enemy, {3, 2});
  BeginFight();
  FullRage(hero);
  te.Step(1);
  ASSERT_EQ(StateOf(hero), "Skill");
  EXPECT_EQ(StatusOf(hero), EmAliveStatus::Skill);
  EXPECT_EQ(hero.Agent()->Data()->Rage(), 0);
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, " 进入  技能状态 111111111111111111 !!!"));

  // This stops between the sound at 0.1 s and the event at 0.3 s: the hero has landed, but the
  // target is still unhurt.
  te.StepSeconds(0.2f);
  EXPECT_EQ(hero.Nav()->HexPos, (Vector2Int{2, 2}));
  EXPECT_EQ(hero.GetTransform().Position(), TilePosition({2, 2}));
  EXPECT_EQ(PoolUse("Harald_Skill2_Spell"), 1);
  EXPECT_EQ(te.Audio().Count(engine::AudioEventKind::Play, "SFX_Harald_Skill1_Charge"), 1u);
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000);

  te.StepSeconds(0.2f);
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000 - 200);
  EXPECT_EQ(PoolUse("Harald_Skill1_Casting"), 1);
  EXPECT_EQ(StateOf(hero), "Skill");

  // The limit of 120 frames ends the wait with a failure if the hero never leaves the state.
  ASSERT_TRUE(te.StepUntil([&] { return StateOf(hero) != "Skill"; }, 120));
  EXPECT_EQ(StateOf(hero), "Attack");
}

// The state is forced through the machine. The soldier gets an error in the log instead of a cast,
// yet its status becomes Skill and it is still in that state five frames later.
TEST_F(HeroViewHaraldTest, ANonHeroInSkillLogsAndCastsNothing) {
  SkillRow(2);
  Board(2, 1);
  UnitView& soldier = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  Machine(soldier)->ChangeState<EasyBattleSystem::UnitStateSkill>();
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "非英雄单位不能释放技能 切状态错误!!!"));
  EXPECT_EQ(StatusOf(soldier), EmAliveStatus::Skill);
  te.Step(5);
  EXPECT_EQ(StateOf(soldier), "Skill");
}

TEST_F(HeroViewHaraldTest, SkillProxyActivatesRegisteredSkillsAndLogsUnknownIds) {
  struct Counting : EasyBattleSystem::ISkill {
    int calls = 0;
    void ActivateSkill() override { ++calls; }
  };
  EasyBattleSystem::SkillProxy proxy;
  auto skill = std::make_shared<Counting>();
  proxy.RegisterSkill(4, skill);
  // The refused duplicate must not replace the first skill: the later ActivateSkill(4) still
  // counts on that one. The unknown id 5 is logged and does not throw.
  EXPECT_THROW(proxy.RegisterSkill(4, std::make_shared<Counting>()), std::invalid_argument);
  proxy.ActivateSkill(4);
  proxy.ActivateSkill(5);
  EXPECT_EQ(skill->calls, 1);
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "Skill not found: 5"));
}

}  // namespace
}  // namespace unitbehaviour
