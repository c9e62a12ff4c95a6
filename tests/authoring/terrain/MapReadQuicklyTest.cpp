/*
 * Checks a terrain generator from its small steps up to the CSV files it writes. A rule's cell
 * count is split into row sizes, each row is centred on the columns, decorations are put on row
 * ends or inner cells, and the rows are saved. Scripted draws replace the random source where an
 * exact result is expected, so the number and order of draws is part of what is tested; a seeded
 * run checks general limits instead.
 */
#include "tools/authoring/terrain/MapReadQuickly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "tests/authoring/support/AuthoringFixture.h"
#include "tools/authoring/TextPieces.h"

namespace authoring_test {
namespace {

using CsvConfigeData::ConfIsLandTerrain;

// Reads the columns by their 1-based numbers, so index 0 of the result is column 1.
std::vector<std::string> Cells(const ConfIsLandTerrain& row) {
  std::vector<std::string> cells;
  for (int col = 1; col <= 11; ++col) cells.push_back(row.GetColInfo(col));
  return cells;
}

// Eleven cells: "1;0" on the given 1-based columns, "999" elsewhere.
std::vector<std::string> Taken(std::initializer_list<int> columns) {
  std::vector<std::string> cells(11, "999");
  for (int c : columns) cells[static_cast<std::size_t>(c - 1)] = "1;0";
  return cells;
}

// Turns a split such as "6;4" into {6, 4}. Empty text means no rows and returns early; the pieces
// of other text must be numbers, since the parse result is dereferenced unchecked.
std::vector<int> Sizes(const std::string& text) {
  std::vector<int> sizes;
  if (text.empty()) return sizes;
  for (auto piece : authoring::SplitPieces(text, ';')) sizes.push_back(*authoring::ParseInt(piece));
  return sizes;
}

// Four of the five arguments are plain ints in a row, so their order matters: Rule(8, 2, 11, 0, 3)
// has 2 rows, 11 columns, no cells and 3 decorations.
std::shared_ptr<ConfBatchTerrainRule> Rule(int id, int row, int column, int cells, int decorations) {
  auto rule = std::make_shared<ConfBatchTerrainRule>();
  rule->ID = id;
  rule->Row = row;
  rule->Column = column;
  rule->CellCount = cells;
  rule->DecorationCount = decorations;
  return rule;
}

class MapReadQuicklyTest : public AuthoringTest {
 protected:
  MapReadQuickly tool;
};

// The ends and inner lists hold row * 100 + column, so 104 is column 4 of row 1. A row of one cell
// has a single entry in ends.
struct RowCase {
  std::string name;
  int row;
  int maxCol;
  int count;
  std::vector<std::string> cells;
  std::vector<int> ends;
  std::vector<int> inner;
};
// Has to share the namespace of RowCase for GoogleTest to find it; failures then show the case
// name.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class CreatOneTerrainRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(CreatOneTerrainRow, CentresTheCellsAndSortsEndsFromInnerCells) {
  const RowCase& c = GetParam();
  MapReadQuickly tool;
  std::vector<int> ends{1};  // lists are appended to
  std::vector<int> inner{2};
  const ConfIsLandTerrain row = tool.CreatOneTerrain(c.row, c.maxCol, c.count, ends, inner);
  EXPECT_EQ(row.ID, c.row);
  EXPECT_EQ(Cells(row), c.cells);
  // Drops the seeded first entry of each list, which leaves just what the call appended.
  ends.erase(ends.begin());
  inner.erase(inner.begin());
  EXPECT_EQ(ends, c.ends);
  EXPECT_EQ(inner, c.inner);
}

// The columns left over are shared between both sides, with an odd one going to the left: 11
// columns and 4 cells leave 7, so 4 stay free before column 5 and 3 after column 8. The case names
// become part of the test names and must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, CreatOneTerrainRow,
    ::testing::Values(
        RowCase{"ElevenColumnsFive", 1, 11, 5, Taken({4, 5, 6, 7, 8}), {104, 108}, {105, 106, 107}},
        RowCase{"ElevenColumnsFourLeansRight", 1, 11, 4, Taken({5, 6, 7, 8}), {105, 108}, {106, 107}},
        RowCase{"ElevenColumnsOneIsTheMiddleEnd", 2, 11, 1, Taken({6}), {206}, {}},
        RowCase{"ElevenColumnsNoneStillTakesTheMiddle", 3, 11, 0, Taken({6}), {306}, {}},
        RowCase{"SixColumnsThree", 4, 6, 3, Taken({3, 4, 5}), {403, 405}, {404}},
        RowCase{"MoreCellsThanColumnsFillsTheRow", 5, 5, 9, Taken({1, 2, 3, 4, 5}), {501, 505}, {502, 503, 504}},
        RowCase{"ColumnsBeyondElevenAreNotThere", 6, 15, 20, Taken({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {601, 611},
                {602, 603, 604, 605, 606, 607, 608, 609, 610}}),
    [](const auto& p) { return p.param.name; });

TEST_F(MapReadQuicklyTest, MinimumRowSizeFollowsTheColumnCount) {
  // The minimum is half the columns, rounded down, plus one, so 11 columns give 6; three columns
  // give 3 rather than 2.
  const std::pair<int, int> expected[] = {{3, 3}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 5}, {9, 5}, {10, 6}, {11, 6}};
  for (const auto& [columns, minimum] : expected) {
    // With no cells the split is empty, yet minPrivate is still set from the column count.
    EXPECT_EQ(tool.SplitGridNum(0, 4, columns), "");
    EXPECT_EQ(tool.minPrivate, minimum) << columns << " columns";
  }
}

// The last entry of sizes is the slot meant for the remainder. It disappears when the remainder is
// spread over earlier rows, and holds the lifted row otherwise.
struct CheckEmptyCase {
  std::string name;
  int maxCol;
  std::vector<int> sizes;
  int remainder;
  bool placed;
  std::vector<int> after;
};
void PrintTo(const CheckEmptyCase& c, std::ostream* os) { *os << c.name; }

class CheckEmptyBranches : public ::testing::TestWithParam<CheckEmptyCase> {};

TEST_P(CheckEmptyBranches, PlacesOrRefusesTheRemainder) {
  const CheckEmptyCase& c = GetParam();
  MapReadQuickly tool;
  tool.SplitGridNum(0, 1, c.maxCol);  // sets the minimum
  std::vector<int> sizes = c.sizes;
  EXPECT_EQ(tool.CheckEmpty(sizes, c.remainder, c.maxCol), c.placed);
  // A refusal has to leave the sizes untouched, because the caller then still decides where the
  // remainder goes.
  EXPECT_EQ(sizes, c.after);
}

// In the first case 7 grows to 8 and 9, then the first of the two nines becomes 10. In the second
// the last row needs 3 cells more than its 1: the first 6 gives one, then the second, then the
// first again, which leaves 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Branches, CheckEmptyBranches,
    ::testing::Values(
        // room 6 >= 3: the smallest earlier row grows each time, the first of equals first.
        CheckEmptyCase{"SpreadOverEarlierRows", 11, {9, 7, 0}, 3, true, {10, 9}},
        // no room; spare 4 >= 4 - 1: the fullest rows give cells until the last row has 4.
        CheckEmptyCase{"LiftLastRowToMinimum", 6, {6, 6, 0}, 1, true, {4, 5, 4}},
        // no room; spare 2 < 4 - 1.
        CheckEmptyCase{"RefusedWithoutRoomOrSpare", 6, {6, 0}, 1, false, {6, 0}},
        CheckEmptyCase{"RefusedWithoutEarlierRows", 11, {0}, 2, false, {0}},
        CheckEmptyCase{"RefusedWithoutRows", 11, {}, 2, false, {}}),
    [](const auto& p) { return p.param.name; });

struct SplitCase {
  std::string name;
  int cells;
  int maxRow;
  int maxCol;
  std::vector<int> draws;
  std::string expected;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitGridNumScripted : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitGridNumScripted, SplitsTheCellsOverRows) {
  const SplitCase& c = GetParam();
  ScriptedDraw draw(c.draws);
  MapReadQuickly tool;
  tool.draw = draw.Draw();
  EXPECT_EQ(tool.SplitGridNum(c.cells, c.maxRow, c.maxCol), c.expected);
  // A draw left in the script would mean the split stopped earlier than the case expects.
  EXPECT_TRUE(draw.Exhausted());
  // The upper bound of a draw is exclusive, hence maxCol + 1 for a row that may fill every column.
  for (const auto& [min, max] : draw.Calls()) {
    EXPECT_EQ(min, tool.minPrivate);
    EXPECT_EQ(max, c.maxCol + 1);
  }
}

// A draw larger than the cells left ends the drawing and makes those cells the remainder. For 20
// cells on 11 columns, 9 and 7 leave 4 and the draw of 8 is too big; 4 is below the minimum of 6,
// so it is spread and gives 10 and 10.
INSTANTIATE_TEST_SUITE_P(
    Splits, SplitGridNumScripted,
    ::testing::Values(SplitCase{"RowsFilledExactly", 12, 4, 5, {3, 5, 4}, "3;5;4"},
                      SplitCase{"RemainderAtLeastMinimumIsItsOwnRow", 10, 3, 6, {6, 5}, "6;4"},
                      SplitCase{"SmallRemainderSpreadOverEarlierRows", 20, 4, 11, {9, 7, 8}, "10;10"},
                      SplitCase{"SmallRemainderLiftedToMinimum", 13, 3, 6, {6, 6, 5}, "4;5;4"},
                      SplitCase{"SmallRemainderKeptBelowMinimum", 7, 2, 6, {6, 4}, "6;1"},
                      // More cells than the rows hold: the second pass overwrites the first rows.
                      SplitCase{"SecondPassLosesCells", 20, 2, 6, {6, 6, 6, 6}, "4;4"}),
    [](const auto& p) { return p.param.name; });

TEST_F(MapReadQuicklyTest, SeededSplitsKeepEveryCellInAtMostTheRows) {
  for (int seed = 1; seed <= 200; ++seed) {
    // Seeding before each split makes a failing seed repeatable.
    engine::Random::InitState(seed);
    const std::vector<int> sizes = Sizes(tool.SplitGridNum(20, 4, 11));
    ASSERT_LE(sizes.size(), 4u) << "seed " << seed;
    // No cell can be lost with these numbers: rows have at least 6 cells, so after three of them
    // at most 2 of the 20 are left for the fourth.
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), 20) << "seed " << seed;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_LE(sizes[i], 11) << "seed " << seed;
      // The last row is exempt from the minimum, since a remainder that cannot be placed keeps its
      // size.
      if (i + 1 < sizes.size()) {
        EXPECT_GE(sizes[i], 6) << "seed " << seed;
      }
    }
  }
}

TEST_F(MapReadQuicklyTest, AddForestMarksACellOnce) {
  ConfIsLandTerrain row;
  row.SetColInfo(2, "1;0");
  tool.AddForest(row, 2);
  tool.AddForest(row, 2);
  tool.AddForest(row, 3);  // no text: no cell
  EXPECT_EQ(row.GetColInfo(2), "1;0;Forest_ice");
  EXPECT_EQ(row.GetColInfo(3), "");
}

TEST_F(MapReadQuicklyTest, DecorationsPickRowEndsOrInnerCellsByTheDraw) {
  // The cell count is 0 because island already holds the split that CreatOneLevelTerrain reads.
  auto rule = Rule(8, 2, 11, 0, 3);
  rule->island = "5;1";
  // 10 < 70: a row end, entry 1 of [104, 108, 206]; 95: an inner cell, entry 0 of [105, 106, 107];
  // 99: the inner list again, entry 1 of [106, 107].
  ScriptedDraw draw({10, 1, 95, 0, 99, 1});
  tool.draw = draw.Draw();
  const auto rows = tool.CreatOneLevelTerrain(*rule);
  ASSERT_EQ(rows.size(), 2u);
  // The three picks are 108, 105 and 107 in that order. A picked entry leaves its list, which is
  // why the second inner draw chooses from two.
  EXPECT_EQ(Cells(rows[0]), (std::vector<std::string>{"999", "999", "999", "1;0", "1;0;Forest_ice", "1;0",
                                                      "1;0;Forest_ice", "1;0;Forest_ice", "999", "999", "999"}));
  EXPECT_EQ(Cells(rows[1]), Taken({6}));
  EXPECT_TRUE(draw.Exhausted());
  // Each decoration takes two draws, one of 0 to 99 for the list and one for the index, bounded by
  // the size of the list.
  EXPECT_EQ(draw.Calls()[0], std::make_pair(0, 100));
  EXPECT_EQ(draw.Calls()[1], std::make_pair(0, 3));
}

TEST_F(MapReadQuicklyTest, AnEmptyPickedListFallsBackToTheOther) {
  auto rule = Rule(9, 1, 11, 1, 1);
  rule->island = "1";
  ScriptedDraw draw({80, 0});  // the inner list is empty: the row end is taken
  tool.draw = draw.Draw();
  EXPECT_EQ(tool.CreatOneLevelTerrain(*rule)[0].GetColInfo(6), "1;0;Forest_ice");
}

TEST_F(MapReadQuicklyTest, MoreDecorationsThanCellsMakeEveryCellAForest) {
  // Asks for far more decorations than the 9 cells can take, so placing must stop once both lists
  // are empty. The result does not depend on the draws, and none are scripted.
  auto rule = Rule(3, 3, 7, 0, 500);
  rule->island = "3;5;x";  // a piece that is no number gives a row of one (middle) cell
  const auto rows = tool.CreatOneLevelTerrain(*rule);
  ASSERT_EQ(rows.size(), 3u);
  int forests = 0;
  for (const auto& row : rows)
    for (const auto& cell : Cells(row)) {
      EXPECT_TRUE(cell == "999" || cell == "1;0;Forest_ice") << cell;
      forests += cell != "999";
    }
  EXPECT_EQ(forests, 3 + 5 + 1);
}

TEST_F(MapReadQuicklyTest, CreatTerrainWritesEachUsableRuleAndSkipsBadOnes) {
  const std::vector<std::shared_ptr<ConfBatchTerrainRule>> rules{
      Rule(1, 3, 5, 9, 1), Rule(2, 0, 5, 4, 0), Rule(3, 2, 2, 4, 0), Rule(4, 2, 12, 4, 0), Rule(5, 0, 7, 0, 0)};
  ScriptedDraw draw({3, 3, 3, 50, 0});  // rule 1: three rows of 3, one forest on a row end
  tool.draw = draw.Draw();
  // The returned ids are those of the skipped rules. Rule 5 also has Row 0 but passes because it
  // has no cells to place; it uses no draws.
  EXPECT_EQ(tool.CreatTerrain(rules), (std::vector<int>{2, 3, 4}));

  EXPECT_EQ(rules[0]->island, "3;3;3");
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "第1关，3;3;3"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "第5关，"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                              "ConfBatchTerrainRule row 2: Row 0 is below 1 with CellCount 4; rule skipped"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                              "ConfBatchTerrainRule row 3: Column 2 is outside 3..11; rule skipped"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                              "ConfBatchTerrainRule row 4: Column 12 is outside 3..11; rule skipped"));
  // A skipped rule keeps an empty island and gets no file; ids start at 1, hence the index id - 1.
  for (int id : {2, 3, 4}) {
    EXPECT_EQ(rules[static_cast<std::size_t>(id - 1)]->island, "");
    EXPECT_FALSE(fs::exists(Resources() / "AutoGenTerrains" / ("ConfIsLandTerrain" + std::to_string(id) + ".csv")));
  }

  const std::string header = "ID,Col1,Col2,Col3,Col4,Col5,Col6,Col7,Col8,Col9,Col10,Col11\n";
  // The ID column is the row number within the level, not the rule's id. Draw 50 picks the row
  // ends and index 0 picks 102, so the forest stands in column 2 of row 1.
  EXPECT_EQ(ReadFile(Resources() / "AutoGenTerrains" / "ConfIsLandTerrain1.csv"),
            header + "1,999,1;0;Forest_ice,1;0,1;0,999,999,999,999,999,999,999\n" +
                "2,999,1;0,1;0,1;0,999,999,999,999,999,999,999\n" + "3,999,1;0,1;0,1;0,999,999,999,999,999,999,999\n");
  EXPECT_TRUE(draw.Exhausted());
  // An empty split still gives one row with its middle cell, column 4 of 7.
  EXPECT_EQ(ReadFile(Resources() / "AutoGenTerrains" / "ConfIsLandTerrain5.csv"),
            header + "1,999,999,999,1;0,999,999,999,999,999,999,999\n");
}

TEST_F(MapReadQuicklyTest, SaveWritesCellsAsTheyAre) {
  // Cells are joined by commas without quoting, so "a,b" reads back as two fields. Rows may differ
  // in length, and an empty row writes no line.
  MapReadQuickly::Save(scratch.Path().string(), "plain", "ID,Col1", {{"1", "a,b"}, {"2"}, {}});
  EXPECT_EQ(ReadFile(scratch.Path() / "plain.csv"), "ID,Col1\n1,a,b\n2\n");
  // The target directory must exist already; Save throws instead of creating it.
  EXPECT_THROW(MapReadQuickly::Save((scratch.Path() / "absent").string(), "x", "h", {}), fs::filesystem_error);
  EXPECT_EQ(tool.SplitGridNumCircle(10, 3, 5), "");
}

}  // namespace
}  // namespace authoring_test
