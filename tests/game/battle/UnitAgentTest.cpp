// A unit's agent and navigation: hits, rage, deaths and the recorded death position; cell
// distances, paths without the start cell, cell positions and the claim on the grid.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/HexGridWatch.h"
#include "game/battle/UnitData.h"
#include "tests/authoring/support/Printers.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using Strings = std::vector<std::string>;

// One blow on a freshly spawned unit, with what happened to it before and what must be left after
// it. Fields a case leaves out keep their zero or empty default, which is also an expectation: no
// events listed means that none may be raised.
struct HitCase {
  std::string name;
  int kind;         // 1: soldier of 100 HP; 8: hero of 30 HP, MaxRage 40
  int preRage = 0;  // rage given before the hits
  std::vector<int> preHits = {};
  int hit = 0;
  int hp = 0;  // after the hit
  int rage = 0;
  Strings events = {};  // raised by the hit itself
};

// GoogleTest finds this by argument lookup and prints the case name on failure, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class HitTest : public BattleFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, HpNeverBelowZeroTheChangeFirstRageFromTheWholeHitThenTheDeath) {
  const HitCase& c = GetParam();
  UnitView* unit = Spawn(1, c.kind, EmCampType::Friend);
  ASSERT_NE(unit, nullptr);
  // This has to be in place before the earlier hits, since one of them may already kill, as the 50
  // against 30 HP does.
  DieLikeTheDeadState(*unit);
  UnitAgent& agent = *unit->Agent();
  // Rage is clamped to the maximum, so 90 leaves the hero at 40. A soldier given 30 stays at 0.
  agent.RageChange(c.preRage);
  for (int hit : c.preHits) agent.HpDeduct(hit, 2, 1);

  // The listeners are added after the earlier rage and hits, so the list holds only what the last
  // hit raises. All three write into the same list, which makes the order between different events
  // checkable.
  Strings events;
  World().onUnitHpChange.Add(engine::Delegate<void(UnitView&, int, int)>::FromCallable(
      [&](UnitView&, int hp, int max) { events.push_back("hp " + std::to_string(hp) + "/" + std::to_string(max)); }));
  World().onHeroRageChange.Add(engine::Delegate<void(UnitView&, int, int)>::FromCallable(
      [&](UnitView&, int r, int max) { events.push_back("rage " + std::to_string(r) + "/" + std::to_string(max)); }));
  unit->onUnitDie.Add(engine::Delegate<void()>::FromCallable([&] { events.push_back("die"); }));
  // Rage grows by the full damage and not by the HP lost. In HeroRageAddsUp the hits of 12 and 10
  // leave 30 - 22 = 8 HP and 22 rage; a hit of 50 on 30 HP adds 50, capped at 40.
  agent.HpDeduct(c.hit, 2, 1);

  EXPECT_EQ(agent.Data()->Hp(), c.hp);
  EXPECT_EQ(agent.Data()->Rage(), c.rage);
  // Comparing the whole list also proves silence: a hero already at 40 rage reports its HP but no
  // rage, and a dead one reports nothing.
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, HitTest,
    ::testing::Values(
        HitCase{.name = "HeroHitPastItsHp",
                .kind = 8,
                .hit = 50,
                .hp = 0,
                .rage = 40,
                .events = {"hp 0/30", "rage 40/40", "die"}},
        HitCase{.name = "AHitOnTheDeadChangesNothing", .kind = 8, .preHits = {50}, .hit = 10, .hp = 0, .rage = 40},
        HitCase{.name = "SoldierHitOfZero", .kind = 1, .hit = 0, .hp = 100, .events = {"hp 100/100"}},
        HitCase{
            .name = "HeroHitOfZeroBelowMaxRage", .kind = 8, .hit = 0, .hp = 30, .events = {"hp 30/30", "rage 0/40"}},
        HitCase{.name = "SoldiersGainNoRage",
                .kind = 1,
                .preRage = 30,
                .hit = 30,
                .hp = 70,
                .rage = 0,
                .events = {"hp 70/100"}},
        HitCase{.name = "HeroAtMaxRageIsNotReportedAgain",
                .kind = 8,
                .preRage = 90,
                .hit = 5,
                .hp = 25,
                .rage = 40,
                .events = {"hp 25/30"}},
        HitCase{.name = "HeroRageAddsUp",
                .kind = 8,
                .preHits = {12},
                .hit = 10,
                .hp = 8,
                .rage = 22,
                .events = {"hp 8/30", "rage 22/40"}},
        HitCase{.name = "ANegativeHitCountsAsZero", .kind = 1, .hit = -20, .hp = 100, .events = {"hp 100/100"}}),
    [](const auto& p) { return p.param.name; });

class UnitAgentTest : public BattleFixture {};

TEST_F(UnitAgentTest, ADeadUnitKeepsItsDeathPositionAndStatus) {
  UnitView* unit = Spawn(1, 1, EmCampType::Friend, {0, 0}, {3, 0, 4});
  ASSERT_NE(unit, nullptr);
  DieLikeTheDeadState(*unit);
  // Turned away from identity on purpose, so that the rotation check below cannot pass merely
  // because the unit was never rotated.
  unit->GetTransform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
  UnitAgent& agent = *unit->Agent();
  agent.ManualDestroy();
  EXPECT_TRUE(agent.IsDead());
  EXPECT_EQ(unit->GetTransform().Position(), UnitComponent::ParkPosition) << "the model is back in its pool";
  // The agent answers with the place where the unit stood, although its model has already moved to
  // the park position.
  EXPECT_EQ(agent.Position(), (engine::Vector3{3, 0, 4}));
  // The rotation is not kept like the position: the 90 degree turn is gone once the agent is
  // destroyed.
  EXPECT_EQ(agent.Rotation(), engine::Quaternion::Identity());
  agent.ChangeUnitStatus(EmAliveStatus::Run);
  EXPECT_EQ(agent.Status(), EmAliveStatus::Dead) << "once Dead, always Dead";
  // (-1, -1) stands for no cell, so a dead unit no longer counts as standing on (0, 0).
  EXPECT_EQ(agent.GridPos(), (engine::Vector2Int{-1, -1}));
}

TEST_F(UnitAgentTest, NumbersComeFromTheKindAndKeyRows) {
  UnitView* hero = Spawn(1, 8, EmCampType::Friend);
  ASSERT_NE(hero, nullptr);
  const UnitAgent& agent = *hero->Agent();
  // The long id is the kind times 100 plus the level: kind 8 at level 1 gives 801.
  EXPECT_EQ(agent.BaseLongID(), 801);
  EXPECT_TRUE(agent.IsHero());
  EXPECT_EQ(agent.Data()->Atk(), 25);
  EXPECT_EQ(agent.Data()->MaxRage(), 40);
  EXPECT_EQ(agent.Data()->Rage(), 0);
  EXPECT_FLOAT_EQ(agent.Data()->AtkCDTime(), 1.f);
  EXPECT_EQ(agent.BasicModel()->Name, "Hero");
  EXPECT_EQ(agent.Data()->CampType(), EmCampType::Friend);
  EXPECT_EQ(agent.Data()->ActionState(), EmActionState::None);
}

// ---- Navigation over a row of cells (0,0) .. (3,0) and a stair cell (0,1).

class NavAgentTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    HexGridManager::Init();
    for (int x = 0; x < 4; ++x) AddCell(x, 0);
    // This cell lies at (0, 2), apart from the row, so it offers no way around a blocked cell
    // there. Its non-empty list is what sets it apart from the plain cells.
    AddCell(0, 2, 1, {1});
  }
  // Copies the positions out of the path nodes. A missing path and an empty one both give an empty
  // list, so tests that care about the difference check has_value themselves.
  static std::vector<engine::Vector2Int> Cells(const std::optional<HexPath>& path) {
    std::vector<engine::Vector2Int> cells;
    if (path)
      for (const HexPathNode* node : *path) cells.push_back(node->position);
    return cells;
  }
  EasyBattleSystem::NavAgent nav;
};

TEST_F(NavAgentTest, DistancesAreMaxIntWithoutANode) {
  nav.HexPos = {0, 0};
  EXPECT_EQ(nav.GetGirdDistance({3, 0}), 3);
  EXPECT_EQ(nav.GetGirdDistance({9, 9}), INT_MAX);
  // A start without a node gives the same answer as a goal without one, so callers can compare
  // distances without checking either end first.
  nav.HexPos = {-1, -1};
  EXPECT_EQ(nav.GetGirdDistance({3, 0}), INT_MAX);
}

TEST_F(NavAgentTest, PathsLeaveOutTheStartCell) {
  nav.HexPos = {0, 0};
  // A walk layer of 1000 blocks a cell, but the goal itself is exempt: both searches still end on
  // (3, 0). This lets a unit path towards a cell that another one holds.
  HexGridManager::SetGridIsReachable({3, 0}, 1000);  // an occupied goal
  EXPECT_EQ(Cells(nav.GetPathByTarget({3, 0})), (std::vector<engine::Vector2Int>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(Cells(nav.GetPathByGrid({3, 0})), (std::vector<engine::Vector2Int>{{1, 0}, {2, 0}, {3, 0}}));
  // Cell (2, 0) is the only link to (3, 0). The two searches part here: the one by target gives
  // up, the one by grid settles for the closest cell it can reach.
  HexGridManager::SetGridIsReachable({2, 0}, 1000);  // the way is cut
  EXPECT_FALSE(nav.GetPathByTarget({3, 0}).has_value());
  EXPECT_EQ(Cells(nav.GetPathByGrid({3, 0})), (std::vector<engine::Vector2Int>{{1, 0}})) << "nearest reachable cell";
}

// Idle units ask for the same closest path frame after frame: a walk layer written straight
// into its node, or a grid built anew, changes the answer at once, and an ask for a cell without
// node is reported every time.
TEST_F(NavAgentTest, ClosestPathFollowsEveryGridChange) {
  nav.HexPos = {0, 0};
  const std::vector<engine::Vector2Int> whole{{1, 0}, {2, 0}, {3, 0}};
  EXPECT_EQ(Cells(nav.GetPathByGrid({3, 0})), whole);
  // This write goes around SetGridIsReachable, so a remembered path cannot rely on that call alone
  // to learn that the grid has changed.
  HexGridManager::GetHexNode({2, 0})->walkLayer = 1000;
  EXPECT_EQ(Cells(nav.GetPathByGrid({3, 0})), (std::vector<engine::Vector2Int>{{1, 0}}));
  HexGridManager::GetHexNode({2, 0})->walkLayer = 1;
  EXPECT_EQ(Cells(nav.GetPathByGrid({3, 0})), whole);
  // The same cells again, the first step blocked from the start.
  HexGridManager::UnInit();
  HexGridManager::Init();
  // The coordinates match those of the old grid and only the layer of (1, 0) differs, so comparing
  // cell positions or their number would miss the change. With its only neighbour in the row
  // blocked, the start has nowhere to go and there is no path at all.
  for (int x = 0; x < 4; ++x) HexGridManager::AddHexNode({x, 0}, 1, {}, x == 1 ? 1000 : 1);
  HexGridManager::AddHexNode({0, 2}, 1, {1}, 1);
  EXPECT_FALSE(nav.GetPathByGrid({3, 0}).has_value());

  const auto reports = [&] {
    // Adds 1 for each warning that names the cell, so the result is a number of reports and not
    // just whether one was made.
    int n = 0;
    for (const engine::LogEntry& e : te.Logs().Entries())
      n += e.level == engine::LogLevel::Warning && e.text.find("no hex node at (9, 9)") != std::string::npos;
    return n;
  };
  EXPECT_FALSE(nav.GetPathByGrid({9, 9}).has_value());
  // The repeated ask is deliberate: remembering that the first one failed must not swallow the
  // second warning.
  EXPECT_FALSE(nav.GetPathByGrid({9, 9}).has_value());
  EXPECT_EQ(reports(), 2);
}

// A read scope compares the grid at its first ask only; once the last scope ends, a change made
// by any path is seen at the next ask, and the path read in place is the one handed out.
struct GridChange {
  std::string name;
  void (*change)();
};

std::ostream& operator<<(std::ostream& out, const GridChange& c) {
  return out << c.name;
}

class GridReadScopeTest : public NavAgentTest, public ::testing::WithParamInterface<GridChange> {};

TEST_P(GridReadScopeTest, AScopeHoldsTheVersionAndItsEndShowsTheChange) {
  nav.HexPos = {0, 0};
  const std::vector<engine::Vector2Int> whole{{1, 0}, {2, 0}, {3, 0}};
  // Taken before any scope opens, this is the baseline for every version check below.
  const std::uint64_t before = EasyBattleSystem::HexGridVersion();
  {
    const EasyBattleSystem::HexGridReadScope outer;
    EXPECT_EQ(Cells(nav.PathByGrid({3, 0})), whole);
    {
      // A nested scope must not end the hold of the outer one. The version is read again after
      // this scope closes and the grid changes, and it still has to be the old value.
      const EasyBattleSystem::HexGridReadScope inner;
      EXPECT_EQ(EasyBattleSystem::HexGridVersion(), before);
    }
    // The change comes after the outer scope's first ask; a change made before that ask would
    // already have been picked up by it.
    GetParam().change();
    EXPECT_EQ(EasyBattleSystem::HexGridVersion(), before) << "held while a scope lives";
  }
  EXPECT_NE(EasyBattleSystem::HexGridVersion(), before);
  // Each change blocks (2, 0), so the way to (3, 0) now stops at (1, 0).
  EXPECT_EQ(Cells(nav.PathByGrid({3, 0})), (std::vector<engine::Vector2Int>{{1, 0}}));
  EXPECT_EQ(Cells(nav.GetPathByGrid({3, 0})), Cells(nav.PathByGrid({3, 0})));
  // Outside any scope each change is seen at once.
  HexGridManager::SetGridIsReachable({2, 0}, 1);
  HexGridManager::SetGridIsReachable({1, 0}, 1);
  EXPECT_EQ(Cells(nav.PathByGrid({3, 0})), whole);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridReadScopeTest,
    ::testing::Values(GridChange{"WalkLayerWrittenIntoTheNode",
                                 [] { HexGridManager::GetHexNode({2, 0})->walkLayer = 1000; }},
                      GridChange{"WalkLayerSetByTheManager", [] { HexGridManager::SetGridIsReachable({2, 0}, 1000); }},
                      GridChange{"GridBuiltAnew",
                                 [] {
                                   // The rebuild puts back the same five cells and blocks only (2,
                                   // 0), so it must lead to the same shortened path as the two
                                   // smaller changes.
                                   HexGridManager::UnInit();
                                   HexGridManager::Init();
                                   for (int x = 0; x < 4; ++x)
                                     HexGridManager::AddHexNode({x, 0}, 1, {}, x == 2 ? 1000 : 1);
                                   HexGridManager::AddHexNode({0, 2}, 1, {1}, 1);
                                 }}),
    [](const ::testing::TestParamInfo<GridChange>& p) { return p.param.name; });

// The grid is compared only after a node field was written, and only a different grid moves
// the version.
TEST_F(NavAgentTest, TheGridVersionMovesOnlyWhenTheGridDiffers) {
  const std::uint64_t v0 = EasyBattleSystem::HexGridVersion();
  EXPECT_EQ(EasyBattleSystem::HexGridVersion(), v0) << "nothing written";
  // Writing the current layer back marks the grid as touched without making it different, which
  // separates "was written" from "has changed".
  const int layer = HexGridManager::GetHexNode({2, 0})->walkLayer;
  HexGridManager::SetGridIsReachable({2, 0}, layer);
  EXPECT_EQ(EasyBattleSystem::HexGridVersion(), v0) << "the same layer written again";
  // The floor counts as part of the grid just as the walk layer does, even when it is written
  // straight into the node.
  HexGridManager::GetHexNode({2, 0})->floorHeight = 3;
  const std::uint64_t v1 = EasyBattleSystem::HexGridVersion();
  EXPECT_NE(v1, v0) << "a floor written into the node";
  // The comparison that moved the version also takes the new grid as its reference, so a second
  // read stays put.
  EXPECT_EQ(EasyBattleSystem::HexGridVersion(), v1);
  HexGridManager::AddHexNode({5, 0}, 1, {}, 1);
  EXPECT_NE(EasyBattleSystem::HexGridVersion(), v1) << "a node added";
}

TEST_F(NavAgentTest, AStairCellIsStoodOnAQuarterHigher) {
  // A plain cell on floor 1 is stood on at 0.5. The other cell adds 0.25 for 0.75, and its row 2
  // maps to z = -2.
  EXPECT_EQ(nav.GetGridPosition({1, 0}), (engine::Vector3{1, 0.5f, 0}));
  EXPECT_EQ(nav.GetGridPosition({0, 2}), (engine::Vector3{0, 0.75f, -2}));
  // A cell without a tile gives the zero vector and not an error. That is also a valid place, so
  // the warning is the only sign of failure.
  EXPECT_EQ(nav.GetGridPosition({7, 7}), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Warning, "NavAgent: no tile at (7, 7)"));
}

TEST_F(NavAgentTest, ChangingCellFreesTheOldAndClaimsTheNew) {
  // Setting HexPos directly claims nothing, so the next line blocks the cell by hand, as if the
  // unit had been standing there.
  nav.HexPos = {0, 0};
  HexGridManager::SetGridIsReachable({0, 0}, 1000);
  nav.ChangeHexPos({1, 0});
  EXPECT_EQ(WalkLayer({0, 0}), 1);
  EXPECT_EQ(WalkLayer({1, 0}), 1000);
  EXPECT_EQ(nav.HexPos, (engine::Vector2Int{1, 0}));
  // Moving to the cell it already holds must not end with the release of that cell: the old and
  // the new one are the same here.
  nav.ChangeHexPos({1, 0});
  EXPECT_EQ(WalkLayer({1, 0}), 1000) << "its own cell stays blocked";
  // True opens the agent's own cell (layer 1) and false blocks it (1000).
  nav.UpdateHexGridLayer(true);
  EXPECT_EQ(WalkLayer({1, 0}), 1);
  // Claimed again so that Dispose has something to release; otherwise the check for 1 would pass
  // without it.
  nav.UpdateHexGridLayer(false);
  nav.Dispose();
  EXPECT_EQ(WalkLayer({1, 0}), 1);
  EXPECT_EQ(nav.HexPos, (engine::Vector2Int{-1, -1}));
}

TEST_F(NavAgentTest, ANeighbourhoodAroundACell) {
  nav.HexPos = {1, 0};
  const std::vector<engine::Vector2Int> around = nav.FindAimNodeRange({1, 0}, 2);
  // The attack range is the same search centred on the agent's own cell, so the two agree only
  // because HexPos was set to (1, 0).
  EXPECT_EQ(around, nav.FindAttackRange(2));
  // A range of 2 gives seven cells, the size of a centre with its six neighbours. SetUp adds only
  // five, so the result is not limited to cells that have a node.
  EXPECT_EQ(around.size(), 7u);
}

}  // namespace
}  // namespace battletest
