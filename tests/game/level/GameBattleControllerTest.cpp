// The battle controller: one bar per unit (template, sprites by camp, body height and scale by
// kind), HP and rage changes reaching the bars and the camp totals, the battle-over messages, the
// world's life through the level, the merged unit's bar entry, and unit ids of enemies and owned
// units never meeting (D9).
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/barracks/BarracksManager.h"
#include "game/shell/events/StateEventBattleOver.h"
#include "game/shell/events/UIEventBattleTotalHpChanged.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

using Drayfen::Math::FixedPoint::FixedPoint64;
using engine::Vector3;
using engine::testutil::Near;

// Adds the start order of a battle and the battle's messages as short strings to the shared level
// fixture. Tests spawn units only after StartBattleLevel, because OnLevelInit makes the world that
// holds them, and a unit has no bar until OnBattleBegin.
class BattleControllerFixture : public LevelFixture {
 protected:
  // The level's managers, the battle controller's first world, the module knowing both.
  void StartBattleLevel() {
    // The four managers are handed to the module directly, so no lobby entry is needed to look
    // them up in the scene. OnLevelInit comes last, when the module already knows them.
    StartLevel();
    BuildScene();
    Module().SetBattleMgr(battle);
    Module().SetMapMgr(map);
    Module().SetEnemyCtrl(enemy);
    Module().SetPlayerCtrl(player);
    battle->OnLevelInit();
  }
  // Turns both message types into text in the one list "published", so a test checks content,
  // order and the absence of extra messages in a single comparison. The tests call it after the
  // start, which keeps messages of the start out of the list.
  void RecordBattleMessages() {
    Record<StateEventBattleOver>([](const StateEventBattleOver& m) {
      return std::string(m.IsBattleWin ? "BattleOver(win)" : "BattleOver(loss)");
    });
    // The camp is printed as its number: Friend is 1, so "TotalHp 1 130" means 130 HP left over
    // all friendly units.
    Record<UIEventBattleTotalHpChanged>([](const UIEventBattleTotalHpChanged& m) {
      return "TotalHp " + std::to_string(static_cast<int>(m.CampType)) + " " + std::to_string(m.CampTotalHp);
    });
  }
  // A missing image or an image without a sprite reads as "none", so a bar with no sprite fails
  // the name comparison instead of crashing the test.
  static std::string SpriteName(const engine::Ref<engine::ui::Image>& image) {
    return image && image->sprite ? image->sprite->Name() : "none";
  }
};

// ---- Bars.

struct BarCase {
  std::string name;
  int baseId = 1;
  int lv = 1;
  EmCampType camp = EmCampType::Friend;
  // Local y of the bar above the unit. Kind three grows with its level, and the other cases keep
  // 1.
  float height = 1;
  // The same factor on all three axes: 0.006 for the soldiers, 0.008 for the hero and the
  // building.
  float scale = 0.006f;
  int maxHp = 0;
  // Stays 0 for units without rage, and the bar must then show a total of 0 too.
  float maxRage = 0;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name and not as raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class UnitBarTest : public BattleControllerFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(UnitBarTest, SitsAboveTheUnitBySizeAndKind) {
  const BarCase& c = GetParam();
  StartBattleLevel();
  // The friendly unit brings its own id 41. The enemy passes 0 and gets an id from the controller,
  // which is why the bar is looked up through IdOf and not through a fixed number.
  UnitView& unit = Spawn(c.camp == EmCampType::Friend ? 41 : 0, c.baseId, c.lv, c.camp, {0, 1});
  battle->OnBattleBegin();
  UIUnitBloodView* bar = Bar(IdOf(unit));
  ASSERT_NE(bar, nullptr);
  // The bar hangs under the unit, so the local position checked next is an offset from the unit
  // and holds wherever the unit stands.
  EXPECT_EQ(bar->GetTransform().Parent().Get(), &unit.GetTransform());
  EXPECT_TRUE(Near(bar->GetTransform().LocalPosition(), {0, c.height, 0}));
  EXPECT_TRUE(Near(bar->GetTransform().LocalScale(), {c.scale, c.scale, c.scale}));
  EXPECT_EQ(bar->Camera(), camera);
  // The camp's number is the suffix of both sprite names: a friendly unit expects "Hp_Bg_1" and
  // "Hp_Bar_1".
  const std::string camp = std::to_string(static_cast<int>(c.camp));
  EXPECT_EQ(SpriteName(bar->bloodBar->progressBg), "Hp_Bg_" + camp);
  EXPECT_EQ(SpriteName(bar->bloodBar->progress), "Hp_Bar_" + camp);
  EXPECT_EQ(bar->bloodBar->totalHp, FixedPoint64(c.maxHp));
  EXPECT_EQ(bar->bloodBar->curHp, FixedPoint64(c.maxHp));
  EXPECT_FLOAT_EQ(bar->bloodBar->totalAnger, c.maxRage);
  EXPECT_TRUE(bar->GetActivated());
}

// Kind three rises through 1, 1.1, 1.2 and 1.35, with levels four and five sharing the last
// height. The enemy soldier of kind 1 at level two stays at 1 where kind three has 1.1, so the
// height depends on the kind as well as on the level.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitBarTest,
    ::testing::Values(
        BarCase{.name = "KindThreeLevelOne", .baseId = 3, .lv = 1, .maxHp = 50},
        BarCase{.name = "KindThreeLevelTwo", .baseId = 3, .lv = 2, .height = 1.1f, .maxHp = 60},
        BarCase{.name = "KindThreeLevelThree", .baseId = 3, .lv = 3, .height = 1.2f, .maxHp = 70},
        BarCase{.name = "KindThreeLevelFour", .baseId = 3, .lv = 4, .height = 1.35f, .maxHp = 80},
        BarCase{.name = "KindThreeLevelFive", .baseId = 3, .lv = 5, .height = 1.35f, .maxHp = 90},
        BarCase{.name = "AnotherSoldierOfTheEnemy", .baseId = 1, .lv = 2, .camp = EmCampType::Enemy, .maxHp = 200},
        BarCase{.name = "AHeroWithItsRage", .baseId = 8, .lv = 1, .scale = 0.008f, .maxHp = 300, .maxRage = 40},
        BarCase{.name = "ABuildingOfTheEnemy",
                .baseId = 9,
                .lv = 1,
                .camp = EmCampType::Enemy,
                .scale = 0.008f,
                .maxHp = 500}),
    [](const auto& p) { return p.param.name; });

// The table is keyed by unit id, so its size alone would not reveal a second set of views taken
// from the pool. The pool's count of views in use does: a second begin that fetched new bars would
// raise it above 2.
TEST_F(BattleControllerFixture, EveryUnitGetsOneBarHowOftenTheBattleBegins) {
  StartBattleLevel();
  Spawn(41, 1, 1, EmCampType::Friend, {0, -1});
  Spawn(0, 3, 2, EmCampType::Enemy, {0, 1});
  battle->OnBattleBegin();
  battle->OnBattleBegin();
  EXPECT_EQ(battle->unitHpInfos.size(), 2u);
  EXPECT_EQ(MonoReferencePoolManager::Instance().FindPool(GameBattleController::BloodBarPath)->UsingCount(), 2u);
}

TEST_F(BattleControllerFixture, HpChangesReachTheBarAndTheCampTotal) {
  StartBattleLevel();
  RecordBattleMessages();
  UnitView& strong = Spawn(41, 1, 1, EmCampType::Friend, {0, -1});  // 100 HP
  UnitView& weak = Spawn(42, 3, 1, EmCampType::Friend, {1, -1});    // 50 HP
  Spawn(0, 1, 2, EmCampType::Enemy, {0, 1});                        // 200 HP
  // The total is summed over the camp's units and not over its bars: 100 + 50 - 20 = 130, with the
  // enemy's 200 left out, although OnBattleBegin has not run yet.
  weak.Agent()->HpDeduct(20, 0, 0);
  EXPECT_EQ(published, (std::vector<std::string>{"TotalHp 1 130"})) << "also without a bar";

  battle->OnBattleBegin();
  published.clear();
  // The first hit leaves 70 + 30 = 100. The second takes 999 from a unit with 30 HP, which stops
  // at 0, so the total becomes 70 and not a negative number.
  strong.Agent()->HpDeduct(30, 0, 0);
  weak.Agent()->HpDeduct(999, 0, 0);
  EXPECT_EQ(published, (std::vector<std::string>{"TotalHp 1 100", "TotalHp 1 70"})) << "the lethal hit leaves 70";
  // The fills are read after 0.3 seconds of stepped time. They end at current over maximum HP: 70
  // / 100 = 0.7 for the first unit and 0 / 50 = 0 for the second.
  te.StepSeconds(0.3f);
  EXPECT_TRUE(Near(Bar(41)->bloodBar->progress->GetTransform().LocalScale(), {0.7f, 1, 0}));
  EXPECT_TRUE(Near(Bar(42)->bloodBar->progress->GetTransform().LocalScale(), {0, 1, 0}));
}

// Taking damage also feeds rage: the hit of 10 HP leaves the rage at 10 of 40, so the rage bar is
// filled to 0.25.
TEST_F(BattleControllerFixture, AHerosRageFillsItsBar) {
  StartBattleLevel();
  UnitView& hero = Spawn(41, 8, 1, EmCampType::Friend, {0, -1});  // rage 40
  battle->OnBattleBegin();
  hero.Agent()->HpDeduct(10, 0, 0);
  te.StepSeconds(0.3f);
  const BloodBar& bar = *Bar(41)->bloodBar;
  EXPECT_FLOAT_EQ(bar.curAnger, 10);
  EXPECT_FLOAT_EQ(bar.totalAnger, 40);
  EXPECT_FLOAT_EQ(bar.angerProgress->FillAmount(), 0.25f);
}

// ---- Battle over.

struct OverCase {
  std::string name;
  // The winner the world reports; None: the player quits.
  EmCampType winner = EmCampType::None;
  std::string message;
};

void PrintTo(const OverCase& c, std::ostream* os) {
  *os << c.name;
}

class BattleOverMessageTest : public BattleControllerFixture, public ::testing::WithParamInterface<OverCase> {};

TEST_P(BattleOverMessageTest, AWipedOutCampOrAQuitEndsTheBattle) {
  const OverCase& c = GetParam();
  StartBattleLevel();
  RecordBattleMessages();
  // The event carries the winner and not the camp that died, so Friend means a win. A quit takes
  // another way in but must also end in exactly one message.
  if (c.winner == EmCampType::None)
    battle->QuitBattle();
  else
    World().onCampAllDie.Invoke(c.winner);
  EXPECT_EQ(published, std::vector<std::string>{c.message});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BattleOverMessageTest,
    ::testing::Values(
        OverCase{.name = "TheEnemyIsWipedOut", .winner = EmCampType::Friend, .message = "BattleOver(win)"},
        OverCase{.name = "ThePlayerIsWipedOut", .winner = EmCampType::Enemy, .message = "BattleOver(loss)"},
        OverCase{.name = "ThePlayerQuits", .message = "BattleOver(loss)"}),
    [](const auto& p) { return p.param.name; });

// ---- The world through the level.

TEST_F(BattleControllerFixture, TheWorldLivesFromLevelInitToLevelEnd) {
  // Follows one controller through a whole level and into the next, because each step depends on
  // the ready flag or the world left by the step before.
  StartBattleLevel();
  RecordBattleMessages();
  BattleWorld* first = battle->BattleWorld();
  // Prepare makes the controller ready, and with an empty callback it must still do so.
  // OnLevelInit builds a new world only when the controller is not ready.
  battle->Prepare({});
  battle->OnLevelInit();
  EXPECT_EQ(battle->BattleWorld(), first) << "a ready controller keeps its world";

  UnitView& unit = Spawn(41, 1, 1, EmCampType::Friend, {0, -1});
  battle->OnBattleBegin();
  battle->StartBattle();
  EXPECT_TRUE(unit.Active());
  // The camera is turned before the late tick, so the bar can match its forward direction only if
  // that tick really copies it.
  camera->GetTransform().SetRotation(engine::Quaternion::Euler({40, 20, 0}));
  battle->OnLateUpdate();
  EXPECT_TRUE(Near(Bar(41)->bloodBar->GetTransform().Forward(), camera->GetTransform().Forward(), 1e-4f))
      << "the late tick turns the bars";

  // The pointer is taken before the battle ends, because OnBattleEnd empties the table through
  // which the bar is found. It is then used to see that the view was switched off and detached
  // from its unit.
  UIUnitBloodView* bar = Bar(41);
  battle->OnBattleEnd(true);
  EXPECT_TRUE(battle->unitHpInfos.empty());
  EXPECT_FALSE(bar->GetActivated());
  EXPECT_FALSE(bar->GetTransform().Parent());
  EXPECT_FALSE(unit.Active()) << "the world's end";

  // OnBattleEnd only deactivated the unit, so the world still counts it. Passing false keeps it
  // there, and passing true clears the world and the ready flag.
  battle->OnLevelEnd(false);
  EXPECT_EQ(World().UnitsDic.Count(), 1u) << "the lineup editor keeps the world";
  battle->OnLevelEnd(true);
  EXPECT_EQ(World().UnitsDic.Count(), 0u) << "destroyed";
  EXPECT_FALSE(battle->IsReady());
  EXPECT_EQ(battle->BattleWorld(), first) << "kept until the next level init";
  published.clear();
  // The old world object can still be reached, so its event can still be raised. The empty list
  // proves that the controller no longer listens.
  World().onCampAllDie.Invoke(EmCampType::Friend);
  EXPECT_TRUE(published.empty()) << "the events are unbound";

  // With the ready flag gone this call makes another world and binds its events. The single
  // message shows that they are bound once.
  battle->OnLevelInit();
  EXPECT_NE(battle->BattleWorld(), first);
  World().onCampAllDie.Invoke(EmCampType::Friend);
  EXPECT_EQ(published, (std::vector<std::string>{"BattleOver(win)"}));
}

TEST_F(BattleControllerFixture, AMergedUnitLeavesTheBarTable) {
  StartBattleLevel();
  Spawn(1, 1, 1, EmCampType::Friend, {0, -1});  // unit 1 of the starting army
  battle->OnBattleBegin();
  // The pointer is kept from before the merge, since afterwards the table has no entry for unit 1
  // to find the view by.
  UIUnitBloodView* bar = Bar(1);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(BarracksManager::Instance().UnitMergeUpgrade(1, 1, 2));
  EXPECT_EQ(battle->unitHpInfos.count(1), 0u);
  EXPECT_TRUE(bar->GetActivated()) << "the view itself is not recycled";
}

// Two different values are used, so a lookup that mixed up the camps would fail.
TEST_F(BattleControllerFixture, CampCombatAbilityComesFromItsController) {
  StartBattleLevel();
  player->SetCombatAbility(31);
  enemy->SetCombatAbility(17);
  EXPECT_EQ(battle->GetCampCombatAbility(EmCampType::Friend), 31);
  EXPECT_EQ(battle->GetCampCombatAbility(EmCampType::Enemy), 17);
}

// ---- D9.

TEST_F(BattleControllerFixture, EnemyIdsAndOwnedIdsNeverMeet) {
  StartLevel();
  BarracksManager& barracks = BarracksManager::Instance();
  // The extra units are bought before the world exists, so the first enemy id is worked out from a
  // last owned id of 5 and not of 3.
  barracks.AddBarracksUnit(1, 1);
  barracks.AddBarracksUnit(1, 1);
  ASSERT_EQ(barracks.CurrentBarracksSoldierId(), 5) << "the starting army and two more";
  BuildScene();
  Module().SetBattleMgr(battle);
  Module().SetMapMgr(map);
  battle->OnLevelInit();
  // The first enemy id is 5 + 101 = 106, and the next one counts on from there.
  const int first = IdOf(Spawn(0, 1, 1, EmCampType::Enemy, {0, 1}));
  const int second = IdOf(Spawn(0, 1, 1, EmCampType::Enemy, {1, 1}));
  EXPECT_EQ(first, 106) << "last id + 101 without a clash";
  EXPECT_EQ(second, 107);

  // The owned ids run from 6 to 105, which is 100 of them, then skip the two enemies and go on
  // from 108 to 117 for the last ten. A set drops duplicates, so a size of 110 also proves that no
  // id was handed out twice.
  std::set<int> owned;
  for (int i = 0; i < 110; ++i) owned.insert(barracks.AddBarracksUnit(2, 1));
  EXPECT_EQ(owned.count(106) + owned.count(107), 0u);
  EXPECT_EQ(*owned.begin(), 6);
  EXPECT_EQ(*owned.rbegin(), 117) << "110 ids from 6, stepping over 106 and 107";
  EXPECT_EQ(owned.size(), 110u);

  // Counting on from 107 would give 108, but 108 to 117 are owned by now. The first free number is
  // 118, so the check against owned ids has to run at each spawn and not only for the first enemy.
  const int third = IdOf(Spawn(0, 1, 1, EmCampType::Enemy, {2, 1}));
  EXPECT_EQ(third, 118) << "the next enemy steps over the owned 108 to 117";
}

}  // namespace
}  // namespace leveltest
