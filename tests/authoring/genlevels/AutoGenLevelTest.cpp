/*
 * Drives the lineup generator from its text parsers up to the CSV files it writes. The fixture
 * puts terrain and rule tables into the scratch resource folder, the generator loads them by
 * terrain id, and the tests compare the written lineup as whole text. Where placement would depend
 * on chance, a scripted draw supplies the cell indexes. Log texts are matched as well, so
 * rewording a generator message changes results here. Tables have to be added before the generator
 * call that reads them.
 */
#include "tools/authoring/genlevels/AutoGenLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/MissingConfRowError.h"
#include "tests/authoring/support/AuthoringFixture.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {
// These printers sit in the namespace of the printed types because GoogleTest finds PrintTo
// through argument-dependent lookup. Elsewhere a failed comparison would show raw bytes.
inline void PrintTo(const GridInfo& g, std::ostream* os) { *os << "(row " << g.Row << ", col " << g.Col << ")"; }
inline void PrintTo(const UnitLineupInfo& u, std::ostream* os) { *os << u.BaseId << " x" << u.Num; }
}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool

namespace authoring_test {
namespace {

using namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool;
using CsvConfigeData::ConfGenRuleLineup;
using CsvConfigeData::ConfIsLandLineup;

// Eleven unit columns after the ID, the same width LineupLine writes, so a whole expected file is
// this header plus its lines.
const std::string kHeader = "ID,Col1,Col2,Col3,Col4,Col5,Col6,Col7,Col8,Col9,Col10,Col11\n";

ConfGenRuleLineup LineupRule(int id, int terrain, std::string front, std::string mid, std::string rear) {
  ConfGenRuleLineup rule;
  rule.ID = id;
  rule.TerrainID = terrain;
  rule.AreaFront = std::move(front);
  rule.AreaMid = std::move(mid);
  rule.AreaRear = std::move(rear);
  return rule;
}

// One lineup line: the unit keys on the given columns, 0 elsewhere.
std::string LineupLine(int id, std::vector<std::pair<int, int>> units) {
  // Columns count from 1 while the vector counts from 0, so col must stay within 1 to 11. For
  // example, LineupLine(4, {{2, 302}}) gives "4,0,302" followed by nine zeros.
  std::vector<int> cells(11, 0);
  for (const auto& [col, key] : units) cells[static_cast<std::size_t>(col - 1)] = key;
  std::string line = std::to_string(id);
  for (int c : cells) line += "," + std::to_string(c);
  return line + "\n";
}

class AutoGenLevelTest : public AuthoringTest {
 protected:
  // Terrain `id` of `rows` lines of the given cells, with its rule of `columns` columns.
  void AddTerrain(int id, int rows, const std::string& cells, int columns) {
    std::string text = "ID,Col1,Col2,Col3\n";
    for (int r = 1; r <= rows; ++r) text += std::to_string(r) + "," + cells + "\n";
    AddResource("AutoGenTerrains/ConfIsLandTerrain" + std::to_string(id), text);
    // The rule text grows with each call and is written out whole, so a second terrain keeps the
    // first one's rule. The Row cell is 7 whatever `rows` is, even for terrains of one or three
    // lines.
    rules += std::to_string(id) + ",7," + std::to_string(columns) + ",,0,0\n";
    AddResource("ConfBatchTerrainRule", rules);
    // Comes after the write, so that rule rows loaded for an earlier terrain do not stand in for
    // the new text.
    ConfBatchTerrainRule::ResetForTests();
  }
  std::string Lineup(int id) {
    return ReadFile(Resources() / "AutoGenLineups" / ("ConfIsLandLineup" + std::to_string(id) + ".csv"));
  }

  // Starts as the header alone. A test that adds it unchanged gets a rule table that exists but
  // has no rows.
  std::string rules = "ID,Row,Column,island,DecorationCount,CellCount\n";
  // GoogleTest builds a new fixture for each test, so a scripted draw set on this tool does not
  // reach the next one.
  AutoGenLevel tool;
};

TEST_F(AutoGenLevelTest, DivideRowPartsGivesTheRemainderToEarlierParts) {
  // Seven rows are two per part with one left over, which goes to the front: 3, 2, 2. Five rows
  // leave two over, for front and middle: 2, 2, 1. Zero and negative counts give three empty
  // parts.
  const std::pair<int, std::array<int, 3>> cases[] = {
      {7, {3, 2, 2}}, {5, {2, 2, 1}}, {2, {1, 1, 0}}, {3, {1, 1, 1}}, {1, {1, 0, 0}}, {0, {0, 0, 0}}, {-4, {0, 0, 0}}};
  for (const auto& [rows, parts] : cases) EXPECT_EQ(AutoGenLevel::DivideRowParts(rows), parts) << rows << " rows";
}

struct AreaTextCase {
  std::string name;
  std::string text;
  std::vector<UnitLineupInfo> entries;
  // Number of error log entries expected, one for each malformed part.
  int errors;
};
void PrintTo(const AreaTextCase& c, std::ostream* os) { *os << c.name; }

// Parsing needs no tables, so this builds on the plain engine fixture, which supplies the captured
// log.
class ParseAreaLineupText : public AuthoringTest, public ::testing::WithParamInterface<AreaTextCase> {};

TEST_P(ParseAreaLineupText, ReadsEntriesAndSkipsMalformedParts) {
  AutoGenLevel tool;
  EXPECT_EQ(tool.ParseAreaLineup(GetParam().text), GetParam().entries);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), GetParam().errors);
  if (GetParam().errors) {
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "字段数量不匹配, 请重新配置数据!"));
  }
}

// A part must split at the colon into exactly two fields. "101" gives one field and "1:2:3" gives
// three, so both are logged and skipped while the parts after them are still read. A blank part
// between two commas counts as malformed too, but a wholly empty text is simply no entries.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseAreaLineupText,
    ::testing::Values(AreaTextCase{"TwoEntriesInOrder", "10102:3,10201:2", {{10102, 3}, {10201, 2}}, 0},
                      AreaTextCase{"EmptyText", "", {}, 0},
                      AreaTextCase{"UnitWithoutCountSkipped", "101,102:2", {{102, 2}}, 1},
                      AreaTextCase{"TwoColonsSkipped", "1:2:3,4:5", {{4, 5}}, 1},
                      AreaTextCase{"EmptyPartSkipped", "101:1,,102:1", {{101, 1}, {102, 1}}, 1},
                      AreaTextCase{"BlanksAndSignsRead", " 101 : +2", {{101, 2}}, 0}),
    [](const auto& p) { return p.param.name; });

// A wrong field count is skipped with a log entry, but a field that is not a number throws. When a
// whole rule is parsed, the error also has to name the rule id and the column, so that the bad
// cell can be found in the table.
TEST_F(AutoGenLevelTest, APieceThatIsNoNumberEndsTheRunNamingRuleAndColumn) {
  EXPECT_THROW(tool.ParseAreaLineup("abc:1"), AuthoringDataError);
  try {
    tool.ParseConfigLineupRule(LineupRule(4, 1, "101:1", "101:x", ""));
    FAIL() << "no error";
  } catch (const AuthoringDataError& e) {
    EXPECT_STREQ(e.what(), "ConfGenRuleLineup row 4, AreaMid: 'x' of '101:x' is not a number");
  }
  // Keys 1, 2 and 3 stand for front, middle and rear. An area with empty text still gets its key
  // with an empty list, otherwise at(2) would throw.
  const auto units = tool.ParseConfigLineupRule(LineupRule(5, 1, "101:1", "", "301:2,302:1"));
  EXPECT_EQ(units.at(1), (std::vector<UnitLineupInfo>{{101, 1}}));
  EXPECT_TRUE(units.at(2).empty());
  EXPECT_EQ(units.at(3), (std::vector<UnitLineupInfo>{{301, 2}, {302, 1}}));
}

struct CellTextCase {
  std::string name;
  std::string text;
  bool free;
};
void PrintTo(const CellTextCase& c, std::ostream* os) { *os << c.name; }

class FreeCellText : public AutoGenLevelTest, public ::testing::WithParamInterface<CellTextCase> {};

TEST_P(FreeCellText, DecidesWhetherAUnitMayStandThere) {
  // A terrain of one row divides into 1, 0, 0, so its cells land in the front area. The quotes
  // keep the case's text a single CSV cell. Column 2 is free and column 3 is not in every case,
  // which leaves column 1 as the one thing that varies.
  AddTerrain(1, 1, "\"" + GetParam().text + "\",1;0,999", 3);
  const auto grids = tool.ParseConfigTerrain(1);
  const std::vector<GridInfo>& front = grids.at(1);
  std::vector<GridInfo> expected;
  // Column 1 has to go in first, because the vectors are compared in order and the grids are
  // expected by ascending column.
  if (GetParam().free) expected.push_back({1, 1, true});
  expected.push_back({1, 2, true});
  EXPECT_EQ(front, expected);
}

// A unit may stand where the first piece is a real cell and the third piece is missing or empty.
// "1;0;" is therefore free, while "1;0;Forest_ice" is taken by its scenery. A first piece of 999,
// or no text at all, rules the cell out.
INSTANTIATE_TEST_SUITE_P(Cells, FreeCellText,
                         ::testing::Values(CellTextCase{"FloorWithoutStairs", "1;0", true},
                                           CellTextCase{"EmptySceneryPiece", "1;0;", true},
                                           CellTextCase{"StairsAndEmptyScenery", "2;3;", true},
                                           CellTextCase{"FloorOnly", "1", true},
                                           CellTextCase{"ForestCell", "1;0;Forest_ice", false},
                                           CellTextCase{"NoCell", "999", false},
                                           CellTextCase{"NoCellWithStairs", "999;0", false},
                                           CellTextCase{"EmptyText", "", false}),
                         [](const auto& p) { return p.param.name; });

TEST_F(AutoGenLevelTest, SevenRowsSplitIntoFrontMiddleAndRear) {
  AddTerrain(7, 7, "1;0,1;0,1;0", 2);  // the rule's two columns are read
  const auto grids = tool.ParseConfigTerrain(7);
  // Lists the row number of each grid in an area, so a row with two free cells appears twice. The
  // third column is free in the table as well, so a Col above 2 would mean that the rule's column
  // count was ignored.
  auto rowsOf = [&](int area) {
    std::vector<int> rows;
    for (const auto& g : grids.at(area)) {
      rows.push_back(g.Row);
      EXPECT_LE(g.Col, 2);
    }
    return rows;
  };
  EXPECT_EQ(rowsOf(1), (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(rowsOf(2), (std::vector<int>{4, 4, 5, 5}));
  EXPECT_EQ(rowsOf(3), (std::vector<int>{6, 6, 7, 7}));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, " 地形ID=7, 地形有效行数：7, 计算分块Arr=[3,2,2]"));
  // Parsing leaves the row class pointing at this terrain's table. That name is static state,
  // which the base fixture resets around each test.
  EXPECT_EQ(CsvConfigeData::ConfIsLandTerrain::TableNameSet(), "AutoGenTerrains/ConfIsLandTerrain7");
}

TEST_F(AutoGenLevelTest, FullAreasOverflowIntoLowerOnesAndDropWhatFindsNoCell) {
  AddTerrain(2, 7, "999,1;0,999", 3);  // one free cell per row, in column 2
  // Index 0 takes the first free cell of the chosen area. Seven values match the seven free cells,
  // so Exhausted() below shows that each placed unit used one draw, and a draw for a unit without
  // a cell would fail the test.
  ScriptedDraw draw(std::vector<int>(7, 0));
  tool.draw = draw.Draw();
  // Eleven units compete for seven cells: three in front, two in the middle and two in the rear.
  // The rear entries are placed before the front one, which is why 101 ends up with nothing.
  const auto rows = tool.GenLevelData(LineupRule(12, 2, "101:1", "", "301:3,302:1,303:2,304:4"));

  // Rear: 301 takes rows 6, 7 and loses one; 302 and 303 fall to the middle (303 loses one); 304
  // falls to the front and takes its three rows. The front entry then finds no cell at all.
  EXPECT_EQ(Lineup(12), kHeader + LineupLine(1, {{2, 304}}) + LineupLine(2, {{2, 304}}) + LineupLine(3, {{2, 304}}) +
                            LineupLine(4, {{2, 302}}) + LineupLine(5, {{2, 303}}) + LineupLine(6, {{2, 301}}) +
                            LineupLine(7, {{2, 301}}));
  EXPECT_EQ(rows.size(), 7u);
  EXPECT_TRUE(draw.Exhausted());
  // The area is picked once per entry, not per unit, and the counts follow from that. 302, 303 and
  // 304 each find the rear full, 304 then finds the middle full, and 101 finds the front full. For
  // the same reason 301 loses its third unit although the middle still has room.
  int rearFull = 0, midFull = 0, frontFull = 0;
  for (const auto& e : Logs().Entries()) {
    rearFull += e.text == " 本组格子全部占用 无格子可用 areaId==3";
    midFull += e.text == " 本组格子全部占用 无格子可用 areaId==2";
    frontFull += e.text == " 本组格子全部占用 无格子可用 areaId==1";
  }
  EXPECT_EQ(rearFull, 3);
  EXPECT_EQ(midFull, 1);
  EXPECT_EQ(frontFull, 1);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, " 全部格子筛选 无格子可用 TerrainID==2"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info,
                              " 解析士兵阵容数据  unitDic={\"1\":[{\"BaseId\":101,\"Num\":1}],\"2\":[],\"3\":[{\"BaseId\":"
                              "301,\"Num\":3},{\"BaseId\":302,\"Num\":1},{\"BaseId\":303,\"Num\":2},{\"BaseId\":304,"
                              "\"Num\":4}]}"));
  EXPECT_TRUE(Logs().ContainsSubstring(engine::LogLevel::Info,
                                       " 解析地形格子数据  gridsDic={\"1\":[{\"Row\":1,\"Col\":2,\"IsEmpty\":true},"));
}

TEST_F(AutoGenLevelTest, TheTableEndsAtTheLastRowHoldingAUnit) {
  AddTerrain(3, 7, "1;0,1;0,1;0", 3);
  ScriptedDraw draw({8, 0});  // of the nine front cells: row 3 column 3, then row 1 column 1
  tool.draw = draw.Draw();
  tool.GenLevelData(LineupRule(2, 3, "101:2", "", ""));
  // Row 2 holds no unit but is written as zeros to keep the row ids continuous. Rows 4 to 7 are
  // left out because nothing stands on or after them.
  EXPECT_EQ(Lineup(2), kHeader + LineupLine(1, {{1, 101}}) + LineupLine(2, {}) + LineupLine(3, {{3, 101}}));
  // The upper bound is exclusive and equals the number of free cells. It drops from 9 to 8 because
  // the first unit's cell is taken out before the second draw.
  EXPECT_EQ(draw.Calls(), (std::vector<std::pair<int, int>>{{0, 9}, {0, 8}}));
}

TEST_F(AutoGenLevelTest, GenByMapTakesTheRulesOfOneTerrain) {
  // Three rows give one row to each area, and both terrains have a single free cell per row. The
  // result is thus fixed without a scripted draw.
  AddTerrain(2, 3, "1;0,999,999", 3);
  AddTerrain(3, 3, "999,1;0,999", 3);
  AddResource("ConfGenRuleLineup",
              "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n"
              "1,2,1,101:1,,,\n2,3,1,102:1,,,\n3,2,1,,,103:1,\n");
  tool.GenByMap(2);
  EXPECT_EQ(Lineup(1), kHeader + LineupLine(1, {{1, 101}}));
  // Rule 3 fills only its rear area, which is row 3, so two zero lines come before it. The file is
  // named after the rule's ID, not the terrain's.
  EXPECT_EQ(Lineup(3), kHeader + LineupLine(1, {}) + LineupLine(2, {}) + LineupLine(3, {{1, 103}}));
  // Checked before GenAll runs, since that call writes the lineup of rule 2, which belongs to
  // terrain 3.
  EXPECT_FALSE(fs::exists(Resources() / "AutoGenLineups" / "ConfIsLandLineup2.csv"));
  tool.GenAll();
  EXPECT_EQ(Lineup(2), kHeader + LineupLine(1, {{2, 102}}));
}

TEST_F(AutoGenLevelTest, MissingInputsRaiseNamingTheTable) {
  try {
    // The inputs are supplied step by step from here: first no rule table, then no terrain table,
    // then a terrain whose rule row is absent. Each stage has to fail with an error that names the
    // table concerned.
    tool.GenByMap(1);
    FAIL() << "no error";
  } catch (const AuthoringDataError& e) {
    EXPECT_TRUE(std::string(e.what()).find("ConfGenRuleLineup") != std::string::npos) << e.what();
  }
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "文件内容为空或ConfGenRuleLineup路径错误!"));
  EXPECT_THROW(tool.GenAll(), AuthoringDataError);

  try {
    tool.GenLevelData(LineupRule(1, 9, "101:1", "", ""));
    FAIL() << "no error";
  } catch (const AuthoringDataError& e) {
    EXPECT_TRUE(std::string(e.what()).find("AutoGenTerrains/ConfIsLandTerrain9") != std::string::npos) << e.what();
  }
  AddResource("AutoGenTerrains/ConfIsLandTerrain9", "ID,Col1\n1,1;0\n");
  // The terrain now loads, but the rule table is just its header, so the lookup of row 9 fails
  // with a different error type.
  AddResource("ConfBatchTerrainRule", rules);
  try {
    tool.GenLevelData(LineupRule(1, 9, "101:1", "", ""));
    FAIL() << "no error";
  } catch (const MissingConfRowError& e) {
    EXPECT_STREQ(e.what(), "ConfBatchTerrainRule has no row 9");
  }
  // None of the failed runs may leave a lineup file behind.
  EXPECT_FALSE(fs::exists(Resources() / "AutoGenLineups" / "ConfIsLandLineup1.csv"));
}

}  // namespace
}  // namespace authoring_test
