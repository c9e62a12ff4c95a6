/*
 * Checks the weighted search at three levels: the static open-set heap, the single steps that
 * update a node or choose a fallback, and whole searches. Nodes are ordered by f = g + 2 *
 * distance, and costs, parents and stamps are written into the nodes themselves, so exact paths
 * depend on how ties are broken and on old stamps going stale between searches. Fixed tables give
 * literal paths, and the random test at the end holds the manager's answers against a PathFinder
 * used directly. Heap tests own their nodes; the others take them from the grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/hex/HexExtension.h"
#include "game/hex/PathFinder.h"
#include "tests/game/hex/HexGridFixture.h"

namespace {

using engine::Vector2Int;
using Cells = std::vector<Vector2Int>;
// Masks act as bit sets in the cases below, where mask 3 enters layer 2 just as mask 2 does. Layer
// 1000 is 512 + 256 + 128 + 64 + 32 + 8 and so shares no bit with masks 1 and 2.
constexpr int Blocked = ConstUtils::HexGrid_UnWalkLayer;

// ---- Open-set heap -------------------------------------------------------------------------

class HexGridHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The heap only ever grows; start these tests from its first size.
    HexGridHeap::Reset();
    // Capacity and the slot array are set together, since the growth test expects items.size() to
    // equal capacity.
    HexGridHeap::capacity = 64;
    HexGridHeap::items.assign(64, nullptr);
  }
  void TearDown() override { HexGridHeap::Reset(); }

  // Each node is allocated on its own, so returned references and the pointers held by the heap
  // stay valid while the vector grows.
  HexPathNode& Node(int fCost) {
    nodes.push_back(std::make_unique<HexPathNode>(nullptr));
    nodes.back()->fCost = fCost;
    nodes.back()->position = {static_cast<int>(nodes.size()) - 1, 0};
    return *nodes.back();
  }
  std::vector<std::unique_ptr<HexPathNode>> nodes;
};

// Trace of the costs 5, 3, 3, 4, 3: b passes a, c equals its parent b and stays, d passes a, and e
// passes d but stops under its equal b, which leaves b e c a d. Removing b puts d on top; e and c
// tie at 3 below it, and the left child e moves up.
TEST_F(HexGridHeapTest, EqualCostsKeepTheirPlaceGoingUpAndTheLeftChildGoingDown) {
  HexGridHeap::FastClear();
  HexPathNode& a = Node(5);
  HexPathNode& b = Node(3);
  HexPathNode& c = Node(3);
  HexPathNode& d = Node(4);
  HexPathNode& e = Node(3);
  for (HexPathNode* n : {&a, &b, &c, &d, &e}) HexGridHeap::Add(*n);
  ASSERT_EQ(HexGridHeap::Count(), 5u);
  const std::vector<HexPathNode*> slots(HexGridHeap::items.begin(), HexGridHeap::items.begin() + 5);
  EXPECT_EQ(slots, (std::vector<HexPathNode*>{&b, &e, &c, &a, &d}));
  for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(HexGridHeap::items[i]->HeapIndex, i);

  std::vector<HexPathNode*> order;
  while (HexGridHeap::Count() > 0) order.push_back(HexGridHeap::RemoveFirst());
  EXPECT_EQ(order, (std::vector<HexPathNode*>{&b, &e, &c, &d, &a}));
  // An empty heap answers with null, which a caller can use as its end mark.
  EXPECT_EQ(HexGridHeap::RemoveFirst(), nullptr);
}

// Contains holds from Add until RemoveFirst hands the node out, Closed from Close onwards. Both
// belong to one version: after FastClear, b, which was still queued, and a, which was closed, read
// as untouched.
TEST_F(HexGridHeapTest, StampsMarkOpenAndClosedNodesOfTheCurrentSearchOnly) {
  HexGridHeap::FastClear();
  HexPathNode& a = Node(1);
  HexPathNode& b = Node(2);
  EXPECT_FALSE(HexGridHeap::Contains(a));
  HexGridHeap::Add(a);
  HexGridHeap::Add(b);
  EXPECT_TRUE(HexGridHeap::Contains(a));
  EXPECT_EQ(HexGridHeap::RemoveFirst(), &a);
  EXPECT_FALSE(HexGridHeap::Contains(a));
  EXPECT_TRUE(HexGridHeap::Contains(b));
  HexGridHeap::Close(a);
  EXPECT_TRUE(HexGridHeap::Closed(a));
  EXPECT_FALSE(HexGridHeap::Closed(b));

  HexGridHeap::FastClear();
  EXPECT_EQ(HexGridHeap::Count(), 0u);
  EXPECT_FALSE(HexGridHeap::Contains(b));
  EXPECT_FALSE(HexGridHeap::Closed(a));
}

TEST_F(HexGridHeapTest, WrappedVersionNeverMatchesFreshNodes) {
  // One step past 0xFFFFFFFF a 32-bit counter wraps to 0. The version has to move on from 0, and a
  // node that no search has touched must read as neither open nor closed.
  HexGridHeap::_Version = 0xFFFFFFFFu;
  HexGridHeap::FastClear();
  HexPathNode& fresh = Node(1);
  EXPECT_NE(HexGridHeap::_Version, 0u);
  EXPECT_FALSE(HexGridHeap::Contains(fresh));
  EXPECT_FALSE(HexGridHeap::Closed(fresh));
}

TEST_F(HexGridHeapTest, GrowsPastSixtyFourAndKeepsItsOrder) {
  HexGridHeap::FastClear();
  // f falls from 1000 to 307, so each new node is cheaper than those before it and climbs to the
  // root, before and after the growth from 64 to 128.
  for (int i = 0; i < 100; ++i) HexGridHeap::Add(Node(1000 - 7 * i));
  EXPECT_EQ(HexGridHeap::capacity, 128u);
  EXPECT_EQ(HexGridHeap::items.size(), 128u);
  int last = -1;
  while (HexGridHeap::Count() > 0) {
    const int f = HexGridHeap::RemoveFirst()->fCost;
    EXPECT_GE(f, last);
    last = f;
  }
  // Twice 128 is only 256, so the request for 300 is met exactly; the smaller request after it
  // does not shrink the heap.
  HexGridHeap::EnsureCapacity(300);
  EXPECT_EQ(HexGridHeap::capacity, 300u);
  HexGridHeap::EnsureCapacity(10);
  EXPECT_EQ(HexGridHeap::capacity, 300u);
}

// ---- Search steps --------------------------------------------------------------------------

using PathFinderTest = HexGridFixture;

// ProcessNode takes the parent, the node, the goal and the new g. Offering the same g of 5 through
// raw2 changes nothing, so the earlier route wins a tie. A g of 1 replaces the parent and gives f
// = 1 + 2 * 2 = 5, below the 6 of the other node, and n moves to the root in place: the count
// stays 2, with no second entry.
TEST_F(PathFinderTest, ReachedAgainKeepsTheFirstParentUnlessStrictlyCheaper) {
  HexPathNode& raw1 = Cell(0, 0);
  HexPathNode& raw2 = Cell(1, 0);
  HexPathNode& n = Cell(2, 0);
  HexPathNode& other = Cell(3, 0);
  HexPathNode& to = Cell(4, 0);
  PathFinder finder;
  // ProcessNode is called outside a search here, so the test starts a fresh heap version itself.
  HexGridHeap::FastClear();
  finder.ProcessNode(raw1, other, to, 4);  // f = 4 + 2
  finder.ProcessNode(raw1, n, to, 5);      // f = 5 + 4
  EXPECT_EQ(n.parent, &raw1);
  EXPECT_EQ(n.fCost, 9);
  EXPECT_EQ(HexGridHeap::items[0], &other);

  finder.ProcessNode(raw2, n, to, 5);
  EXPECT_EQ(n.parent, &raw1);
  EXPECT_EQ(n.gCost, 5);

  finder.ProcessNode(raw2, n, to, 1);  // f = 1 + 4 rises above `other`
  EXPECT_EQ(n.parent, &raw2);
  EXPECT_EQ(n.gCost, 1);
  EXPECT_EQ(n.fCost, 5);
  EXPECT_EQ(HexGridHeap::items[0], &n);
  EXPECT_EQ(HexGridHeap::Count(), 2u);
}

// The third argument is the best node so far, null at the start. A candidate replaces it only when
// strictly closer to the goal, so (2, 1) holds its place against (2, 0), also two cells away, and
// gives way to (3, 1) at distance 1.
TEST_F(PathFinderTest, NearNodeIsTheEarliestOfTheNearest) {
  HexPathNode& goal = Cell(4, 0);
  HexPathNode& far = Cell(0, 0);
  HexPathNode& nearA = Cell(2, 1);
  HexPathNode& nearB = Cell(3, 1);  // one cell from the goal
  PathFinder finder;
  EXPECT_EQ(finder.GetNearNode(&far, goal, nullptr), &far);
  EXPECT_EQ(finder.GetNearNode(&nearA, goal, &far), &nearA);
  EXPECT_EQ(finder.GetNearNode(&far, goal, &nearA), &nearA);
  HexPathNode& tie = Cell(2, 0);  // distance 2, like (2, 1)
  ASSERT_EQ(tie.Distance(goal), nearA.Distance(goal));
  EXPECT_EQ(finder.GetNearNode(&tie, goal, &nearA), &nearA);
  EXPECT_EQ(finder.GetNearNode(&nearB, goal, &nearA), &nearB);
}

// ---- Searches on small fixed grids -----------------------------------------------------------

struct CellOverride {
  int x, y, floor;
  std::vector<int> entrances;
  int layer;
};

// Exact runs FindCloseTarget, which gives a path to the goal or nothing. WithFallback runs
// FindClosetPath, which can end at the nearest cell reached when the goal cannot be.
enum class Search { Exact, WithFallback };

struct SearchCase {
  std::string name;
  int width, firstRow, lastRow;
  std::vector<CellOverride> overrides;
  Vector2Int start, goal;
  int mask;
  Search search;
  std::optional<Cells> path;  // what the grid manager returns
};
// GoogleTest picks this overload up by argument-dependent lookup and prints the case name instead
// of the object's bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

std::vector<CellOverride> BlockedCells(const Cells& cells) {
  std::vector<CellOverride> out;
  for (const Vector2Int c : cells) out.push_back({c.x, c.y, 1, {}, Blocked});
  return out;
}

// The goal (2, 2) and its six neighbours blocked in a 5 x 5 block.
const Cells kRing = {{2, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}};
// Every neighbour of (1, 1) blocked.
const Cells kCage = {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 1}, {1, 2}};
// A two-cell stretch of row 0 at layer L in a 4 x 2 block.
std::vector<CellOverride> Corridor(int layer) {
  // Row 0 is the 3-step route and row 1 the 4-step detour, so the returned path tells whether the
  // mask let the search into the stretch.
  return {{1, 0, 1, {}, layer}, {2, 0, 1, {}, layer}};
}
std::vector<CellOverride> StairRow(std::vector<int> entrances) {
  // The last two cells are on floor 2, so the stair at (1, 0) is the only way up and must be left
  // in direction 1. Entrances {1} open the climb; {0} points off the row.
  return {{1, 0, 1, std::move(entrances), 1}, {2, 0, 2, {}, 1}, {3, 0, 2, {}, 1}};
}

const Cells kViaRowOne = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 0}};
const Cells kViaRowZero = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

class PathSearchTest : public HexGridFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PathSearchTest, GivesThePathOfTheWeightedSearch) {
  const SearchCase& c = GetParam();
  Block(c.width, c.firstRow, c.lastRow);
  // Floors and entrances have to change before the search runs, because the search makes nodes
  // build neighbour lists that they then keep.
  for (const CellOverride& o : c.overrides) {
    HexPathNode* n = HexGridManager::GetHexNode({o.x, o.y});
    ASSERT_NE(n, nullptr);
    n->floorHeight = o.floor;
    n->entrances = o.entrances;
    n->walkLayer = o.layer;
  }
  const auto found = c.search == Search::Exact ? HexGridManager::FindCloseTarget(c.start, c.goal, c.mask)
                                               : HexGridManager::FindClosetPath(c.start, c.goal, c.mask);
  if (!c.path) {
    // The streamed message is evaluated only when the check fails, so the optional is dereferenced
    // only when it holds a path.
    EXPECT_FALSE(found.has_value()) << CellsText(CellsOf(*found));
    return;
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(CellsOf(*found), *c.path) << CellsText(CellsOf(*found));
  // The returned nodes are the grid's own nodes.
  for (const HexPathNode* n : *found) EXPECT_EQ(HexGridManager::GetHexNode(n->position), n);
}

// In the weighted case (0, 1) and (1, 0) both start at f = 1 + 2 * 4 = 9. Row 1 then drops to f =
// 3 + 2 * 2 = 7 at (2, 1) and goes on to (3, 0) at g 4, although row 0 gets there in 3 steps. In
// the mask 2 cases start and goal lie on layer 1 and are accepted all the same, while row 1, also
// layer 1, is refused: the mask judges the cells in between.
const SearchCase kSearchCases[] = {
    // Two equal routes: the node added first stays on top of the heap and is expanded first.
    {.name = "TieKeepsTheFirstAddedRoute",
     .width = 3,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = {},
     .start = {1, 0},
     .goal = {1, 2},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{1, 0}, {1, 1}, {1, 2}}},
    {.name = "BlockedMiddleGoesRound",
     .width = 3,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = BlockedCells({{1, 1}}),
     .start = {1, 0},
     .goal = {1, 2},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{1, 0}, {0, 1}, {1, 2}}},
    // Weight 2 on the heuristic: 7 steps where 6 would do.
    {.name = "WeightedHeuristicIsNotShortest",
     .width = 5,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = BlockedCells({{3, 1}, {3, 2}}),
     .start = {0, 0},
     .goal = {4, 2},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {4, 1}, {4, 2}}},
    {.name = "BlockedGoalNextToStartIsAccepted",
     .width = 3,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = BlockedCells({{2, 0}}),
     .start = {1, 0},
     .goal = {2, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{1, 0}, {2, 0}}},
    {.name = "BlockedGoalNextToStartWithFallback",
     .width = 3,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = BlockedCells({{2, 0}}),
     .start = {1, 0},
     .goal = {2, 0},
     .mask = 1,
     .search = Search::WithFallback,
     .path = Cells{{1, 0}, {2, 0}}},
    {.name = "EnclosedGoalExactFails",
     .width = 5,
     .firstRow = 0,
     .lastRow = 4,
     .overrides = BlockedCells(kRing),
     .start = {0, 0},
     .goal = {2, 2},
     .mask = 1,
     .search = Search::Exact,
     .path = std::nullopt},
    // (0, 1) and (1, 0) are both two cells from the goal; (0, 1) is expanded first.
    {.name = "EnclosedGoalFallsBackToEarliestNearest",
     .width = 5,
     .firstRow = 0,
     .lastRow = 4,
     .overrides = BlockedCells(kRing),
     .start = {0, 0},
     .goal = {2, 2},
     .mask = 1,
     .search = Search::WithFallback,
     .path = Cells{{0, 0}, {0, 1}}},
    {.name = "EnclosedGoalFallbackFromTheOtherSide",
     .width = 5,
     .firstRow = 0,
     .lastRow = 4,
     .overrides = BlockedCells(kRing),
     .start = {4, 4},
     .goal = {2, 2},
     .mask = 1,
     .search = Search::WithFallback,
     .path = Cells{{4, 4}, {3, 3}}},
    {.name = "CagedStartHasNoStep",
     .width = 3,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = BlockedCells(kCage),
     .start = {1, 1},
     .goal = {0, 0},
     .mask = 1,
     .search = Search::WithFallback,
     .path = std::nullopt},
    {.name = "CagedStartExact",
     .width = 3,
     .firstRow = 0,
     .lastRow = 2,
     .overrides = BlockedCells(kCage),
     .start = {1, 1},
     .goal = {0, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = std::nullopt},
    {.name = "StartIsGoal",
     .width = 3,
     .firstRow = 0,
     .lastRow = 0,
     .overrides = {},
     .start = {1, 0},
     .goal = {1, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{1, 0}}},
    {.name = "StairsLeadUpThroughTheirEntrance",
     .width = 4,
     .firstRow = 0,
     .lastRow = 0,
     .overrides = StairRow({1}),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {.name = "StairsWithoutEntranceTowardsTheFloor",
     .width = 4,
     .firstRow = 0,
     .lastRow = 0,
     .overrides = StairRow({0}),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = std::nullopt},
    {.name = "DownOntoTheStairsWhateverItsEntrances",
     .width = 4,
     .firstRow = 0,
     .lastRow = 0,
     .overrides = StairRow({0}),
     .start = {3, 0},
     .goal = {0, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
    {.name = "AcrossTheSeamOfBothIslands",
     .width = 4,
     .firstRow = -2,
     .lastRow = 1,
     .overrides = {},
     .start = {0, -2},
     .goal = {3, 1},
     .mask = 1,
     .search = Search::Exact,
     .path = Cells{{0, -2}, {0, -1}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}},
    {.name = "AcrossTheSeamRoundOccupiedCells",
     .width = 4,
     .firstRow = -2,
     .lastRow = 1,
     .overrides = BlockedCells({{1, -1}, {2, 0}}),
     .start = {3, 1},
     .goal = {0, -2},
     .mask = 1,
     .search = Search::WithFallback,
     .path = Cells{{3, 1}, {3, 0}, {2, -1}, {2, -2}, {1, -2}, {0, -2}}},
    // Walk masks: layer 2 only for mask 2, layer 1000 for neither.
    {.name = "Mask1RefusesLayer2",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(2),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = kViaRowOne},
    {.name = "Mask1RefusesLayer2WithFallback",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(2),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 1,
     .search = Search::WithFallback,
     .path = kViaRowOne},
    {.name = "Mask2EntersLayer2Only",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(2),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 2,
     .search = Search::Exact,
     .path = kViaRowZero},
    {.name = "Mask2EntersLayer2OnlyWithFallback",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(2),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 2,
     .search = Search::WithFallback,
     .path = kViaRowZero},
    {.name = "Mask1RefusesLayer1000",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(Blocked),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 1,
     .search = Search::Exact,
     .path = kViaRowOne},
    {.name = "Mask2RefusesLayer1000",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(Blocked),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 2,
     .search = Search::Exact,
     .path = std::nullopt},
    {.name = "Mask2RefusesLayer1000WithFallback",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(Blocked),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 2,
     .search = Search::WithFallback,
     .path = std::nullopt},
    {.name = "Mask3EntersBoth",
     .width = 4,
     .firstRow = 0,
     .lastRow = 1,
     .overrides = Corridor(2),
     .start = {0, 0},
     .goal = {3, 0},
     .mask = 3,
     .search = Search::Exact,
     .path = kViaRowZero},
};

// The name becomes part of the test name, so a new case needs a unique one made of letters, digits
// and underscores. The outer param is GoogleTest's info object, the inner one the SearchCase.
INSTANTIATE_TEST_SUITE_P(Grids, PathSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& param) { return param.param.name; });

// With no step possible the two searches fail differently: FindPath returns false yet leaves the
// start in output, while Find returns false and empties it. A direct caller of FindPath must go by
// the returned flag, not by has_value().
TEST_F(PathFinderTest, CagedStartReportsTheStartAlone) {
  Block(3, 0, 2);
  for (const Vector2Int c : kCage) SetLayer(c.x, c.y, Blocked);
  PathFinder finder;
  std::optional<HexPath> output;
  HexPathNode& start = *HexGridManager::GetHexNode({1, 1});
  EXPECT_FALSE(finder.FindPath(start, *HexGridManager::GetHexNode({0, 0}), 1, output));
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(CellsOf(*output), (Cells{{1, 1}}));
  // Filled beforehand, so the check below shows Find clearing it.
  output = HexPath{};
  EXPECT_FALSE(finder.Find(start, *HexGridManager::GetHexNode({0, 0}), 1, output));
  EXPECT_FALSE(output.has_value());
}

TEST_F(PathFinderTest, RepeatedSearchesGiveTheSameResultsWhateverCameBefore) {
  Block(6, -3, 2);
  SetLayer(2, 0, Blocked);
  SetLayer(3, -1, Blocked);
  const auto first = HexGridManager::FindClosetPath({0, -3}, {5, 2}, 1);
  ASSERT_TRUE(first.has_value());
  const Cells expected = CellsOf(*first);
  for (int i = 0; i < 50; ++i) {
    // Searches from cells the previous ones left with costs, parents and stamps.
    const Vector2Int from{i % 6, -3 + i % 6};
    (void)HexGridManager::FindClosetPath(from, {(i * 5) % 6, 2 - i % 4}, 1 + (i & 1));
    (void)HexGridManager::FindCloseTarget({5, 2}, from, 1);
  }
  const auto again = HexGridManager::FindClosetPath({0, -3}, {5, 2}, 1);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(CellsOf(*again), expected);
  // Searches in the loop reached (0, -3) as their goal with a positive cost, so the 0 shows that a
  // search resets the cost of its start.
  EXPECT_EQ(HexGridManager::GetHexNode({0, -3})->gCost, 0);
}

// Open set above 64 nodes: a 30 x 30 field whose far corner is walled off.
TEST_F(PathFinderTest, LargeOpenSetGrowsTheHeapAndTheSearchGoesOn) {
  // (29, 29) is the last cell of an odd row, so (29, 28) and (28, 29) are its only neighbours, and
  // blocking them encloses it.
  Block(30, 0, 29);
  for (const Vector2Int c : Cells{{29, 28}, {28, 29}, {28, 28}}) SetLayer(c.x, c.y, Blocked);
  const auto path = HexGridManager::FindClosetPath({0, 0}, {29, 29}, 1);
  EXPECT_GE(HexGridHeap::capacity, 128u);
  ASSERT_TRUE(path.has_value());
  // (0, 0) and (27, 29) are 42 steps apart, so 43 nodes is the shortest path possible. It ends two
  // cells from the goal.
  ASSERT_EQ(path->size(), 43u);
  EXPECT_EQ(path->front()->position, Vector2Int(0, 0));
  EXPECT_EQ(path->back()->position, Vector2Int(27, 29));
  for (std::size_t i = 1; i < path->size(); ++i) {
    EXPECT_EQ((*path)[i - 1]->Distance(*(*path)[i]), 1) << i;
    EXPECT_EQ((*path)[i]->walkLayer, 1) << i;
  }
}

}  // namespace

namespace {

// The grid manager answers a goal that no search can reach without the full search; whatever
// the grid, its answers must be those of the plain searches.
TEST_F(PathFinderTest, ManagerQueriesMatchThePlainSearchesOnRandomGrids) {
  std::mt19937 rng(2024);
  // Drawn evenly, this gives layer 1 to three cells in five and layer 2 and the blocked layer to
  // one in five each.
  const int layers[] = {1, 1, 1, 2, Blocked};
  PathFinder plain;
  int sealedLike = 0;
  for (int grid = 0; grid < 150; ++grid) {
    HexGridManager::CleanCache();
    // Widths run from 3 to 7, first rows from 0 down to -3, and heights from 2 to 6 rows. The cast
    // comes before the minus because rng() is unsigned and its negation would wrap.
    const int width = 3 + static_cast<int>(rng() % 5);
    const int firstRow = -static_cast<int>(rng() % 4);
    const int lastRow = firstRow + 1 + static_cast<int>(rng() % 5);
    for (int y = firstRow; y <= lastRow; ++y) {
      for (int x = 0; x < width; ++x) {
        // About one cell in ten gets no node, one in five becomes a stair with a single entrance,
        // and one in three lies on floor 2.
        if (rng() % 10 == 0) continue;
        std::vector<int> entrances;
        if (rng() % 5 == 0) entrances.push_back(static_cast<int>(rng() % 6));
        Cell(x, y, 1 + static_cast<int>(rng() % 3 == 0), entrances, layers[rng() % 5]);
      }
    }
    const auto& nodes = HexGridManager::HexNodes();
    if (nodes.size() < 2) continue;
    for (int q = 0; q < 10; ++q) {
      HexPathNode& from = *nodes[rng() % nodes.size()];
      HexPathNode& to = *nodes[rng() % nodes.size()];
      const int mask = 1 + static_cast<int>(rng() % 2);
      SCOPED_TRACE(CellsText({from.position, to.position}) + " mask " + std::to_string(mask));
      std::optional<HexPath> expected;
      const bool exactFound = plain.Find(from, to, mask, expected);
      EXPECT_EQ(HexGridManager::FindCloseTarget(from.position, to.position, mask),
                exactFound ? expected : std::nullopt);
      // Reuses expected from the exact search. A failed FindPath can leave the start alone in it,
      // while the manager returns nothing then, so a failure is compared as nullopt.
      const bool fallbackFound = plain.FindPath(from, to, mask, expected);
      // Counts queries whose goal the exact search could not reach, out of at most 150 * 10 =
      // 1500. The final check on it keeps the test from passing on easy goals alone.
      sealedLike += !exactFound;
      EXPECT_EQ(HexGridManager::FindClosetPath(from.position, to.position, mask),
                fallbackFound ? expected : std::nullopt);
    }
  }
  EXPECT_GT(sealedLike, 100);  // the grids do hold many unreachable goals
}

}  // namespace
