// The enemy controller: the lineup of the current level within the enemy terrain's columns,
// spawned facing the player's island with the stair offset, its combat ability announced once
// per pass, and the shuffle of the last level once it is finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/shell/events/EnemyTotalCombatAbility.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

using engine::Vector3;

// Writes the tables of a level as text, starts the level on them and reads the spawned enemies
// back as strings. Each test calls EnemyLineup before StartEnemyLevel, so that the tables are in
// place when the level starts.
class EnemyControllerFixture : public LevelFixture {
 protected:
  // The level's enemy terrain is `columns` wide; rows of the lineup table of `level`.
  void EnemyLineup(int level, const std::vector<std::string>& rows, int columns) {
    // The lineup table has five columns whatever the terrain's width is, so a test can put units
    // beyond the edge of the terrain.
    std::string table = "ID,Col1,Col2,Col3,Col4,Col5\n";
    // Row ids start at 1 while cell rows start at 0: the first row fills the cells (x, 0), the
    // second the cells (x, 1).
    for (std::size_t i = 0; i < rows.size(); ++i) table += std::to_string(i + 1) + "," + rows[i] + "\n";
    assets.AddText("ConfIsLandLineup" + std::to_string(level), table);
    std::string rules = "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n";
    // Rules 1 to 3 all name terrain 41, the one row written below, so the chosen column count
    // applies whichever of the three is read.
    for (int id = 1; id <= 3; ++id) rules += std::to_string(id) + ",41,1,,,,\n";
    resources.AddText("ConfGenRuleLineup", rules);
    resources.AddText("ConfBatchTerrainRule",
                      "ID,Row,Column,island,DecorationCount,CellCount\n41,2," + std::to_string(columns) + ",,0,1\n");
  }
  // The recording starts last, so "published" holds just the totals announced by the test's own
  // calls of LoadData.
  void StartEnemyLevel(int level = 1, int maxLevelRecord = -1) {
    StartLevel(level, maxLevelRecord);
    BuildScene();
    Module().SetBattleMgr(battle);
    Module().SetMapMgr(map);
    battle->OnLevelInit();
    Record<EnemyTotalCombatAbility>(
        [](const EnemyTotalCombatAbility& m) { return "EnemyTotal " + std::to_string(m.totalCombatAbility); });
  }
  // "cell kind/level at position" of every enemy of the world, in registration order.
  std::vector<std::string> Enemies() {
    std::vector<std::string> out;
    // Keeps the order of the world's table, so the expected lists also fix the order of spawning:
    // along a row first, then on to the next row.
    for (const auto& [id, ref] : World().UnitsDic) {
      const UnitView& view = *ref;
      const auto& data = *view.Agent()->Data();
      const Vector3 p = view.GetTransform().Position();
      const engine::Vector2Int cell = view.Agent()->GridPos();
      // The suffix is normally empty. A unit of the wrong camp therefore breaks the text
      // comparison without a check of its own.
      out.push_back(Text(cell) + " " + std::to_string(data.BaseID()) + "/" + std::to_string(data.Lv()) + " at " +
                    engine::FloatText(p.x) + "," + engine::FloatText(p.y) + "," + engine::FloatText(p.z) +
                    (data.CampType() == EmCampType::Enemy ? "" : " (not an enemy)"));
      // Part of the reading, so each test that lists the enemies also checks that they look along
      // negative z.
      EXPECT_TRUE(engine::testutil::Near(view.GetTransform().Forward(), {0, 0, -1}, 1e-5f)) << "faces the player";
    }
    return out;
  }
  static std::string Text(engine::Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
};

// ---- The lineup.

struct LineupCase {
  std::string name;
  // A table value packs kind and level as kind * 100 + level: 302 is kind 3 at level 2, and 105 is
  // kind 1 at level 5. A 0 leaves the cell empty.
  std::vector<std::string> rows = {};
  // Width of the enemy terrain. Table columns from this index on must be skipped.
  int columns = 3;
  // A stair on cell (0, 0).
  bool stair = false;
  std::vector<std::string> enemies = {};
  // Sum over the units that were spawned, so a skipped column must be missing here too.
  int combatAbility = 0;
};

// Shows the case's name in failure output in place of its bytes.
void PrintTo(const LineupCase& c, std::ostream* os) {
  *os << c.name;
}

class EnemyLineupTest : public EnemyControllerFixture, public ::testing::WithParamInterface<LineupCase> {};

TEST_P(EnemyLineupTest, SpawnsEveryKeyWithinTheTerrain) {
  const LineupCase& c = GetParam();
  EnemyLineup(1, c.rows, c.columns);
  StartEnemyLevel();
  // Cells are laid for all five columns, even where the terrain is narrower. A unit missing in
  // column 3 is then due to the terrain's width and not to a missing cell.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      AddCell(x, y, 1, c.stair && x == 0 && y == 0 ? std::vector<int>{2} : std::vector<int>{});
  // LoadData only places the requests and announces the total. ServeUnits has to run before the
  // world is read, since it is what lets the queued units appear.
  enemy->LoadData();
  ServeUnits();
  EXPECT_EQ(Enemies(), c.enemies);
  EXPECT_EQ(enemy->CombatAbility(), c.combatAbility);
  // Comparing the whole list shows that the total is announced once after the pass and not once
  // per unit, and that an empty lineup still announces 0.
  EXPECT_EQ(published, std::vector<std::string>{"EnemyTotal " + std::to_string(c.combatAbility)});
}

INSTANTIATE_TEST_SUITE_P(Tables, EnemyLineupTest,
                         ::testing::Values(LineupCase{.name = "ColumnsBeyondTheTerrainAreIgnored",
                                                      .rows = {"302,0,105,201,0"},
                                                      .enemies = {"(0,0) 3/2 at 0,0.5,0", "(2,0) 1/5 at 2,0.5,0"},
                                                      .combatAbility = 56},
                                           LineupCase{.name = "EveryColumnWithinTheTerrain",
                                                      .rows = {"302,0,105,201,0"},
                                                      .columns = 4,
                                                      .enemies = {"(0,0) 3/2 at 0,0.5,0", "(2,0) 1/5 at 2,0.5,0",
                                                                  "(3,0) 2/1 at 3,0.5,0"},
                                                      .combatAbility = 64},
                                           LineupCase{.name = "RowIdsCountFromTheSeam",
                                                      .rows = {"0,301,0,0,0", "101,0,0,0,0"},
                                                      .enemies = {"(1,0) 3/1 at 1,0.5,0", "(0,1) 1/1 at 0,0.5,-1"},
                                                      .combatAbility = 15},
                                           LineupCase{.name = "AStairCellRaisesTheUnit",
                                                      .rows = {"101,0,0,0,0"},
                                                      .stair = true,
                                                      .enemies = {"(0,0) 1/1 at 0,0.75,0"},
                                                      .combatAbility = 10},
                                           LineupCase{.name = "AnEmptyLineup", .rows = {"0,0,0,0,0"}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(EnemyControllerFixture, TheLineupIsSpawnedOncePerBattle) {
  EnemyLineup(1, {"101,0,0,0,0"}, 3);
  StartEnemyLevel();
  AddCell(0, 0);
  enemy->LoadData();
  // Prepare sets the ready flag that the next LoadData looks at. Without it nothing would stop a
  // second pass.
  enemy->Prepare({});
  enemy->LoadData();
  EXPECT_EQ(published, std::vector<std::string>{"EnemyTotal 10"}) << "a ready controller spawns nothing";
  // The end of the battle clears the flag, so the lineup is spawned again. The second message must
  // again be 10: a sum carried over from the first pass would give 20.
  enemy->OnBattleEnd(true);
  EXPECT_FALSE(enemy->IsReady());
  enemy->LoadData();
  EXPECT_EQ(published, (std::vector<std::string>{"EnemyTotal 10", "EnemyTotal 10"})) << "the total starts from 0";
}

TEST_F(EnemyControllerFixture, AMissingLineupTableIsAnEmptyLineup) {
  // The table is written for level 2 while level 1 is started, so the lookup for the current level
  // finds none. That must leave an error naming the table and still announce a total of 0.
  EnemyLineup(2, {"101,0,0,0,0"}, 3);
  StartEnemyLevel(1);
  enemy->LoadData();
  ServeUnits();
  EXPECT_TRUE(World().UnitsDic.Empty());
  EXPECT_EQ(published, std::vector<std::string>{"EnemyTotal 0"});
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "ConfIsLandLineup1"));
}

// ---- The shuffle.

// Hands out scripted draws and notes what was asked.
struct ScriptedDraws {
  // Answers in the order of the calls. Asking for more than the script holds makes at() throw,
  // which fails the test.
  std::vector<int> draws = {};
  // Each request as "min..max". The upper bound is exclusive: three values ask for 0..3, and the
  // highest index is 2.
  std::vector<std::string> asked = {};
  std::size_t next = 0;
  int Range(int min, int max) {
    asked.push_back(std::to_string(min) + ".." + std::to_string(max));
    return draws.at(next++);
  }
};

struct ShuffleCase {
  std::string name;
  std::vector<int> values = {};
  std::vector<int> draws = {};
  std::vector<int> shuffled = {};
  // The bounds of each draw, which pin down how many draws are made and that the range shrinks by
  // one each time.
  std::vector<std::string> asked = {};
};

// Lets GoogleTest name the failing case.
void PrintTo(const ShuffleCase& c, std::ostream* os) {
  *os << c.name;
}

class ShuffleUnitsPosTest : public ::testing::TestWithParam<ShuffleCase> {};

// Passes the scripted source in place of a random one, so the result of each swap can be worked
// out by hand.
TEST_P(ShuffleUnitsPosTest, SwapsFromTheBackWithTheDrawnPartner) {
  const ShuffleCase& c = GetParam();
  CellMap<int> lineup;
  // The values lie side by side in one row, so the column of a cell equals the position of its
  // value.
  for (std::size_t i = 0; i < c.values.size(); ++i) lineup.Set({static_cast<int>(i), 7}, c.values[i]);
  ScriptedDraws draws{.draws = c.draws};
  GameEnemyController::ShuffleUnitsPos(lineup, draws);
  std::vector<int> values;
  int column = 0;
  for (const auto& [cell, key] : lineup) {
    // Only the values may move. The column counter advances once per entry, so a cell out of order
    // is noticed at once.
    EXPECT_EQ(cell, (engine::Vector2Int{column++, 7})) << "the cells keep their order";
    values.push_back(key);
  }
  EXPECT_EQ(values, c.shuffled);
  EXPECT_EQ(draws.asked, c.asked);
}

// FourUnits step by step: draw 1 swaps the last place with place 1 and gives 1,4,3,2; draw 0 swaps
// place 2 with place 0 and gives 3,4,1,2; the last 0 swaps places 1 and 0 and gives 4,3,1,2. Place
// 0 needs no draw, so n values take n - 1 draws, and one value or none takes no draw at all.
INSTANTIATE_TEST_SUITE_P(Draws, ShuffleUnitsPosTest,
                         ::testing::Values(ShuffleCase{.name = "FourUnits",
                                                       .values = {1, 2, 3, 4},
                                                       .draws = {1, 0, 0},
                                                       .shuffled = {4, 3, 1, 2},
                                                       .asked = {"0..4", "0..3", "0..2"}},
                                           ShuffleCase{.name = "EveryDrawItsOwnPlace",
                                                       .values = {1, 2, 3},
                                                       .draws = {2, 1},
                                                       .shuffled = {1, 2, 3},
                                                       .asked = {"0..3", "0..2"}},
                                           ShuffleCase{.name = "OneUnitDrawsNothing", .values = {5}, .shuffled = {5}},
                                           ShuffleCase{.name = "NoUnitDrawsNothing"}),
                         [](const auto& p) { return p.param.name; });

TEST_F(EnemyControllerFixture, OnlyAFinishedGameShufflesTheSameUnitsOverTheSameCells) {
  // Ten different keys on ten cells: any swap shows, and a lost or doubled key cannot hide behind
  // an equal one.
  EnemyLineup(3, {"101,102,105,201,202", "301,302,303,304,305"}, 5);
  StartEnemyLevel(3);
  // Each call asks the controller for the lineup afresh, as a new entry into the level would.
  const auto read = [this] {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [cell, key] : enemy->GetCurrentLineUp()) out.emplace_back(Text(cell), key);
    return out;
  };
  const auto inTable = read();
  ASSERT_EQ(inTable.size(), 10u);
  EXPECT_EQ(read(), inTable) << "placed as in the table before the last level is finished";

  // The record equals the last level here, which is what makes IsMaxLevel true and switches the
  // shuffle on.
  UserInfo().SetMaxLevelRecord(3);
  ASSERT_TRUE(Module().IsMaxLevel());
  bool moved = false;
  // A random shuffle may happen to return the table's own order, so movement is asked of three
  // entries together and not of each one.
  for (int entry = 0; entry < 3; ++entry) {
    auto shuffled = read();
    moved = moved || shuffled != inTable;
    auto sortedShuffled = shuffled;
    auto sortedTable = inTable;
    // The cells are compared before sorting, place by place. The keys are compared after sorting,
    // so their order does not matter but each must still be there.
    for (std::size_t i = 0; i < shuffled.size(); ++i) EXPECT_EQ(shuffled[i].first, inTable[i].first);
    const auto byKey = [](const auto& a, const auto& b) { return a.second < b.second; };
    std::sort(sortedShuffled.begin(), sortedShuffled.end(), byKey);
    std::sort(sortedTable.begin(), sortedTable.end(), byKey);
    for (std::size_t i = 0; i < shuffled.size(); ++i) EXPECT_EQ(sortedShuffled[i].second, sortedTable[i].second);
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace leveltest
