/*
 * Pins down how the grid manager links cells, answers lookups and walk-layer queries, and treats
 * cells that have no node. Neighbour lists are compared in order, which runs through directions 0
 * to 5. The stair tests share one set of rules: cells on the same floor link, a step onto a stair
 * cell links from any floor tried here, and a stair reaches a plain cell one floor up only through
 * an entrance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hex/HexGridFixture.h"

namespace {

using engine::Vector2Int;
using Cells = std::vector<Vector2Int>;

using HexGridManagerTest = HexGridFixture;

// Rows above and below are met at x and x - 1 from an even row, at x and x + 1 from an odd one:
// direction 0 leads from (2, 2) to (2, 3) but from (2, 1) to (3, 2). Negative rows matter because
// -1 % 2 is -1 in C++, so a test for y % 2 == 1 would take row -1 for even.
TEST_F(HexGridManagerTest, NeighboursFollowRowParityInDirectionOrder) {
  Block(5, -3, 3);
  struct Case {
    Vector2Int cell;
    Cells neighbours;
  };
  const Case cases[] = {
      {{2, -1}, {{3, 0}, {3, -1}, {3, -2}, {2, -2}, {1, -1}, {2, 0}}},    // odd, negative
      {{2, -2}, {{2, -1}, {3, -2}, {2, -3}, {1, -3}, {1, -2}, {1, -1}}},  // even, negative
      {{2, 2}, {{2, 3}, {3, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}}},         // even
      {{2, 1}, {{3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 1}, {2, 2}}},         // odd
      {{0, -2}, {{0, -1}, {1, -2}, {0, -3}}},                             // edge: missing cells skipped
      {{4, 3}, {{4, 2}, {3, 3}}},                                         // corner, odd row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CellsText({c.cell}));
    EXPECT_EQ(NeighbourCells(c.cell.x, c.cell.y), c.neighbours) << CellsText(NeighbourCells(c.cell.x, c.cell.y));
  }
}

// The step is (0, 0) to (1, 0), direction 1 in an even row. A stair at the start therefore gets
// entrance 1 and a stair at the target entrance 4, each facing the other cell, so the table varies
// only floors and stairs.
TEST_F(HexGridManagerTest, ConnectionAcrossFloorsAndStairs) {
  struct Case {
    const char* name;
    int fromFloor;
    bool fromStairs;
    int toFloor;
    bool toStairs;
    bool connected;
  };
  const Case cases[] = {
      {.name = "same floor, plain",
       .fromFloor = 2,
       .fromStairs = false,
       .toFloor = 2,
       .toStairs = false,
       .connected = true},
      {.name = "same floor, stair to plain",
       .fromFloor = 2,
       .fromStairs = true,
       .toFloor = 2,
       .toStairs = false,
       .connected = true},
      {.name = "plain up onto a stair cell",
       .fromFloor = 1,
       .fromStairs = false,
       .toFloor = 3,
       .toStairs = true,
       .connected = true},
      {.name = "plain down onto a stair cell",
       .fromFloor = 4,
       .fromStairs = false,
       .toFloor = 1,
       .toStairs = true,
       .connected = true},
      {.name = "plain to plain, other floor",
       .fromFloor = 1,
       .fromStairs = false,
       .toFloor = 2,
       .toStairs = false,
       .connected = false},
      {.name = "plain to plain, lower floor",
       .fromFloor = 2,
       .fromStairs = false,
       .toFloor = 1,
       .toStairs = false,
       .connected = false},
      {.name = "stair up one floor",
       .fromFloor = 1,
       .fromStairs = true,
       .toFloor = 2,
       .toStairs = false,
       .connected = true},
      {.name = "stair up two floors",
       .fromFloor = 1,
       .fromStairs = true,
       .toFloor = 3,
       .toStairs = false,
       .connected = false},
      {.name = "stair down onto plain",
       .fromFloor = 2,
       .fromStairs = true,
       .toFloor = 1,
       .toStairs = false,
       .connected = false},
      {.name = "stair to stair, other floor",
       .fromFloor = 1,
       .fromStairs = true,
       .toFloor = 4,
       .toStairs = true,
       .connected = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, Cell would add second nodes for the same positions and lookups would go on
    // finding the first ones.
    HexGridManager::CleanCache();
    Cell(0, 0, c.fromFloor, c.fromStairs ? std::vector<int>{1} : std::vector<int>{});
    HexPathNode& to = Cell(1, 0, c.toFloor, c.toStairs ? std::vector<int>{4} : std::vector<int>{});
    EXPECT_EQ(HexGridManager::NodeIsConnected({0, 0}, {1, 0}), c.connected ? &to : nullptr);
  }
  EXPECT_EQ(HexGridManager::NodeIsConnected({0, 0}, {5, 5}), nullptr);
  EXPECT_EQ(HexGridManager::NodeIsConnected({5, 5}, {0, 0}), nullptr);
}

// Row y = 0 (even): direction 1 is +x, direction 4 is -x; row 1 lies in directions 0 and 5.
TEST_F(HexGridManagerTest, StairCellsClimbOnlyThroughTheirEntrances) {
  Cell(0, 0, 2);       // plain floor 2, west of the stair
  Cell(1, 0, 1, {4});  // stair on floor 1, entrance towards -x only
  Cell(2, 0, 2);       // plain floor 2, east of the stair
  Cell(0, 1, 1);       // plain floor 1 (direction 5 of the stair)
  Cell(1, 1, 4);       // plain floor 4 (direction 0 of the stair)
  // (0, 0) is one floor up in direction 4, the entrance, and (0, 1) shares the stair's floor. (2,
  // 0) is one floor up too, but direction 1 is no entrance.
  EXPECT_EQ(NeighbourCells(1, 0), (Cells{{0, 0}, {0, 1}}));
  // Plain cells on any floor step onto the stair cell: connections are not symmetric.
  EXPECT_EQ(NeighbourCells(0, 0), (Cells{{1, 0}}));
  EXPECT_EQ(NeighbourCells(2, 0), (Cells{{1, 0}}));
  EXPECT_EQ(NeighbourCells(1, 1), (Cells{{1, 0}}));
}

TEST_F(HexGridManagerTest, StairOnFloorTwoListsSameFloorCellsButNeverPlainCellsOfOtherFloors) {
  Cell(2, 2, 2, {0});  // even row; entrance 0 is (2, 3)
  Cell(2, 3, 4);       // direction 0, floor 4: two floors up
  Cell(3, 2, 2);       // direction 1, same floor, not an entrance
  Cell(2, 1, 1);       // direction 2, a floor down
  Cell(1, 1, 2);       // direction 3, same floor
  Cell(1, 2, 3);       // direction 4, one floor up but not an entrance
  EXPECT_EQ(NeighbourCells(2, 2), (Cells{{3, 2}, {1, 1}}));
  // From floor 1, (2, 1) steps up onto the stair but not onto (3, 2) or (1, 1), plain floor 2
  // cells that also touch it.
  EXPECT_EQ(NeighbourCells(2, 1), (Cells{{2, 2}}));
}

TEST_F(HexGridManagerTest, EdgeStairConnectsThroughItsEntranceOnly) {
  // Stair at (0, 1) (odd row) on the island's edge: directions 2 and 3 have no cells.
  Cell(0, 1, 1, {5});
  Cell(0, 2, 2);  // direction 5 of an odd row: (0, 2)
  Cell(1, 2, 2);  // direction 0: a floor up, not an entrance
  Cell(1, 1, 1);  // direction 1: same floor
  EXPECT_EQ(NeighbourCells(0, 1), (Cells{{1, 1}, {0, 2}}));
}

// An empty list is kept like any other: (0, 0) was asked while alone and goes on reporting
// nothing, while (1, 0), first asked when both cells exist, sees its neighbour.
TEST_F(HexGridManagerTest, NeighbourListIsBuiltOnceAndKept) {
  Cell(0, 0);
  EXPECT_TRUE(NeighbourCells(0, 0).empty());
  Cell(1, 0);
  EXPECT_TRUE(NeighbourCells(0, 0).empty());
  EXPECT_EQ(NeighbourCells(1, 0), (Cells{{0, 0}}));
}

// Adding a position twice keeps both nodes, so three calls leave three entries, yet a lookup
// returns the earlier one. The query for (3, 2) shows that the sign of y counts.
TEST_F(HexGridManagerTest, LookupFindsTheFirstNodeOfACell) {
  HexPathNode& first = Cell(3, -2);
  Cell(3, -2, 2);
  Cell(4, -2);
  EXPECT_EQ(HexGridManager::GetHexNode({3, -2}), &first);
  EXPECT_EQ(HexGridManager::GetHexNode({3, 2}), nullptr);
  EXPECT_EQ(HexGridManager::HexNodes().size(), 3u);
}

TEST_F(HexGridManagerTest, WalkLayersAreSetAndReadPerCell) {
  HexPathNode& node = Cell(1, -1);
  EXPECT_TRUE(HexGridManager::GetGridStatus({1, -1}, ConstUtils::HexGrid_WalkLayer));
  HexGridManager::SetGridIsReachable({1, -1}, ConstUtils::HexGrid_UnWalkLayer);
  EXPECT_EQ(node.walkableLayer(), 1000);
  EXPECT_TRUE(HexGridManager::GetGridStatus({1, -1}, 1000));
  EXPECT_FALSE(HexGridManager::GetGridStatus({1, -1}, 1));
  node.SetwalkableLayer(ConstUtils::HexGrid_PlayerEditor);
  EXPECT_EQ(node.walkLayer, 2);
  // Reading the status of a cell without a node gives false and, unlike setting its layer, logs no
  // warning.
  EXPECT_FALSE(HexGridManager::GetGridStatus({7, 7}, 0));
  EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0);
}

TEST_F(HexGridManagerTest, CellWithoutNodeIsLeftAloneWithAWarning) {
  Cell(0, 0);
  HexGridManager::SetGridIsReachable({9, -9}, 1000);
  EXPECT_TRUE(capture->ContainsSubstring(engine::LogLevel::Warning, "(9, -9)"));
  EXPECT_EQ(HexGridManager::GetHexNode({0, 0})->walkLayer, 1);
  EXPECT_EQ(HexGridManager::GetHexNode({9, -9}), nullptr);

  // Drops the setter's warning so that the count below covers the two searches alone, one lacking
  // its goal and one its start.
  capture->Clear();
  EXPECT_EQ(HexGridManager::FindClosetPath({0, 0}, {4, 4}, 1), std::nullopt);
  EXPECT_EQ(HexGridManager::FindCloseTarget({4, 4}, {0, 0}, 1), std::nullopt);
  EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(capture->ContainsSubstring(engine::LogLevel::Warning, "(4, 4)"));
}

// The manager has to work again after UnInit without another Init, which is why the PathFinder
// object must survive, shown by its unchanged address.
TEST_F(HexGridManagerTest, UnInitEmptiesTheGridAndKeepsThePathFinder) {
  Block(3, -1, 1);
  const PathFinder* finder = HexGridManager::pathFinder.get();
  ASSERT_NE(finder, nullptr);
  HexGridManager::UnInit();
  EXPECT_EQ(HexGridManager::GetHexNode({0, 0}), nullptr);
  EXPECT_EQ(HexGridManager::GetHexNode({1, -1}), nullptr);
  EXPECT_EQ(HexGridManager::pathFinder.get(), finder);
  // A new level fills it again.
  Cell(0, 0);
  Cell(1, 0);
  const auto path = HexGridManager::FindClosetPath({0, 0}, {1, 0}, 1);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(CellsOf(*path), (Cells{{0, 0}, {1, 0}}));
}

TEST_F(HexGridManagerTest, DistanceAndHeuristicUseCubeDistanceOfTheCells) {
  HexPathNode& a = Cell(0, -1);
  HexPathNode& b = Cell(3, 2);
  // With q = x - (y - (y & 1)) / 2 and r = y, (0, -1) becomes q 1, r -1 and (3, 2) becomes q 2, r
  // 2. The differences 1, 3 and -4 give a distance of 4.
  EXPECT_EQ(a.Distance(b), 4);
  EXPECT_EQ(b.Distance(a), 4);
  a.gCost = 3;
  a.CalculateHeuristic(b);
  // f = g + 2 * distance = 3 + 2 * 4.
  EXPECT_EQ(a.fCost, 11);
  EXPECT_FALSE(a.isStairs());
  EXPECT_TRUE(Cell(5, 5, 1, {2}).isStairs());
}

}  // namespace
