/*
 * Checks how a map's island layout is built from its terrain table, turned into text and back,
 * kept by the manager across starts, and extended with award cells. The first suites call static
 * functions on plain tables and texts; the later ones go through Start(), which sets up a profile
 * and then loads the manager. Layouts are mostly compared in the text form of Describe, so a
 * failure prints readable cells and a wrong order fails as well. Stored results are read back
 * through a separate storage component, so they show what reached the preferences and not what the
 * manager holds in memory.
 */
#include "game/mapgrid/MapGridManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MissingObjectError.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "game/config/MissingConfRowError.h"
#include "game/storage/StorageMapGridInfo.h"
#include "tests/game/ProfileFixture.h"

namespace {

using MapLineup = MapGridManager::MapLineup;
using LocalStorage::StorageMapGridInfo;

// Gives a cell as position, floor, stairs and scenery, such as "(0,-2) f2 [1,3] 'Rock'". An absent
// scene prints as null without quotes and an empty one as '', because the stored form keeps these
// two apart and the tests must too.
std::string Describe(const UserUnitGridData& c) {
  std::string stairs;
  for (int s : c.Stairs) stairs += (stairs.empty() ? "" : ",") + std::to_string(s);
  return "(" + std::to_string(c.Pos.x) + "," + std::to_string(c.Pos.y) + ") f" + std::to_string(c.Floor) + " [" +
         stairs + "] " + (c.Scene ? "'" + *c.Scene + "'" : std::string("null"));
}

// Keeps the order of the list, so comparing two results also checks the order of the cells.
std::vector<std::string> Describe(const MapLineup& list) {
  std::vector<std::string> out;
  for (const auto& c : list) out.push_back(Describe(c));
  return out;
}

// ---- The default layout of a map from its player terrain table.

struct DefaultLayoutCase {
  std::string name;
  // Goes into the Size column of ConfMap and sets how many columns are read, whatever the table
  // itself holds.
  int size = 0;
  std::string table;  // "ConfPlayerIsLandTerrain7"
  // Expected cells in the order they are produced: rows as they stand in the table text, and
  // columns from left to right within a row.
  std::vector<std::string> cells;
};

// Without this overload GoogleTest would print the raw bytes of the struct as the parameter of a
// failed case.
void PrintTo(const DefaultLayoutCase& c, std::ostream* os) { *os << c.name; }

// Needs no profile, since the layout is read by a static function. Every case puts other text
// under the same two table names, so the tables are reset on both sides of a case to keep one
// case's rows out of the next.
class DefaultLayoutTest : public ::testing::TestWithParam<DefaultLayoutCase> {
 protected:
  void SetUp() override { ProfileFixture::ResetTables(); }
  void TearDown() override { ProfileFixture::ResetTables(); }
  engine::test::TestEngine te;
  // Bound to a part of te, so it has to stay declared after te: members are initialised in the
  // order of their declaration.
  engine::AssetStore& assets = te.Assets();
};

TEST_P(DefaultLayoutTest, ReadsEachColumnUpToTheMapSize) {
  const DefaultLayoutCase& c = GetParam();
  // The map id 7 appears twice, as the ID of this row and as the ending of the terrain table's
  // name. Both must match the argument of DefaultMapLineup.
  assets.AddText("ConfMap", "ID,UnlockExpLv,Size,Icon\n7,1," + std::to_string(c.size) + ",a\n");
  assets.AddText("ConfPlayerIsLandTerrain7", c.table);
  EXPECT_EQ(Describe(MapGridManager::DefaultMapLineup(7)), c.cells);
}

// Six columns, which is fewer than the largest map size among the cases; the case of size 8
// depends on that.
const char* kHeader = "ID,Col1,Col2,Col3,Col4,Col5,Col6\n";

// A cell text reads floor;stairs;scene. Column n gives x = n - 1 and row ID r gives y = -r, so
// Col3 of row 2 is (2,-2). The text 999 means no cell. An empty text, a lone field or a column
// missing from the table gives floor 1 with no stairs and an empty scene. A stair of 0 is dropped,
// and so is a piece that is no number: "x;1,a,3;Rock" gives floor 0 and stairs 1 and 3. Stairs
// with commas need quotes, or the table would split them into columns.
INSTANTIATE_TEST_SUITE_P(
    Cells, DefaultLayoutTest,
    ::testing::Values(
        DefaultLayoutCase{.name = "FloorStairsAndSceneNoCellAndPlainCell",
                          .size = 3,
                          .table = std::string(kHeader) + "2,1;0,999,2;4;Forest_ice,5;0,5;0,5;0\n",
                          .cells = {"(0,-2) f1 [] ''", "(2,-2) f2 [4] 'Forest_ice'"}},
        DefaultLayoutCase{.name = "SingleFieldIsNotReadAsTheFloor",
                          .size = 1,
                          .table = std::string(kHeader) + "1,3,,,,,\n",
                          .cells = {"(0,-1) f1 [] ''"}},
        DefaultLayoutCase{.name = "EmptyCellIsAPlainCell",
                          .size = 2,
                          .table = std::string(kHeader) + "1,,2;0;Rock,,,,\n",
                          .cells = {"(0,-1) f1 [] ''", "(1,-1) f2 [] 'Rock'"}},
        DefaultLayoutCase{.name = "MapOfEightReadsPlainCellsBeyondTheSixColumns",
                          .size = 8,
                          .table = std::string(kHeader) + "3,999,999,999,999,999,999\n",
                          .cells = {"(6,-3) f1 [] ''", "(7,-3) f1 [] ''"}},
        DefaultLayoutCase{.name = "UnreadableFloorAndStairPiecesGiveZeroAndAreSkipped",
                          .size = 1,
                          .table = std::string(kHeader) + "1,\"x;1,a,3;Rock\",,,,,\n",
                          .cells = {"(0,-1) f0 [1,3] 'Rock'"}},
        DefaultLayoutCase{.name = "RowsInFileOrder",
                          .size = 1,
                          .table = std::string(kHeader) + "2,1;0,,,,,\n1,\"3;1,6\",,,,,\n",
                          .cells = {"(0,-2) f1 [] ''", "(0,-1) f3 [1,6] ''"}},
        DefaultLayoutCase{
            .name = "SizeZeroReadsNoColumn", .size = 0, .table = std::string(kHeader) + "1,1;0,,,,,\n", .cells = {}}),
    [](const auto& p) { return p.param.name; });

// ---- The stored form.

TEST(MapLineupTextTest, TwoCellIslandByteForByteAndBack) {
  // The arguments are floor, stairs, position and scene. One cell has an empty scene and no
  // stairs, the other has both filled, so the text below shows each member in both forms.
  const MapLineup island{UserUnitGridData(1, {}, {0, -1}, std::string()),
                         UserUnitGridData(2, {1, 3}, {1, -1}, std::string("Forest_green"))};
  const std::string text = MapGridManager::MapLineupText(island);
  // Pins the member order and the absence of spaces, as this text is what the storage holds.
  // Reading is looser and takes the members in any order, which the cases of ReadMapLineupTest
  // cover.
  EXPECT_EQ(text,
            R"([{"Floor":1,"Stairs":[],"Pos":{"x":0,"y":-1},"Scene":""},)"
            R"({"Floor":2,"Stairs":[1,3],"Pos":{"x":1,"y":-1},"Scene":"Forest_green"}])");
  EXPECT_EQ(MapGridManager::ReadMapLineup(text), island);
  // An award cell without scenery keeps its null.
  const MapLineup award{UserUnitGridData(1, {}, {3, -2}, std::nullopt)};
  EXPECT_EQ(MapGridManager::MapLineupText(award), R"([{"Floor":1,"Stairs":[],"Pos":{"x":3,"y":-2},"Scene":null}])");
  EXPECT_EQ(MapGridManager::ReadMapLineup(MapGridManager::MapLineupText(award)), award);
}

// One text and one of three outcomes: an exception, no list at all, or a list. An empty list and
// no list are different results, so cells is optional and not just an empty vector.
struct ReadCase {
  std::string name;
  std::string text;
  // Described cells; none for no list.
  std::optional<std::vector<std::string>> cells = std::nullopt;
  // When set, cells is not looked at, because the test ends after the check for the exception.
  bool rejected = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadMapLineupTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadMapLineupTest, ReadsByNameOrRejects) {
  const ReadCase& c = GetParam();
  if (c.rejected) {
    EXPECT_THROW(MapGridManager::ReadMapLineup(c.text), engine::json::Error);
    return;
  }
  const std::optional<MapLineup> list = MapGridManager::ReadMapLineup(c.text);
  // Has to be an ASSERT: the lines below dereference c.cells whenever a list was read, which is
  // valid only if both sides agree that there is one.
  ASSERT_EQ(list.has_value(), c.cells.has_value());
  if (list) {
    EXPECT_EQ(Describe(*list), *c.cells);
  }
}

// Missing members keep zero values, so {} reads as "(0,0) f0 [] null". That differs from the
// terrain table, where an empty text gives floor 1 and an empty scene. Unknown members are
// ignored, but a known member of the wrong kind rejects the whole text. This includes a whole
// number too large for an int: 3000000000 is above 2147483647 and raises an error instead of
// wrapping round to another floor.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadMapLineupTest,
    ::testing::Values(
        ReadCase{.name = "EmptyTextIsNoList", .text = "", .cells = std::nullopt},
        ReadCase{.name = "NullIsNoList", .text = "null", .cells = std::nullopt},
        ReadCase{.name = "EmptyArray", .text = "[]", .cells = std::vector<std::string>{}},
        ReadCase{.name = "MissingMembersStayZero", .text = R"([{"Pos":{"y":-4}},{}])",
                 .cells = std::vector<std::string>{"(0,-4) f0 [] null", "(0,0) f0 [] null"}},
        ReadCase{.name = "MembersInAnyOrderUnknownOnesIgnored",
                 .text = R"([{"Scene":"Rock","Extra":[1],"Pos":{"y":-1,"x":2},"Stairs":[6],"Floor":3}])",
                 .cells = std::vector<std::string>{"(2,-1) f3 [6] 'Rock'"}},
        ReadCase{.name = "Truncated", .text = R"([{"Floor":1,"Sta)", .rejected = true},
        ReadCase{.name = "NotAnArray", .text = R"({"Floor":1})", .rejected = true},
        ReadCase{.name = "CellNotAnObject", .text = "[1]", .rejected = true},
        ReadCase{.name = "FloorAsText", .text = R"([{"Floor":"1"}])", .rejected = true},
        ReadCase{.name = "FloorNotWhole", .text = R"([{"Floor":1.5}])", .rejected = true},
        ReadCase{.name = "FloorBeyondInt", .text = R"([{"Floor":3000000000}])", .rejected = true},
        ReadCase{.name = "StairsNotAnArray", .text = R"([{"Stairs":4}])", .rejected = true},
        ReadCase{.name = "PosNotAnObject", .text = R"([{"Pos":[0,1]}])", .rejected = true},
        ReadCase{.name = "SceneNotAText", .text = R"([{"Scene":7}])", .rejected = true}),
    [](const auto& p) { return p.param.name; });

// ---- The manager over a started profile.

class MapGridManagerTest : public ProfileFixture {
 protected:
  // The cell counts in the tests below come from these tables. Map 1 has three cells in row 1 and
  // two in row 2, where 999 leaves out the middle one, so five in all; only "(0,-2)" has scenery.
  // Map 2 has three plain cells.
  void SetUp() override {
    ProfileFixture::SetUp();
    assets.AddText("ConfPlayerIsLandTerrain1", "ID,Col1,Col2,Col3\n1,1;0;,1;0;,1;0;\n2,2;1;Forest_green,999,1;0;\n");
    assets.AddText("ConfPlayerIsLandTerrain2", "ID,Col1,Col2,Col3\n1,1;0;,1;0;,1;0;\n");
  }

  // The profile has to be started first, because Initialization decides by the profile's maps
  // which layouts to build. A test that starts a second time calls ResetInstanceForTesting in
  // between, so that the manager loads again from the storage.
  MapGridManager& Start() {
    StartProfile();
    MapGridManager& manager = MapGridManager::Instance();
    manager.Initialization();
    return manager;
  }

  // The text stored for the map, as a fresh run reads it.
  std::string Stored(int mapId) {
    // A new component over the same preferences sees only what was really saved. A map without an
    // entry leaves text untouched, so the result is then an empty string.
    LocalStorage::StorageComponent reader(&te.Prefs());
    reader.Initialization("1021");
    std::string text;
    reader.GetStorage<StorageMapGridInfo>(StorageMapGridInfo::StorageModukeKey)->GridLineup().TryGetValue(mapId, text);
    return text;
  }

  // Stores a StorageMapGridInfo module holding these raw map texts, as an earlier run left it.
  void StoreModule(const std::vector<std::pair<int, std::string>>& texts) {
    // Builds the module by hand, since the manager would write only well-formed layouts. Each
    // layout is a string value inside the module's JSON, keyed by the map id as text, so a broken
    // layout leaves the module around it readable. The call replaces the whole module, including
    // maps that are not in the list.
    engine::json::Json lineup = engine::json::Json::object();
    for (const auto& [id, text] : texts) lineup[std::to_string(id)] = text;
    engine::json::Json module = engine::json::Json::object();
    module["m_Level"] = 0;
    module["m_GridLineup"] = lineup;
    te.Prefs().SetString(StorageMapGridInfo::StorageModukeKey, engine::json::WriteCompact(module));
  }
};

TEST_F(MapGridManagerTest, FirstStartStoresTheDefaultLayoutOfEveryUnlockedMap) {
  MapGridManager& manager = Start();
  ASSERT_EQ(manager.UnitsDic().size(), 1u) << "map 2 is still locked";
  const MapLineup* map1 = manager.GetMapDataList(1);
  ASSERT_NE(map1, nullptr);
  EXPECT_EQ(Describe(*map1), (std::vector<std::string>{"(0,-1) f1 [] ''", "(1,-1) f1 [] ''", "(2,-1) f1 [] ''",
                                                       "(0,-2) f2 [1] 'Forest_green'", "(2,-2) f1 [] ''"}));
  EXPECT_EQ(Stored(1), MapGridManager::MapLineupText(*map1));

  // A second start reads the stored layout and writes nothing.
  const MapLineup edited{UserUnitGridData(2, {5}, {1, -1}, std::string("Rock"))};
  // The edit differs from the default layout, so finding it again after the second start shows
  // that the stored text was read and the default not built anew.
  manager.UpdateMapLineup(1, edited);
  const std::string before = te.Prefs().GetString(StorageMapGridInfo::StorageModukeKey);
  // Drops the manager that still holds the edit in memory; the next one can know it only from the
  // storage.
  MapGridManager::ResetInstanceForTesting();
  MapGridManager& again = Start();
  ASSERT_NE(again.GetMapDataList(1), nullptr);
  EXPECT_EQ(*again.GetMapDataList(1), edited);
  EXPECT_EQ(te.Prefs().GetString(StorageMapGridInfo::StorageModukeKey), before);
}

TEST_F(MapGridManagerTest, AddNeverReplacesAndUpdateNeverAdds) {
  MapGridManager& manager = Start();
  const std::string stored = Stored(1);
  // A cell far from the island, with a floor no other cell has, would show up at once if the call
  // replaced or extended the layout of map 1.
  manager.AddMapLineup(1, {UserUnitGridData(9, {}, {0, -9}, std::nullopt)});
  EXPECT_EQ(Stored(1), stored);
  EXPECT_EQ(manager.GetMapDataList(1)->size(), 5u);

  // Map 5 has no layout, so the update is dropped both in memory and in the storage.
  manager.UpdateMapLineup(5, {UserUnitGridData(1, {}, {0, -1}, std::nullopt)});
  EXPECT_EQ(manager.GetMapDataList(5), nullptr);
  EXPECT_EQ(Stored(5), "");

  const MapLineup one{UserUnitGridData(3, {2}, {4, -1}, std::string("Rock"))};
  // An update replaces the whole list: the five default cells give way to this single one.
  manager.UpdateMapLineup(1, one);
  EXPECT_EQ(*manager.GetMapDataList(1), one);
  EXPECT_EQ(Stored(1), MapGridManager::MapLineupText(one));
  manager.AddMapLineup(5, one);
  EXPECT_EQ(Stored(5), MapGridManager::MapLineupText(one));
}

TEST_F(MapGridManagerTest, AnUnreadableStoredLayoutIsKeptAsideAndTheMapRebuilt) {
  const std::string truncated = R"([{"Floor":1,"Sta)";
  const MapLineup other{UserUnitGridData(1, {}, {0, -1}, std::nullopt)};
  // Map 1 cannot be read but map 3 can. Only map 1 may be rebuilt, and the good layout beside it
  // has to come through unchanged.
  StoreModule({{1, truncated}, {3, MapGridManager::MapLineupText(other)}});
  // Taken before the start, because the start writes the module again with the rebuilt map 1.
  const std::string raw = te.Prefs().GetString(StorageMapGridInfo::StorageModukeKey);

  MapGridManager& manager = Start();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "The stored layout of map 1 in StorageMapGridInfo"));
  // The copy holds the whole module as it was, not only the text of the broken map.
  EXPECT_EQ(te.Prefs().GetString("StorageMapGridInfo.unreadable"), raw);
  ASSERT_NE(manager.GetMapDataList(1), nullptr) << "map 1 of the profile lacked a layout";
  EXPECT_EQ(manager.GetMapDataList(1)->size(), 5u);
  EXPECT_EQ(Stored(1), MapGridManager::MapLineupText(*manager.GetMapDataList(1)));
  ASSERT_NE(manager.GetMapDataList(3), nullptr);
  EXPECT_EQ(*manager.GetMapDataList(3), other);

  // A later unreadable text does not overwrite the first copy.
  StoreModule({{1, "[[["}});
  MapGridManager::ResetInstanceForTesting();
  Start();
  EXPECT_EQ(te.Prefs().GetString("StorageMapGridInfo.unreadable"), raw);
}

TEST_F(MapGridManagerTest, AMapOfTheProfileWithoutLayoutGetsItsDefaultAtTheNextStart) {
  Start();
  // The first start stored only map 1. With map 2 in the profile the next start has to add its
  // three default cells and leave the stored layout of map 1 alone.
  UserInfo().mapList().Add(2);
  MapGridManager::ResetInstanceForTesting();
  MapGridManager& manager = Start();
  ASSERT_NE(manager.GetMapDataList(2), nullptr);
  EXPECT_EQ(manager.GetMapDataList(2)->size(), 3u);
  EXPECT_EQ(manager.GetMapDataList(1)->size(), 5u);
}

// The lineup rule of row 1 names terrain 4, and the rule row of that terrain gives the enemy's 3
// rows and 3 columns. The player's island has 2 rows, so the total is 2 + 3 = 5.
TEST_F(MapGridManagerTest, SizesOfBothIslands) {
  resources.AddText("ConfGenRuleLineup", "ID,TerrainID,PlayerTerrainID\n1,4,1\n");
  resources.AddText("ConfBatchTerrainRule", "ID,Row,Column,island,DecorationCount,CellCount\n4,3,3,,0,6\n");
  assets.AddText("ConfIsLandTerrain4", "ID,Col1,Col2,Col3,Col4\n1,1;0,999,999,1;0\n2,999,999,999,1;0\n3,,999,999,\n");
  MapGridManager& manager = Start();
  // A reference and not a copy, because the size calls sort the manager's own list in place. The
  // checks of front and back therefore belong directly after the call whose order they describe.
  MapLineup& map = *manager.GetMapDataList(1);

  EXPECT_EQ(manager.PlayerTerrainValidRow(), 2);
  EXPECT_EQ(map.front().Pos.y, -1) << "sorted by row, descending";
  EXPECT_EQ(map.back().Pos.y, -2);
  // The limit is a count, not an index: the cells reach up to x = 2, which makes 3 columns.
  EXPECT_EQ(manager.PlayerTerrainColumnLimit(), 3);
  EXPECT_EQ(map.front().Pos.x, 0) << "sorted by column";
  EXPECT_EQ(map.back().Pos.x, 2);
  EXPECT_EQ(manager.EnemyTerrainRowLimit(), 3);
  EXPECT_EQ(manager.EnemyTerrainColLimit(), 3);
  EXPECT_EQ(manager.TotalMapGridValidRow(), 5);
  EXPECT_EQ(manager.RefreshPlayerTerrainRowLimit(4), 3) << "row 2 has cells only beyond 3 columns";

  const auto rows = manager.GetMapRowDataDic(1);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  // The rows come in ascending order of y, so -2 stands before -1.
  EXPECT_EQ(rows->begin()->first, -2);
  EXPECT_EQ(Describe(rows->begin()->second), (std::vector<std::string>{"(0,-2) f2 [1] 'Forest_green'", "(2,-2) f1 [] ''"}));
  EXPECT_FALSE(manager.GetMapRowDataDic(9));
  EXPECT_EQ(Describe(map).front(), "(0,-2) f2 [1] 'Forest_green'") << "sorted by row, then column";
}

// ---- Award cells.

struct AwardCase {
  std::string name;
  // TerrainGridList entries 5 and 6 (the first five are the island's cells).
  std::vector<std::string> nextGrids;
  // GridsNum of the level, the number of cells the island should reach. With 7 and five cells
  // present, entries 5 and 6 of the list are due; with 5 nothing is.
  int gridsNum = 7;
  // TreeNum of the level, counted over the whole island. Two cells are decorated already, so 3
  // leaves one decoration to give and 2 leaves none.
  int treeNum = 3;
  std::vector<std::string> appended;  // described; "<deco>" is the seeded decoration
  bool result = true;
};

void PrintTo(const AwardCase& c, std::ostream* os) { *os << c.name; }

// The fixture with the started profile is not parameterised, so the case comes in through the
// second base.
class AwardGridTest : public MapGridManagerTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardGridTest, AppendsTheMissingCellsStoresOnceAndReports) {
  const AwardCase& c = GetParam();
  engine::json::Json config = engine::json::Json::object();
  // The same five cells as the default layout of map 1, written from zero and with rows counting
  // upwards: "x,r" stands for (x, -(r + 1)), so "0,1" is the cell (0,-2).
  std::vector<std::string> grids{"0,0", "1,0", "2,0", "0,1", "2,1"};
  grids.insert(grids.end(), c.nextGrids.begin(), c.nextGrids.end());
  config["TerrainGridList"] = grids;
  config["TerrainDecorationList"] = std::vector<std::string>{"Forest_green", "Forest_ice", "Forest_red"};
  resources.AddText("Settings/GameConfig", engine::json::WriteCompact(config));
  assets.AddText("ConfLevels", "ID,GridsNum,TreeNum\n6," + std::to_string(c.gridsNum) + "," +
                                   std::to_string(c.treeNum) + "\n");
  MapGridManager& manager = Start();
  // Five cells, two of them decorated.
  MapLineup island = *manager.GetMapDataList(1);
  // The default layout has scenery only on the cell at index 3. This adds a second one, and the
  // count below also shows that an empty scene does not count as scenery.
  island[4].Scene = "Rock";
  manager.UpdateMapLineup(1, island);
  ASSERT_EQ(std::count_if(island.begin(), island.end(), [](const auto& cell) { return cell.HasScene(); }), 2);

  // Draws the decoration in advance and then seeds again with the same number, so that the award
  // draws the same one. This holds as long as the award's first draw is over the same range of
  // three.
  engine::Random::InitState(11);
  const std::string deco =
      std::vector<std::string>{"Forest_green", "Forest_ice", "Forest_red"}[static_cast<std::size_t>(engine::Random::Range(0, 3))];
  engine::Random::InitState(11);
  // Taken after the update above, so that only saves made by the award itself are counted.
  const std::uint64_t saves = Saves();
  const std::string storedBefore = Stored(1);

  EXPECT_EQ(manager.SaveAwardGrid(6, 1), c.result);
  const MapLineup& after = *manager.GetMapDataList(1);
  std::vector<std::string> appended = Describe(MapLineup(after.begin() + 5, after.end()));
  // Puts a fixed mark in place of the drawn name, so the cases need not know which decoration the
  // seed gives.
  for (auto& cell : appended)
    if (auto at = cell.find("'" + deco + "'"); at != std::string::npos) cell.replace(at, deco.size() + 2, "<deco>");
  EXPECT_EQ(appended, c.appended);
  if (c.result) {
    EXPECT_EQ(Saves(), saves + 1) << "one store";
    EXPECT_EQ(Stored(1), MapGridManager::MapLineupText(after));
    // The report names level 5 although 6 was passed in, and counts the cells really added, not
    // the entries that were due.
    EXPECT_EQ(analytics, std::vector<std::string>{"GetRes level:5 grid:" + std::to_string(c.appended.size())});
  } else {
    EXPECT_EQ(Saves(), saves);
    EXPECT_EQ(Stored(1), storedBefore);
    EXPECT_TRUE(analytics.empty());
  }
}

// The position "4,2" becomes (4,-3). Decorations go to the first new cells until TreeNum is
// reached, and later cells keep a null scene. An entry that names a present cell, repeats one just
// added or lacks a second part adds nothing. If no cell is added at all, the call gives false,
// saves nothing and reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Awards, AwardGridTest,
    ::testing::Values(
        AwardCase{.name = "TwoCellsTheFirstDecorated",
                  .nextGrids = {"3,0", "4,2"},
                  .appended = {"(3,-1) f1 [] <deco>", "(4,-3) f1 [] null"}},
        AwardCase{.name = "APositionListedTwiceIsAddedOnce",
                  .nextGrids = {"3,0", "3,0"},
                  .treeNum = 2,
                  .appended = {"(3,-1) f1 [] null"}},
        AwardCase{.name = "AllPresentStoresNothing", .nextGrids = {"1,0", "0,1"}, .appended = {}, .result = false},
        AwardCase{.name = "CellCountReachedGivesNoAward", .nextGrids = {"3,0"}, .gridsNum = 5, .appended = {},
                  .result = false},
        AwardCase{.name = "AnEntryWithoutTwoPartsAddsNothing",
                  .nextGrids = {"7", "4,0"},
                  .appended = {"(4,-1) f1 [] <deco>"}}),
    [](const auto& p) { return p.param.name; });

TEST_F(MapGridManagerTest, DebugLevelChangeRebuildsTheDefaultsThenAddsTheLevelsAwards) {
  engine::json::Json config = engine::json::Json::object();
  config["TerrainGridList"] = std::vector<std::string>{"0,0", "1,0", "2,0", "0,1", "2,1", "1,2", "2,2"};
  // A single decoration to choose from makes the result independent of the random state, so no
  // seed is needed here.
  config["TerrainDecorationList"] = std::vector<std::string>{"Forest_ice"};
  resources.AddText("Settings/GameConfig", engine::json::WriteCompact(config));
  assets.AddText("ConfLevels", "ID,GridsNum,TreeNum\n1,5,0\n2,7,2\n");
  MapGridManager& manager = Start();
  EXPECT_FALSE(manager.GmChangeLevelSaveAwardGrid()) << "level 1: the default island is complete";

  // Empties the island first, so the expected list shows both steps: five default cells, then the
  // awards of level 2. Of its two trees the default cell (0,-2) already has one, so (1,-3) gets
  // the other and (2,-3) none.
  manager.UpdateMapLineup(1, {});
  UserInfo().Setlevel(2);
  EXPECT_TRUE(manager.GmChangeLevelSaveAwardGrid());
  EXPECT_EQ(Describe(*manager.GetMapDataList(1)),
            (std::vector<std::string>{"(0,-1) f1 [] ''", "(1,-1) f1 [] ''", "(2,-1) f1 [] ''",
                                      "(0,-2) f2 [1] 'Forest_green'", "(2,-2) f1 [] ''",
                                      "(1,-3) f1 [] 'Forest_ice'", "(2,-3) f1 [] null"}));
  EXPECT_EQ(Stored(1), MapGridManager::MapLineupText(*manager.GetMapDataList(1)));
  EXPECT_TRUE(analytics.empty()) << "no analytics for the debug option";
}

TEST_F(MapGridManagerTest, MissingRowsAndSettingsRaiseNamingThem) {
  MapGridManager& manager = Start();
  // Only level 1 has a row. Level 4 therefore fails at the table, while level 1 gets past it and
  // fails at the settings, which shows that the two errors are told apart.
  assets.AddText("ConfLevels", "ID,GridsNum,TreeNum\n1,9,0\n");
  EXPECT_THROW(manager.ParseAwardGrid(4), MissingConfRowError);
  EXPECT_THROW(manager.ParseAwardGrid(1), engine::MissingObjectError) << "no GameConfig settings";
  EXPECT_THROW(manager.SaveAwardGrid(1, 8), std::out_of_range) << "map 8 has no layout";
  EXPECT_THROW(manager.EnemyTerrainRowLimit(), MissingConfRowError) << "no lineup rule for the level";
}

}  // namespace
