// The battle world: registration and numbering, deaths in the lobby and in the fight, the
// wipe-out judgement, coins, slot order, walk layers, queries and teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/ParticleComponent.h"
#include "game/battle/UnitData.h"
#include "game/config/MissingConfRowError.h"
#include "game/shell/events/BattleEventKillUnit.h"
#include "game/shell/events/UpdateUIGoldCountEvent.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using Strings = std::vector<std::string>;

// Registers units through OnUnitLoaded, kills or removes them, and checks what the world reports
// and still holds. World delegates are written as strings into one list, so a single comparison
// covers both content and order. OnStart divides the tests: before it a destroyed unit leaves
// UnitsDic at once and silently, after it a dead unit stays registered until OnUpdate. Unit hooks
// up the fixture's Dead-state substitute, so a death is complete by the time HpDeduct returns.
class BattleWorldTest : public BattleFixture {
 protected:
  // The world's events as "die 118", "hp 118 80/100", "winner Friend".
  void Listen() {
    World().onUnitDie.Add(engine::Delegate<void(UnitView&)>::FromCallable(
        [this](UnitView& v) { events.push_back("die " + std::to_string(v.Agent()->AgentID())); }));
    // The argument is the winning camp, not the one wiped out: when the last enemy dies, Friend is
    // passed.
    World().onCampAllDie.Add(engine::Delegate<void(EmCampType)>::FromCallable([this](EmCampType w) {
      events.push_back(std::string("winner ") + (w == EmCampType::Friend ? "Friend" : "Enemy"));
    }));
  }
  // Ids in the dictionary's own slot order, left unsorted on purpose. The slot reuse test depends
  // on seeing that order.
  Strings Registered() {
    Strings ids;
    for (const auto& entry : World().UnitsDic) ids.push_back(std::to_string(entry.first));
    return ids;
  }
  // Takes kinds that have a level-1 model and growth row. For an enemy, pass id 0 and read the
  // number the world gave it from the agent.
  UnitView& Unit(int id, int kind, EmCampType camp, engine::Vector2Int cell = {0, 0}, engine::Vector3 pos = {}) {
    UnitView* view = Spawn(id, kind, camp, cell, pos);
    EXPECT_NE(view, nullptr);
    DieLikeTheDeadState(*view);
    return *view;
  }
  Strings events;
};

TEST_F(BattleWorldTest, EnemiesAreNumberedAboveTheBarracksLastIdAndFriendsKeepTheirs) {
  // Enemy ids start at 100 + the barracks' last id + 1, so 17 makes the first enemy 118.
  User().BarracksInfo->SetCurrentBarracksSoldierId(17);
  UnitView* first = Spawn(0, 1, EmCampType::Enemy, {1, 1});
  UnitView* friendUnit = Spawn(5, 2, EmCampType::Friend, {1, -1});
  UnitView* second = Spawn(0, 9, EmCampType::Enemy, {2, 1});
  ASSERT_TRUE(first && friendUnit && second);

  EXPECT_EQ(first->Agent()->AgentID(), 118);
  // The friend registered in between used up no enemy number, so the second enemy follows directly
  // with 119.
  EXPECT_EQ(second->Agent()->AgentID(), 119);
  EXPECT_EQ(friendUnit->Agent()->AgentID(), 5);
  EXPECT_EQ(first->GetSceneObject().Name(), "A_Enemy_118");
  EXPECT_EQ(friendUnit->GetSceneObject().Name(), "B_Friend_5");
  EXPECT_EQ(first->GetTransform().Parent(), map->enemyUnitsParent);
  EXPECT_EQ(friendUnit->GetTransform().Parent(), map->playerUnitsParent);
  // Ascending by id, although the units were registered as 118, 5, 119.
  EXPECT_EQ(World().sortedUnitsList, (std::vector<int>{5, 118, 119}));
  EXPECT_EQ(first->Nav()->HexPos, (engine::Vector2Int{1, 1}));
  EXPECT_EQ(first->mFsm->Name(), "UnitViewState118");
  EXPECT_EQ(first->Agent()->Data()->MaxHp(), 100);
  EXPECT_EQ(first->Agent()->Data()->Hp(), 100);
}

TEST_F(BattleWorldTest, EnemyNumberingStepsOverIdsTheBarracksOwns) {
  User().BarracksInfo->SetCurrentBarracksSoldierId(117);
  const int owned = barracks->AddBarracksUnit(1, 1);  // 118
  // Winding the barracks' last id back to 17 makes 118 the first candidate for the enemy. The
  // barracks already owns it, so the enemy gets 119.
  User().BarracksInfo->SetCurrentBarracksSoldierId(17);
  ASSERT_EQ(owned, 118);
  UnitView* enemy = Spawn(0, 1, EmCampType::Enemy);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->Agent()->AgentID(), 119);
  // And the barracks steps over the ids the world holds.
  User().BarracksInfo->SetCurrentBarracksSoldierId(118);
  // After 118 the next candidate is 119, which the enemy holds in the world, so the new soldier
  // becomes 120.
  EXPECT_EQ(barracks->AddBarracksUnit(1, 1), 120);
}

TEST_F(BattleWorldTest, ALobbyDeathRemovesTheUnitAtOnceWithoutEvents) {
  Listen();
  UnitView& a = Unit(1, 1, EmCampType::Friend);
  Unit(2, 1, EmCampType::Friend);
  // OnStart was not called, so the unit leaves both UnitsDic and sortedUnitsList within this call,
  // with no tick needed.
  World().DestroyUnitView(1);
  EXPECT_EQ(Registered(), Strings{"2"});
  EXPECT_EQ(World().sortedUnitsList, std::vector<int>{2});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(a.Agent()->IsDead());
  EXPECT_FALSE(a.mFsm) << "the view is cleared";
  World().DestroyUnitView(77);  // unknown: nothing
  EXPECT_EQ(Registered(), Strings{"2"});
}

TEST_F(BattleWorldTest, ABattleDeathStaysRegisteredUntilTheEndOfTheTick) {
  Listen();
  Unit(1, 1, EmCampType::Friend);
  UnitView& enemy = Unit(0, 1, EmCampType::Enemy);
  Unit(0, 1, EmCampType::Enemy);
  // From here on deaths are handled as battle deaths: they are announced, and removal waits for
  // the tick.
  World().OnStart();
  const int id = enemy.Agent()->AgentID();
  enemy.Agent()->HpDeduct(500, 1, 1);

  EXPECT_EQ(World().UnitsDic.Count(), 3u) << "still registered, Dead";
  // The 100 belongs to the second enemy, which is untouched.
  EXPECT_EQ(World().GetCampHp(EmCampType::Enemy), 100) << "the dead do not count";
  // Only the death is reported. No winner follows, because the second enemy still lives.
  EXPECT_EQ(events, Strings{"die " + std::to_string(id)});
  // The tick clears out the dead, after which lookups by id find nothing.
  World().OnUpdate();
  EXPECT_EQ(World().UnitsDic.Count(), 2u);
  EXPECT_EQ(World().GetUnitView(id), nullptr);
}

struct WipeOutCase {
  std::string name;
  std::vector<std::pair<int, EmCampType>> units;  // (kind, camp), friends numbered 1, 2, ...
  // Positions in units, not agent ids: {1, 0} kills the second listed unit first.
  std::vector<int> kills;                         // indexes into units, in order
  Strings events;
};

void PrintTo(const WipeOutCase& c, std::ostream* os) {
  *os << c.name;
}

class WipeOutTest : public BattleWorldTest, public ::testing::WithParamInterface<WipeOutCase> {};

TEST_P(WipeOutTest, EveryDeathThatLeavesItsCampWithoutALivingUnitReports) {
  const WipeOutCase& c = GetParam();
  std::vector<UnitView*> views;
  int friendId = 0;
  // Friends need distinct ids of their own, counted up from 1. Enemies pass 0 and are numbered by
  // the world.
  for (const auto& [kind, camp] : c.units)
    views.push_back(&Unit(camp == EmCampType::Friend ? ++friendId : 0, kind, camp));
  World().OnStart();
  // Subscribes to the wipe-out alone instead of calling Listen, so the expected lists hold no
  // "die" entries.
  World().onCampAllDie.Add(engine::Delegate<void(EmCampType)>::FromCallable([this](EmCampType w) {
    events.push_back(std::string("winner ") + (w == EmCampType::Friend ? "Friend" : "Enemy"));
  }));
  // 100000 is far above the largest hp in the growth table, the tent's 500, so each call kills. No
  // OnUpdate runs in between, so all the deaths fall within one tick.
  for (int index : c.kills) views[static_cast<std::size_t>(index)]->Agent()->HpDeduct(100000, 0, 1);
  EXPECT_EQ(events, c.events);
}

// Each wipe-out is judged at the moment of death, from the units still living. A standing tent
// holds its camp up until it falls too. Emptying the second camp in the same tick reports again,
// with the other winner.
INSTANTIATE_TEST_SUITE_P(
    Deaths, WipeOutTest,
    ::testing::Values(WipeOutCase{.name = "LastEnemyKilled",
                                  .units = {{1, EmCampType::Friend}, {1, EmCampType::Enemy}, {3, EmCampType::Enemy}},
                                  .kills = {1, 2},
                                  .events = {"winner Friend"}},
                      WipeOutCase{.name = "LastFriendKilled",
                                  .units = {{1, EmCampType::Friend}, {2, EmCampType::Friend}, {1, EmCampType::Enemy}},
                                  .kills = {0, 1},
                                  .events = {"winner Enemy"}},
                      WipeOutCase{.name = "ALivingBuildingKeepsItsCampAlive",
                                  .units = {{1, EmCampType::Friend}, {1, EmCampType::Enemy}, {9, EmCampType::Enemy}},
                                  .kills = {1},
                                  .events = {}},
                      WipeOutCase{.name = "TheBuildingFallsLast",
                                  .units = {{1, EmCampType::Friend}, {1, EmCampType::Enemy}, {9, EmCampType::Enemy}},
                                  .kills = {1, 2},
                                  .events = {"winner Friend"}},
                      WipeOutCase{.name = "BothCampsEmptiedInOneTickReportTwice",
                                  .units = {{1, EmCampType::Friend}, {1, EmCampType::Enemy}},
                                  .kills = {1, 0},
                                  .events = {"winner Friend", "winner Enemy"}}),
    [](const auto& p) { return p.param.name; });

struct CoinCase {
  std::string name;
  int kind;
  int lv;
  EmCampType camp;
  bool inBattle;
  int gold;           // totalGoldCount after the death
  Strings published;  // UpdateUIGoldCountEvent "count at (x,y,z)"
};

void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << c.name;
}

class CoinTest : public BattleWorldTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, AKilledEnemyInBattlePaysItsDeathAward) {
  const CoinCase& c = GetParam();
  Record<UpdateUIGoldCountEvent>([](const UpdateUIGoldCountEvent& m) {
    return std::to_string(m.count) + " at (" + engine::FloatText(m.originPos.x) + "," +
           engine::FloatText(m.originPos.y) + "," + engine::FloatText(m.originPos.z) + ")";
  });
  // Spawned directly because Unit takes no level. The death handler therefore has to be added by
  // hand below.
  UnitView* unit = Spawn(c.camp == EmCampType::Friend ? 1 : 0, c.kind, c.camp, {0, 0}, {2, 0.5f, -3}, c.lv);
  ASSERT_NE(unit, nullptr);
  DieLikeTheDeadState(*unit);
  // One bystander per camp keeps either side from being wiped out when the tested unit dies. The
  // friend takes id 2, as 1 may be in use.
  Unit(0, 3, EmCampType::Enemy);
  Unit(2, 3, EmCampType::Friend);
  World().OnStart();
  levelModule->SetInBattle(c.inBattle);
  unit->Agent()->HpDeduct(100000, 0, 1);
  EXPECT_EQ(World().totalGoldCount, c.gold);
  // The event carries the award and the spot where the unit died, which the effect cases fix at
  // (2,0.5,-3).
  EXPECT_EQ(published, c.published);
}

// The award is looked up by kind * 100 + level: kind 1 at level 2 reads row 102 and pays 7, where
// level 1 would pay 3. Row 901 pays 0 and is still published, while kind 2 has no row 201 and
// publishes nothing.
INSTANTIATE_TEST_SUITE_P(
    Kills, CoinTest,
    ::testing::Values(CoinCase{"EnemyInBattle", 1, 2, EmCampType::Enemy, true, 7, {"7 at (2,0.5,-3)"}},
                      CoinCase{"FriendPaysNothing", 1, 1, EmCampType::Friend, true, 0, {}},
                      CoinCase{"EnemyOutsideBattle", 1, 1, EmCampType::Enemy, false, 0, {}},
                      CoinCase{"ZeroAwardStillPublished", 9, 1, EmCampType::Enemy, true, 0, {"0 at (2,0.5,-3)"}},
                      CoinCase{"NoOutsideRowPaysAndPublishesNothing", 2, 1, EmCampType::Enemy, true, 0, {}}),
    [](const auto& p) { return p.param.name; });

TEST_F(BattleWorldTest, KillingAnEnemyIsPublishedKillingAFriendIsNot) {
  Record<BattleEventKillUnit>(
      [](const BattleEventKillUnit& m) { return "kill " + std::to_string(m.BaseID) + "/" + std::to_string(m.Lv); });
  UnitView& friendUnit = Unit(1, 1, EmCampType::Friend);
  UnitView& enemy = Unit(0, 8, EmCampType::Enemy);
  // The friend dies first, so an event published for it would show up ahead of the enemy's. The
  // world was not started, and the enemy's kill is published all the same.
  friendUnit.Agent()->HpDeduct(1000, 0, 1);
  enemy.Agent()->HpDeduct(1000, 0, 1);
  EXPECT_EQ(published, Strings{"kill 8/1"});
}

TEST_F(BattleWorldTest, FreedSlotsAreReusedMostRecentFirstAndDecideTies) {
  // A friend at the origin; C and D at the same distance.
  Unit(1, 1, EmCampType::Friend, {0, 0}, {0, 0, 0});
  UnitView& a = Unit(0, 1, EmCampType::Enemy, {1, 0}, {0, 0, 9});  // 101
  UnitView& b = Unit(0, 1, EmCampType::Enemy, {2, 0}, {0, 0, 8});  // 102
  Unit(0, 1, EmCampType::Enemy, {3, 0}, {3, 0, 0});                // 103 C
  // Frees the slot between 101 and 103 at once, since the world is not started.
  World().DestroyUnitView(b.Agent()->AgentID());
  Unit(0, 1, EmCampType::Enemy, {4, 0}, {0, 0, 3});  // 104 D, in B's slot
  // 104 stands where 102 was, ahead of the older 103.
  EXPECT_EQ(Registered(), (Strings{"1", "101", "104", "103"}));
  // Both are 3 away from the friend at the origin. On a tie the unit met first in slot order wins,
  // whatever its id.
  EXPECT_EQ(World().GetNearestUnit(1), 104) << "D comes before C";
  // Only the opposing camp is considered: 104 is just 6 away from this enemy, yet the friend at
  // distance 9 is returned.
  EXPECT_EQ(World().GetNearestUnit(a.Agent()->AgentID()), 1);
  // An unknown id gives 0, which therefore stands for "no unit".
  EXPECT_EQ(World().GetNearestUnit(55), 0);
}

TEST_F(BattleWorldTest, QueriesByIdAndCell) {
  UnitView& a = Unit(1, 1, EmCampType::Friend, {2, -1});
  UnitView& b = Unit(0, 1, EmCampType::Enemy, {2, 1});
  EXPECT_EQ(World().GetUnitView(1), &a);
  EXPECT_EQ(World().GetAgent(1), a.Agent());
  EXPECT_EQ(World().GetAgent(9), nullptr);
  // The lookup goes by the cell the unit was registered with. No tile or path node was laid out
  // for it here.
  EXPECT_EQ(World().GetUnitAgentByHexPos({2, 1}), b.Agent());
  EXPECT_EQ(World().GetUnitAgentByHexPos({3, 3}), nullptr);
  EXPECT_EQ(World().GetCampHp(EmCampType::Friend), 100);
  // Camp hp is the current hp, not the maximum: 100 - 30 = 70.
  b.Agent()->HpDeduct(30, 1, 1);
  EXPECT_EQ(World().GetCampHp(EmCampType::Enemy), 70);
}

TEST_F(BattleWorldTest, HpAndRageChangesAreRaisedWithTheUnitsNumbers) {
  Strings changes;
  World().onUnitHpChange.Add(engine::Delegate<void(UnitView&, int, int)>::FromCallable(
      [&](UnitView&, int hp, int max) { changes.push_back("hp " + std::to_string(hp) + "/" + std::to_string(max)); }));
  World().onHeroRageChange.Add(
      engine::Delegate<void(UnitView&, int, int)>::FromCallable([&](UnitView&, int rage, int max) {
        changes.push_back("rage " + std::to_string(rage) + "/" + std::to_string(max));
      }));
  UnitView& hero = Unit(1, 8, EmCampType::Friend);
  hero.Agent()->HpDeduct(10, 0, 1);
  hero.Agent()->ResetRage();
  // One hit raises two changes, hp before rage: 30 - 10 leaves 20, and rage stands at 10 of 40.
  // The reset then raises one more.
  EXPECT_EQ(changes, (Strings{"hp 20/30", "rage 10/40", "rage 0/40"}));
}

TEST_F(BattleWorldTest, AKindWithoutItsRowsRaisesAndIsNotRegistered) {
  // Acquired by hand so that the exception from OnUnitLoaded can be observed and the model checked
  // afterwards. Its own key does not matter, since the rows are looked up from the request.
  engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>("Unit_102");
  ASSERT_TRUE(model);
  // Kind 3 has no level-2 growth row; kind 77 no basic row.
  EXPECT_THROW(World().OnUnitLoaded(*model, Request(4, 3, 2, EmCampType::Friend, {0, 0})), MissingConfRowError);
  EXPECT_THROW(World().OnUnitLoaded(*model, Request(5, 77, 1, EmCampType::Friend, {0, 0})), MissingConfRowError);
  EXPECT_TRUE(World().UnitsDic.Empty());
  // Both failures hand the model back before the exception gets out, and the second one does not
  // add it to the pool twice.
  EXPECT_EQ(MonoReferencePoolManager::Instance().FindPool("Unit_102")->IdleCount(), 1u) << "back in its pool";
  EXPECT_EQ(model->GetTransform().Position(), UnitComponent::ParkPosition);
}

TEST_F(BattleWorldTest, WalkLayersAtBattleBeginBlockHiddenTilesAndUnitCells) {
  HexGridManager::Init();
  AddCell(0, 0);
  AddCell(1, 0);
  AddCell(2, 0, 1, {}, false);
  Unit(1, 1, EmCampType::Friend, {1, 0});
  // Each node starts with the opposite of what is expected. The hidden tile's is open and must
  // become 1000, the free tile's is blocked and must become 1, so a layer left as it was would
  // fail.
  HexGridManager::GetHexNode({2, 0})->walkLayer = 1;
  HexGridManager::GetHexNode({0, 0})->walkLayer = 1000;
  World().OnBattleBegin();
  EXPECT_EQ(WalkLayer({0, 0}), 1);
  EXPECT_EQ(WalkLayer({1, 0}), 1000);
  EXPECT_EQ(WalkLayer({2, 0}), 1000);
}

TEST_F(BattleWorldTest, TearingDownAWorldNeverStartedKillsEveryUnitQuietlyAndTwiceIsHarmless) {
  Listen();
  UnitView& a = Unit(1, 1, EmCampType::Friend);
  UnitView& b = Unit(0, 1, EmCampType::Enemy);
  // Unlike a single lobby removal this takes every unit, but it is just as quiet: the world was
  // not started, so no death and no winner is reported.
  World().OnDestroy();
  EXPECT_TRUE(World().UnitsDic.Empty());
  EXPECT_TRUE(World().sortedUnitsList.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(a.Agent()->IsDead());
  EXPECT_TRUE(b.Agent()->IsDead());
  EXPECT_FALSE(World().effects.has_value());
  // Zero until CreateNewGame runs, which sets it to 100 plus the barracks' last id, here 0.
  EXPECT_EQ(World().EnemyIdCounter, 0);
  // The second call finds no units and no effects list and has to cope with both.
  World().OnDestroy();
  EXPECT_TRUE(World().UnitsDic.Empty());
  // A new game starts over.
  World().CreateNewGame();
  EXPECT_TRUE(World().effects.has_value());
  EXPECT_EQ(World().EnemyIdCounter, 100);
}

TEST_F(BattleWorldTest, TearingDownARunningFightJudgesEveryDeathButPaysNothing) {
  Listen();
  Unit(1, 1, EmCampType::Friend);
  Unit(0, 1, EmCampType::Enemy);
  World().OnStart();
  World().OnDestroy();
  // Units die one after another and each death is judged on the spot. The friend's death makes
  // Enemy the winner, then the enemy's own death makes Friend the winner, so listeners get both
  // during a teardown.
  EXPECT_EQ(events, (Strings{"die 1", "winner Enemy", "die 101", "winner Friend"}));
  // Row 101 would award 3 for this enemy, but the test never sets the in-battle flag and nothing
  // is added.
  EXPECT_EQ(World().totalGoldCount, 0);
}

TEST_F(BattleWorldTest, BuildingEffectsAreKeptUntilTheWorldGoes) {
  assets.AddPrefab("FX", R"({"format": 1, "root": {"name": "FX", "components": [{"type": "ParticleComponent"}]}})");
  engine::Ref<EasyBattleSystem::ParticleComponent> effect =
      MonoReferencePoolManager::Instance().Acquire<EasyBattleSystem::ParticleComponent>("FX");
  ASSERT_TRUE(effect);
  // Hands the effect to the world, which keeps it in effects until it is destroyed.
  World().SetCampDead(*effect);
  ASSERT_EQ(World().effects->size(), 1u);
  World().OnDestroy();
  // Destruction switches the kept effect off before dropping the list. The object itself still
  // exists, so it can be handed over again below.
  EXPECT_FALSE(effect->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(World().effects.has_value());
  World().SetCampDead(*effect);  // made anew after the destruction
  EXPECT_EQ(World().effects->size(), 1u);
}

}  // namespace
}  // namespace battletest
