// The terrain builder on the shipped tile templates: enemy cell texts, the player's cells with
// their edit groups and invisible floor 0, the layout, path nodes in build order, free cells,
// scenery names that are only asset keys, the camp shades, rebuilding only after a level end,
// picks near a tile's edge, and the walk layer shown on a tile.
#include "game/level/GameMapController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/config/ConstUtils.h"
#include "game/config/MissingConfRowError.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/mapgrid/HexGridGroup.h"
#include "game/shell/events/UIEventBattleTotalHpChanged.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

using engine::LogLevel;
using engine::Vector2Int;
using engine::Vector3;
using engine::testutil::Near;

// Reads the cells in the order the grid holds its nodes, so a test that compares this list checks
// the build order as well as the contents.
std::vector<Vector2Int> NodeCells() {
  std::vector<Vector2Int> cells;
  for (const auto& n : HexGridManager::HexNodes()) cells.push_back(n->position);
  return cells;
}

// Gives "none" for a tile without a shared material, so a comparison fails with a readable name
// instead of reading through an empty reference.
std::string MaterialOf(const MapGridView& view) {
  const engine::Ref<engine::Material> m = view.meshRenderer->SharedMaterial();
  return m ? m->Name() : "none";
}

// ---- One enemy cell text at column 4 of row ID 1.

struct CellTextCase {
  std::string name;
  std::string text;
  // The defaults describe a plain cell of one floor without stairs or scenery, so a case states
  // only what its text changes.
  bool built = true;
  int floors = 1;
  // Zero-based, while the text counts stairs from 1: "1,3" gives {0, 2} and "4" gives {3}.
  std::vector<int> entrances = {};
  // In degrees, in the order of the entrances. Entrance e faces 210 + 60 * e, wrapped at 360:
  // entrance 0 gives 210, entrance 2 gives 330, and entrance 3 gives 390, which is 30.
  std::vector<float> stairYaws = {};
  std::string scenery = "";
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages.
// Without it the struct would be dumped as raw bytes.
void PrintTo(const CellTextCase& c, std::ostream* os) {
  *os << c.name;
}

class EnemyCellTextTest : public IslandFixture, public ::testing::WithParamInterface<CellTextCase> {};

// Builds one player cell and one enemy row, then compares what the build leaves behind for the
// cell: path node, tiles in the scene, top tile view, stairs, shake entry and scenery. A text that
// means "no cell" must leave none of the first three, and the test ends there.
TEST_P(EnemyCellTextTest, BuildsTheCellTheTextDescribes) {
  const CellTextCase& c = GetParam();
  // The text is quoted because it can hold commas, as in "2;1,3;Forest_green", and these would
  // otherwise split it into further columns. The other four columns are 999, so the cell under
  // test is the only enemy cell.
  GameMapController& map = Build({PlayerCell(0, -1)}, {"999,999,999,\"" + c.text + "\",999"});
  // Columns count from 1 in the table and from 0 on the grid, so column 4 is x = 3.
  const Vector2Int cell{3, 0};
  const HexPathNode* node = HexGridManager::GetHexNode(cell);
  const std::vector<std::string> enemyTiles = Children(map.hexGridParentTran.Get()->GetTransform());
  if (!c.built) {
    EXPECT_EQ(node, nullptr);
    // The parent of the enemy units hangs under the same root as the tiles, so it is what remains
    // when no tile is built.
    EXPECT_EQ(enemyTiles, std::vector<std::string>{"EnemyUnits"});
    EXPECT_FALSE(map.mapGridViews.Contains(cell));
    return;
  }
  // Must be an assertion that stops the test, since the lines below read through the pointer.
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->floorHeight, c.floors);
  EXPECT_EQ(node->entrances, c.entrances);
  EXPECT_EQ(node->walkLayer, ConstUtils::HexGrid_WalkLayer);
  EXPECT_EQ(static_cast<int>(std::count(enemyTiles.begin(), enemyTiles.end(), "3,0,-3")), c.floors)
      << "one tile per floor, named x,y,-x-y";

  // The view listed for a cell is its highest floor, not the lowest.
  MapGridView& top = View(cell);
  EXPECT_EQ(top.Floor, c.floors);
  EXPECT_EQ(top.CampType, EmCampType::Enemy);
  EXPECT_EQ(top.Scene, c.scenery);
  // Floors are 0.5 apart and the lowest lies at height 0, so the top of two floors is at 0.5 and a
  // single floor at 0.
  EXPECT_FLOAT_EQ(top.GetTransform().Position().y, 0.5f * static_cast<float>(c.floors - 1));
  EXPECT_FALSE(MapGridView::TileCollider(top.GetSceneObject())->Enabled()) << "enemy tiles cannot be picked";
  // Edit groups belong to the player's cells; an enemy tile has none.
  EXPECT_EQ(top.group(), nullptr);

  std::vector<float> yaws;
  for (const auto& stair : map.stairObjs) {
    // Angles read back from a rotation carry small float errors. Rounding them lets the list be
    // compared exactly with whole degrees.
    yaws.push_back(std::round(stair->GetTransform().EulerAngles().y));
    EXPECT_TRUE(Near(stair->GetTransform().Position(), top.GetTransform().Position()));
  }
  EXPECT_EQ(yaws, c.stairYaws);
  // The shake entry of the cell must hold its stairs too, or they would stand still while the
  // floors under them move.
  EXPECT_EQ(map.mapGridForShake.Find(cell)->get()->Stair.size(), c.stairYaws.size());

  const engine::Ref<engine::Transform> anchor = MapGridView::SceneryAnchor(top.GetSceneObject());
  if (c.scenery.empty()) {
    EXPECT_EQ(anchor->ChildCount(), 0);
    EXPECT_FALSE(map.mapScenery().Contains(cell));
  } else {
    ASSERT_EQ(anchor->ChildCount(), 1);
    EXPECT_EQ(anchor->GetChild(0).GetSceneObject().Name(), c.scenery + "(Clone)");
    EXPECT_TRUE(Near(anchor->GetChild(0).LocalPosition(), ConstUtils::SceneryPoint));
    EXPECT_EQ(*map.mapScenery().Find(cell), c.scenery);
  }
  // This also covers the text "2;x,4": the piece that is not a number is dropped without a
  // warning, and the stair after it is still built.
  EXPECT_EQ(Warnings(), 0);
}

// The floor count is taken only from a text with fields: "2;1,3;Forest_green" has two floors, but
// the bare "3" has one, like the empty text. A leading 999 means no cell, whatever fields follow.
// The last argument names each test after its case, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, EnemyCellTextTest,
    ::testing::Values(
        CellTextCase{.name = "TwoFloorsStairsOneAndThreeAndAForest",
                     .text = "2;1,3;Forest_green",
                     .floors = 2,
                     .entrances = {0, 2},
                     .stairYaws = {210, 330},
                     .scenery = "Forest_green"},
        CellTextCase{.name = "NineNineNineIsNoCell", .text = "999", .built = false},
        CellTextCase{.name = "NineNineNineWithFieldsIsNoCell", .text = "999;1;Forest_ice", .built = false},
        CellTextCase{.name = "BareNumberIsOneFloor", .text = "3"},
        CellTextCase{.name = "ZeroStairsIsNone", .text = "1;0"},
        CellTextCase{.name = "EmptyTextIsAPlainCell", .text = ""},
        CellTextCase{
            .name = "UnreadableStairPieceSkipped", .text = "2;x,4", .floors = 2, .entrances = {3}, .stairYaws = {30}}),
    [](const auto& p) { return p.param.name; });

// ---- The player's cells.

class GameMapControllerTest : public IslandFixture {};

// The first cell gets floors 1 and 2 plus the invisible floor 0, the second gets floor 1 plus its
// own floor 0. The checks then follow the edit group of the first cell from its floor 0 up to the
// top tile.
TEST_F(GameMapControllerTest, APlayerCellOfTwoFloorsHasThreeTilesAndAnEditGroup) {
  GameMapController& map = Build({PlayerCell(0, -1, 2), PlayerCell(1, -1)}, {"1;0,999,999,999,999"});
  const std::vector<std::string> tiles = Children(map.playerHexParent->GetTransform());
  // The tiles of a cell share one name, here x = 0, y = -1 and -x-y = 1, so counting the name
  // counts the floors.
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), "0,-1,1"), 2);
  EXPECT_EQ(std::count(tiles.begin(), tiles.end(), "zero"), 2) << "one invisible floor 0 per player cell";
  EXPECT_EQ(tiles.size(), 1u + 3u + 2u) << "the unit parent, three tiles of (0,-1), two of (1,-1)";

  const std::shared_ptr<HexGridGroup> group = *map.mapGridGroups.Find({0, -1});
  ASSERT_TRUE(group);
  EXPECT_EQ(group->effectFloor, 2);
  EXPECT_EQ(group->gridGroup.size(), 3u);
  // The group is keyed by floor number: 0 is the invisible tile, 1 the lowest floor, and
  // effectFloor the top one.
  MapGridView& zero = *group->gridGroup.at(0);
  EXPECT_EQ(zero.GetSceneObject().Name(), "zero");
  EXPECT_EQ(zero.floor(), 0);
  EXPECT_FALSE(zero.GetSceneObject().ActiveSelf()) << "hidden until the editor shows it";
  EXPECT_FALSE(zero.meshRenderer->Enabled());
  // Floor 0 lies at the same place as floor 1, not half a unit below it.
  EXPECT_TRUE(Near(zero.GetTransform().Position(), group->gridGroup.at(1)->GetTransform().Position()));
  EXPECT_EQ(group->gridGroup.at(2).Get(), &View({0, -1}));
  EXPECT_EQ(group->gridGroup.at(1)->floor(), 1);
  // Tile and group refer to each other: the group holds the top tile under key 2, and that tile
  // leads back to the same group.
  EXPECT_EQ(View({0, -1}).group(), group.get());
  EXPECT_FLOAT_EQ(group->gridHeight, 0.5f);
  EXPECT_EQ(map.mapGridForShake.Find({0, -1})->get()->Floor.size(), 2u) << "the shake moves the floors only";
  EXPECT_TRUE(MapGridView::TileCollider(View({0, -1}).GetSceneObject())->Enabled());
  EXPECT_EQ(View({0, -1}).CampType, EmCampType::Friend);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(GameMapControllerTest, TilesStandOnTheLayoutAndThePlayersIslandStandsBack) {
  // The first record after the row sort is in column 0, the last in column 4: five columns.
  GameMapController& map = Build({PlayerCell(0, -1)}, {"1;0,1;0,999,1;0,999", "999,999,999,999,1;0"});
  // The origin is five columns times 0.375 to the negative side, which is -1.875. The step of
  // 0.375 per column is the one GetOffset gives for size 0.5.
  EXPECT_DOUBLE_EQ(map.GetLayout().origin.x, -1.875);
  EXPECT_DOUBLE_EQ(map.GetLayout().origin.y, 0);
  EXPECT_FLOAT_EQ(map.GetLayout().size, 0.5f);
  EXPECT_FLOAT_EQ(map.HexGrid_height, 0.5f);
  // A pointy hexagon of size 0.5 is sqrt(3) * 0.5 wide and 2 * 0.5 long.
  EXPECT_NEAR(map.HexGrid_width(), 0.8660254f, 1e-6);
  EXPECT_FLOAT_EQ(map.HexGrid_length(), 1.0f);

  // (4, 1): q = 4, r = 1 on the pointy layout of size 0.5.
  const Vector3 enemy = View({4, 1}).GetTransform().Position();
  // By numbers: (6.9282 + 0.8660) * 0.5 = 3.8971, and less 1.875 this is about 2.0221. The half
  // width added in the bracket is the shift of an odd row.
  EXPECT_NEAR(enemy.x, -1.875 + (std::sqrt(3.0) * 4 + std::sqrt(3.0) / 2) * 0.5, 1e-5);
  EXPECT_FLOAT_EQ(enemy.y, 0);
  EXPECT_FLOAT_EQ(enemy.z, 0.75f);
  // Both islands share one layout. The plane position of (0, -1) has y = -0.75, and the
  // pushed-back parent turns that into a world z of -3.75.
  const engine::Vector2 plane = HexExtension::HexToPixel(map.GetLayout(), {0, -1});
  const Vector3 player = View({0, -1}).GetTransform().Position();
  EXPECT_FLOAT_EQ(player.x, plane.x);
  EXPECT_FLOAT_EQ(player.z, plane.y - 3) << "split: three units back from the seam";
  EXPECT_FLOAT_EQ(map.playerHexParent->LocalPosition().z, -3);
  // Only the player's root is moved by the split; the enemy's root keeps its place.
  EXPECT_FLOAT_EQ(map.hexGridParentTran->LocalPosition().z, 0);
}

TEST_F(GameMapControllerTest, PathNodesComePlayerRowsFirstInStableRowOrder) {
  // The last argument of Build matches the number of columns in each enemy row, and is left out
  // where the rows have five.
  Build({PlayerCell(0, -1), PlayerCell(1, -2), PlayerCell(2, -1), PlayerCell(0, -2)}, {"1;0,1;0", "1;0,999"}, 2);
  // Row -2 comes before row -1, and within a row the stored order stays: (1, -2) was stored before
  // (0, -2) and so precedes it although its column is higher. A sort that is not stable could swap
  // them. The enemy rows 0 and 1 follow.
  EXPECT_EQ(NodeCells(), (std::vector<Vector2Int>{{1, -2}, {0, -2}, {0, -1}, {2, -1}, {0, 0}, {1, 0}, {0, 1}}));
  // The build records keep the stored order.
  std::vector<Vector2Int> records;
  for (const auto& r : mapMgr->PlayerTerrain) records.push_back(r.HexPos);
  EXPECT_EQ(records, (std::vector<Vector2Int>{{0, -1}, {1, -2}, {2, -1}, {0, -2}}));
}

// Four player cells in a row are ruled out one after the other, each for a different reason, until
// no free cell is left and the search gives null.
TEST_F(GameMapControllerTest, FreeCellsSkipSceneryHiddenAndOccupiedCells) {
  GameMapController& map = Build(
      {PlayerCell(0, -1, 1, {}, std::string("Forest_green")), PlayerCell(1, -1), PlayerCell(2, -1), PlayerCell(3, -1)},
      {"1;0"}, 1);
  // The flag is changed on the record after the build, so the checks must read the records at the
  // time of the call and not a state kept from building.
  map.PlayerTerrain[2].IsVisible = false;  // (2, -1)
  ASSERT_EQ(map.GetFreeGridView(), &View({1, -1}));
  EXPECT_TRUE(map.GridIsEmpty(View({1, -1})));
  EXPECT_FALSE(map.GridIsEmpty(View({0, -1}))) << "scenery";
  EXPECT_FALSE(map.GridIsEmpty(View({2, -1}))) << "hidden";
  EXPECT_FALSE(map.GridIsEmpty(View({0, 0}))) << "not on the player's island";

  // Occupation is read from the walk layer of the path node: marking the node unwalkable is enough
  // to make the cell count as taken.
  HexGridManager::SetGridIsReachable({1, -1}, ConstUtils::HexGrid_UnWalkLayer);  // a unit stands there
  EXPECT_FALSE(map.GridIsEmpty(View({1, -1})));
  ASSERT_EQ(map.GetFreeGridView(), &View({3, -1}));
  HexGridManager::SetGridIsReachable({3, -1}, ConstUtils::HexGrid_UnWalkLayer);
  EXPECT_EQ(map.GetFreeGridView(), nullptr);
}

// ---- Scenery names are asset keys only.

struct SceneryNameCase {
  std::string name;
  std::string scene;
};

void PrintTo(const SceneryNameCase& c, std::ostream* os) {
  *os << c.name;
}

class SceneryNameTest : public IslandFixture, public ::testing::WithParamInterface<SceneryNameCase> {};

// The name is looked up as a key, so a path or file name that ends in a working key must fail just
// like an unknown one. The failure costs only the scenery object; tile, node and the stored name
// remain.
TEST_P(SceneryNameTest, ANameThatIsNotAnAssetIsLoggedAndTheCellIsBuilt) {
  GameMapController& map = Build({PlayerCell(0, -1, 1, {}, GetParam().scene), PlayerCell(1, -1)}, {"1;0"}, 1);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "scenery '" + GetParam().scene + "' is not an asset"));
  EXPECT_EQ(MapGridView::SceneryAnchor(View({0, -1}).GetSceneObject())->ChildCount(), 0);
  ASSERT_NE(HexGridManager::GetHexNode({0, -1}), nullptr) << "the cell stands";
  EXPECT_EQ(View({0, -1}).Scene, GetParam().scene);
  // Whether a cell is free depends on the stored name, not on an object under the anchor, so the
  // cell stays blocked although nothing is shown on it.
  EXPECT_EQ(map.GetFreeGridView(), &View({1, -1})) << "the cell still counts as one with scenery";
}

INSTANTIATE_TEST_SUITE_P(Names, SceneryNameTest,
                         ::testing::Values(SceneryNameCase{"UnknownName", "Palm_tropical"},
                                           SceneryNameCase{"RelativePath", "../level/Forest_green"},
                                           SceneryNameCase{"FilePath", "data/bundles/level/Forest_green.prefab.json"},
                                           SceneryNameCase{"FileName", "Forest_green.prefab.json"}),
                         [](const auto& p) { return p.param.name; });

// ---- Impossible cells.

TEST_F(GameMapControllerTest, CellsWithoutFloorsOrListedTwiceAreLoggedAndLeftOut) {
  // Four kinds of bad input in one build: a floor count of 0, a cell listed twice, 500 floors, and
  // an enemy text whose count cannot be read. The first and last leave no cell, the second listing
  // is dropped, and the tall cell is built with MaxCellFloors floors.
  GameMapController& map =
      Build({PlayerCell(0, -1, 0), PlayerCell(1, -1), PlayerCell(1, -1, 2), PlayerCell(2, -1, 500)}, {"x;0"}, 1);
  EXPECT_EQ(HexGridManager::GetHexNode({0, -1}), nullptr);
  EXPECT_EQ(HexGridManager::GetHexNode({0, 0}), nullptr) << "an unreadable floor count is 0";
  EXPECT_EQ(HexGridManager::GetHexNode({1, -1})->floorHeight, 1) << "the first of two listings is built";
  EXPECT_EQ(HexGridManager::GetHexNode({2, -1})->floorHeight, GameMapController::MaxCellFloors);
  EXPECT_EQ(map.mapGridForShake.Find({2, -1})->get()->Floor.size(), std::size_t{GameMapController::MaxCellFloors});
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "cell (1, -1) is listed twice"));
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "cell (0, -1) has 0 floors"));
  // Cutting a cell down to the limit is logged as an error, while a cell that is left out gets a
  // warning.
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "cell (2, -1) has 500 floors"));
}

TEST_F(GameMapControllerTest, WithoutIslandRootsNothingIsBuilt) {
  EnemyTerrain({"1;0"}, 1);
  PlayerIsland({PlayerCell(0, -1)});
  GameMapController& map = Scene();
  // The terrain data is complete here, so the cleared root is the one thing that keeps LoadData
  // from building.
  map.playerHexParent = {};
  map.LoadData();
  EXPECT_TRUE(map.mapGridViews.empty());
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "the island roots are not set"));
}

// ---- Shades.

TEST_F(GameMapControllerTest, ThreeShadesByColumnAndRowParitySoNoNeighboursMatch) {
  // Three columns show one full cycle of the shades, and two rows for each camp show both
  // parities.
  GameMapController& map = Build({PlayerCell(0, -1), PlayerCell(1, -1), PlayerCell(2, -1), PlayerCell(0, -2),
                                  PlayerCell(1, -2), PlayerCell(2, -2)},
                                 {"1;0,1;0,1;0", "1;0,1;0,1;0"}, 3);
  struct Shade {
    Vector2Int cell;
    const char* material;
  };
  // On even rows the columns run Deep, Normal, plain; on odd rows the same cycle starts one column
  // later. With (x - (y & 1)) modulo 3 as the index, (0, 1) gives -1, which wraps to 2, the plain
  // shade.
  for (const Shade& s :
       {Shade{{0, 0}, "Ice_GrassDeep"}, Shade{{1, 0}, "Ice_GrassNormal"}, Shade{{2, 0}, "Ice_Grass"},
        Shade{{0, 1}, "Ice_Grass"}, Shade{{1, 1}, "Ice_GrassDeep"}, Shade{{2, 1}, "Ice_GrassNormal"},
        Shade{{0, -1}, "Farm_Grass"}, Shade{{1, -1}, "Farm_GrassDeep"}, Shade{{2, -1}, "Farm_GrassNormal"},
        Shade{{0, -2}, "Farm_GrassDeep"}, Shade{{1, -2}, "Farm_GrassNormal"}, Shade{{2, -2}, "Farm_Grass"}}) {
    EXPECT_EQ(MaterialOf(View(s.cell)), s.material) << Text(s.cell);
  }
  for (const auto& [cell, view] : map.mapGridViews) {
    // The neighbour offsets depend on the row's parity, because odd rows are shifted. The bit test
    // also works for the player's negative rows: -1 & 1 is 1, while -1 % 2 is -1 and would become
    // a huge index.
    for (const Vector2Int offset : HexPathNode::Direction[static_cast<std::size_t>(cell.y & 1)]) {
      const Vector2Int other{cell.x + offset.x, cell.y + offset.y};
      // Cells past the border are skipped, and so are pairs across the seam, since the two camps
      // use different sets of materials.
      if (!map.mapGridViews.Contains(other) || View(other).CampType != view->CampType) continue;
      EXPECT_NE(MaterialOf(*view), MaterialOf(View(other))) << Text(cell) << " and " << Text(other);
    }
  }
}

TEST_F(GameMapControllerTest, BattleEndShowsTheWinnerAndTheLobbyTheCampsAgain) {
  GameMapController& map = Build({PlayerCell(0, -1), PlayerCell(1, -1)}, {"1;0,1;0"}, 2);
  // False means that the player lost, so the player's tiles must take on the enemy's materials as
  // well.
  map.OnBattleEnd(false);
  // The new look is checked only after half a second of game time has run.
  te.StepSeconds(0.5f);
  for (const auto& [cell, view] : map.mapGridViews)
    EXPECT_EQ(MaterialOf(*view).rfind("Ice_Grass", 0), 0u) << Text(cell) << " shows the enemy's win";
  // Back in the lobby without a level end: nothing is rebuilt, each tile shows its camp again.
  const engine::InstanceId tile = View({0, -1}).Id();
  map.OnLevelInit();
  map.LoadData();
  te.StepSeconds(0.5f);
  // The same instance ID proves that the tile was recoloured in place and not replaced by a new
  // one.
  EXPECT_EQ(View({0, -1}).Id(), tile);
  EXPECT_EQ(MaterialOf(View({0, -1})), "Farm_Grass");
  EXPECT_EQ(MaterialOf(View({0, 0})), "Ice_GrassDeep");
}

// ---- Rebuilding.

TEST_F(GameMapControllerTest, ASecondLoadRebuildsNothingUntilTheLevelEnds) {
  // The text "1;1" gives the enemy cell one stair, which the stair checks at the end need.
  GameMapController& map = Build({PlayerCell(0, -1), PlayerCell(1, -1)}, {"\"1;1\",1;0"}, 2);
  const std::vector<std::string> before = Children(map.playerHexParent->GetTransform());
  // The ID is kept instead of a reference, because the tile itself is destroyed further down.
  const engine::InstanceId tile = View({0, 0}).Id();
  map.OnLevelInit();
  map.LoadData();
  // Prepare must be as harmless as LoadData on a level that is already built: same children, same
  // tile and still four nodes, two for each side.
  map.Prepare({});
  EXPECT_EQ(Children(map.playerHexParent->GetTransform()), before);
  EXPECT_EQ(View({0, 0}).Id(), tile);
  EXPECT_EQ(HexGridManager::HexNodes().size(), 4u);
  EXPECT_FLOAT_EQ(map.playerHexParent->LocalPosition().z, -3) << "split once";

  map.OnLevelEnd(false);
  EXPECT_TRUE(map.IsReady()) << "opening the lineup editor keeps the level";
  // Ending the level for real empties the lists and the nodes within the call, while the objects
  // are checked only after the next step.
  map.OnLevelEnd(true);
  EXPECT_FALSE(map.IsReady());
  EXPECT_TRUE(map.mapGridViews.empty());
  EXPECT_TRUE(map.EnemyTerrain.empty());
  EXPECT_TRUE(map.stairObjs.empty());
  EXPECT_TRUE(HexGridManager::HexNodes().empty());
  te.Step();
  EXPECT_EQ(Children(map.playerHexParent->GetTransform()), std::vector<std::string>{"PlayerUnits"});
  EXPECT_EQ(Children(map.hexGridParentTran->GetTransform()), std::vector<std::string>{"EnemyUnits"});
  EXPECT_TRUE(map.playerUnitsParent && map.enemyUnitsParent) << "the unit parents stay";

  map.OnLevelInit();
  map.LoadData();
  // A new ID shows that the tile was created anew. The node count stays at four, so no nodes of
  // the first build were left over.
  EXPECT_NE(View({0, 0}).Id(), tile);
  EXPECT_EQ(HexGridManager::HexNodes().size(), 4u);
  EXPECT_EQ(map.stairObjs.size(), 1u);
}

TEST_F(GameMapControllerTest, SwitchIslandBuildsTheChosenMapInPlace) {
  GameMapController& map = Build({PlayerCell(0, -1)}, {"1;0"}, 1);
  const MapGridManager::MapLineup second{PlayerCell(0, -1), PlayerCell(1, -1), PlayerCell(0, -2)};
  // The second map has to be known under ID 2 before the switch can choose it.
  MapGridManager::Instance().AddMapLineup(2, second);
  MapGridManager::Instance().UpdateMapLineup(2, second);
  map.SwitchIsland(2);
  EXPECT_EQ(MapGridManager::Instance().CurMapID(), 2);
  EXPECT_EQ(map.PlayerTerrain.size(), 3u);
  // Three player cells and the one enemy cell.
  EXPECT_EQ(HexGridManager::HexNodes().size(), 4u);
  EXPECT_FLOAT_EQ(map.playerHexParent->LocalPosition().z, -3) << "unsplit, rebuilt, split again";
  // The step lets the destroyed tiles leave the parent. After it there are the unit parent and two
  // tiles for each one-floor cell, seven children in all.
  te.Step();
  EXPECT_EQ(Children(map.playerHexParent->GetTransform()).size(), 1u + 3u * 2u);
}

// ---- Picks.

struct PickCase {
  std::string name;
  // From the centre tile's top centre, on the plane.
  float dx = 0;
  float dz = 0;
  // The cell whose tile the ray is expected to hit, which may be a neighbour of the centre tile.
  Vector2Int cell;
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

class TilePickTest : public IslandFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(TilePickTest, ARayNearAnEdgeOrCornerPicksTheTileItFalls) {
  // A block of three by three cells puts a tile on each side of (1, -2), so a ray that just misses
  // the centre tile lands on a neighbour and not in a gap.
  std::vector<UserUnitGridData> block;
  for (int y = -3; y <= -1; ++y)
    for (int x = 0; x <= 2; ++x) block.push_back(PlayerCell(x, y));
  Build(block, {"1;0"}, 1);
  const PickCase& c = GetParam();
  const Vector3 centre = View({1, -2}).GetTransform().Position();
  const engine::Ray down({centre.x + c.dx, 5, centre.z + c.dz}, {0, -1, 0});
  // The mask limits the ray to the "Grid" layer, so colliders on other layers cannot be hit first.
  const auto hit = engine::Physics::Raycast(down, 1000, engine::Layers::Mask({"Grid"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform->GetSceneObject().Layer(), engine::Layers::FromName("Grid"));
  const engine::Ref<MapGridView> view = MapGridView::FromColliderTransform(*hit->transform);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->HexPos, c.cell);
  EXPECT_FLOAT_EQ(hit->point.y, 0) << "on the top face";
}

// How far a pick lies inside or outside an edge. Picks exactly on a shared edge are avoided,
// because either tile could then be hit.
constexpr float kIn = 0.01f;
// Distance from the centre to the east edge for size 0.5, about 0.433. The point (0.3, 0.4) lies
// within this and below 0.5, so a box collider would hit the centre tile, but 0.5 * 0.3 + 0.866 *
// 0.4 = 0.496 is more than 0.433, which puts it beyond the north-east edge.
const float kHalfWidth = std::sqrt(3.0f) / 4;
// With 0.5 this forms the normal (0.5, 0.866) of the north-east edge, whose midpoint is (0.2165,
// 0.375). Moving kIn along the normal changes the distance to that edge by exactly kIn.
const float kCos30 = std::sqrt(3.0f) / 2;

// (1, -2) is on an even row: (2, -2) east, (1, -1) north-east, (0, -1) north-west, (1, -3)
// south-east, (0, -3) south-west, (0, -2) west.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndCorners, TilePickTest,
    ::testing::Values(PickCase{"InsideTheEastEdge", kHalfWidth - kIn, 0.2f, {1, -2}},
                      PickCase{"OutsideTheEastEdge", kHalfWidth + kIn, 0.2f, {2, -2}},
                      PickCase{"InsideTheNorthCorner", 0, 0.5f - kIn, {1, -2}},
                      PickCase{"PastTheNorthCornerToTheEast", kIn / 2, 0.5f + kIn, {1, -1}},
                      PickCase{"PastTheNorthCornerToTheWest", -kIn / 2, 0.5f + kIn, {0, -1}},
                      PickCase{"InsideTheNorthEastEdge", kHalfWidth / 2 - 0.5f * kIn, 0.375f - kCos30* kIn, {1, -2}},
                      PickCase{"BoxCornerBeyondTheNorthEastEdge", 0.3f, 0.4f, {1, -1}},
                      PickCase{"InsideTheEastCorner", kHalfWidth - kCos30* kIn, 0.25f - 0.5f * kIn, {1, -2}},
                      PickCase{"InsideTheSouthCorner", 0, -0.5f + kIn, {1, -2}},
                      PickCase{"PastTheSouthWestEdge", -kHalfWidth / 2 - 0.5f * kIn, -0.375f - kCos30* kIn, {0, -3}}),
    [](const auto& p) { return p.param.name; });

// ---- The walk layer on a tile, and the tile lookups of the grid.

TEST_F(GameMapControllerTest, AWalkLayerChangeIsShownOnTheCellsTile) {
  Build({PlayerCell(0, -1), PlayerCell(1, -1)}, {"1;0"}, 1);
  MapGridView& view = View({1, -1});
  // The layer text is written only while this is set, so it must be on before the walk layer
  // changes.
  view.ShowDebugInfo = true;
  HexGridManager::SetGridIsReachable({1, -1}, ConstUtils::HexGrid_UnWalkLayer);
  EXPECT_EQ(HexGridManager::GetHexNode({1, -1})->walkLayer, 1000);
  EXPECT_EQ(view.textLayer->Text(), "1000");
  EXPECT_EQ(view.textLayer->Color(), engine::Color::Red());
  HexGridManager::SetGridIsReachable({1, -1}, ConstUtils::HexGrid_WalkLayer);
  EXPECT_EQ(view.textLayer->Text(), "1");
  EXPECT_EQ(view.textLayer->Color(), engine::Color::Black());
  // A tile without debug display is left as it is.
  HexGridManager::SetGridIsReachable({0, -1}, ConstUtils::HexGrid_UnWalkLayer);
  // The node of this cell did change; only the display on its tile stays empty.
  EXPECT_EQ(View({0, -1}).textLayer->Text(), "");
  // A cell without node changes nothing.
  HexGridManager::SetGridIsReachable({7, 7}, 2);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Warning, "no hex node at (7, 7)"));
}

TEST_F(GameMapControllerTest, TheGridFindsTilesByCellAndCellsByTile) {
  GameMapController& map = Build({PlayerCell(0, -1), PlayerCell(1, -1, 2)}, {"1;0"}, 1);
  // For a cell of two floors the lookup gives the top tile, and GetGridPoint leads from that
  // object back to the cell.
  const engine::Ref<engine::SceneObject> top = HexGridManager::GetHexGridObj({1, -1});
  ASSERT_TRUE(top);
  EXPECT_EQ(top.Get(), &View({1, -1}).GetSceneObject());
  EXPECT_FALSE(HexGridManager::GetHexGridObj({5, 5}));
  EXPECT_EQ(HexGridManager::GetGridPoint(top), (Vector2Int{1, -1}));
  const HexGridGroup& group = **map.mapGridGroups.Find({1, -1});
  const engine::Ref<engine::SceneObject> lower = engine::MakeRef(group.gridGroup.at(1)->GetSceneObject());
  // A tile that is not listed gives (0, 0), which is also a real cell of this map.
  EXPECT_EQ(HexGridManager::GetGridPoint(lower), (Vector2Int{0, 0})) << "only top tiles are listed";

  HexGridManager::Test({0, -1}, {1, -1}, false);
  // The text mesh sits on the tile's second child, so this relies on the order of children in the
  // tile template.
  EXPECT_EQ(View({0, -1}).GetTransform().GetChild(1).GetComponent<engine::TextMesh>()->Text(), "(0, -1)");
  EXPECT_EQ(View({1, -1}).GetTransform().GetChild(1).GetComponent<engine::TextMesh>()->Text(), "(1, -1)");

  // The two cells touch across the seam, so the path has no need of (1, -1), and that tile must
  // keep its white colour.
  const auto path = HexGridManager::FindClosetPath({0, -1}, {0, 0}, ConstUtils::HexGrid_WalkLayer);
  ASSERT_TRUE(path);
  HexGridManager::TestPath(*path, engine::Color::Green());
  auto colour = [this](Vector2Int cell) { return View(cell).meshRenderer->Material()->colors.at("_Color"); };
  EXPECT_EQ(colour({0, -1}), engine::Color::Green());
  EXPECT_EQ(colour({0, 0}), engine::Color::Green());
  EXPECT_EQ(colour({1, -1}), engine::Color::White());

  // Without a level module nothing is found.
  GameClient::Level()->LevelModule()->SetMapMgr({});
  // The lookups go through the level module's map manager. The tile object still exists, yet the
  // query that gave (1, -1) before now gives (0, 0).
  EXPECT_FALSE(HexGridManager::GetHexGridObj({1, -1}));
  EXPECT_EQ(HexGridManager::GetGridPoint(top), (Vector2Int{0, 0}));
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// ---- Operations without a caller in the game.

TEST_F(GameMapControllerTest, DestroyTerrainTakesTopTilesAndStairsOnly) {
  // One player cell of two floors and one enemy cell of one floor with a stair, so the enemy side
  // loses its only tile while the player side keeps its lower one.
  GameMapController& map = Build({PlayerCell(0, -1, 2)}, {"\"1;2\""}, 1);
  map.DestroyTerrain();
  te.Step();
  EXPECT_TRUE(map.mapGridViews.empty());
  EXPECT_TRUE(map.stairObjs.empty());
  EXPECT_TRUE(HexGridManager::HexNodes().empty());
  EXPECT_EQ(Children(map.playerHexParent->GetTransform()), (std::vector<std::string>{"PlayerUnits", "0,-1,1", "zero"}))
      << "the lower floor and the invisible tile stay";
  EXPECT_EQ(Children(map.hexGridParentTran->GetTransform()), std::vector<std::string>{"EnemyUnits"});
}

TEST_F(GameMapControllerTest, TheRowParserNumbersRowsFromTheTopAndTheSceneryTableFromTheLast) {
  GameMapController& map =
      Build({PlayerCell(0, -1), PlayerCell(1, -2, 2, {3}, std::string("Forest_ice")), PlayerCell(0, -2)}, {"1;0"}, 1);
  map.ParsePlayerTerrain();
  std::vector<std::string> records;
  for (const auto& r : map.PlayerTerrain) records.push_back(Text(r.HexPos) + " f" + std::to_string(r.Floor));
  // Stored row -2 becomes 1 and row -1 becomes 0. The records are sorted by the stored row, so
  // both cells of row -2 come first, (0, -2) before (1, -2), and (0, -1) comes last as (0,0).
  EXPECT_EQ(records, (std::vector<std::string>{"(0,1) f1", "(1,1) f2", "(0,0) f1"}))
      << "rows sorted by row, then column";
  EXPECT_EQ(*map.mapScenery().Find({1, -2}), "Forest_ice") << "scenery keeps the stored cell";

  // Two player rows: the first two columns of "ConfScenery1" are read.
  te.Assets().AddText("ConfScenery1", "ID,Col1,Col2,Col3\n1,Forest_green,,Rock\n2,,Forest_ice,Rock\n");
  // The last table row is y = 0 and the one above it y = 1, while Col1 is x = 0. Forest_ice in row
  // 2, Col2 therefore lands on (1,0), and Forest_green in row 1, Col1 on (0,1). Empty fields place
  // nothing, and Rock in Col3 is beyond the columns read.
  const CellMap<std::string> scenery = map.ParesScenery();
  std::vector<std::string> placed;
  for (const auto& [cell, name] : scenery) placed.push_back(Text(cell) + " " + name);
  EXPECT_EQ(placed, (std::vector<std::string>{"(1,0) Forest_ice", "(0,1) Forest_green"}));
}

struct OffsetCase {
  std::string name;
  int row;
  int col;
  engine::Vector2 offset;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << c.name;
}

class GetOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

// For size 0.5 each column steps back 0.375, each full pair of rows 0.875, and a remaining odd row
// another 0.5. Row 3 is one pair and one odd row: 0.875 + 0.5 = 1.375.
TEST_P(GetOffsetTest, StepsBackByRowPairsAndColumns) {
  const OffsetCase& c = GetParam();
  const engine::Vector2 got = GameMapController::GetOffset(c.row, c.col, 0.5f);
  EXPECT_FLOAT_EQ(got.x, c.offset.x);
  EXPECT_FLOAT_EQ(got.y, c.offset.y);
}

// Row -1 holds no full pair when halved towards zero, so only the odd step counts and the result
// equals that of row 1. Halving by a shift would round to -1 and give another value.
INSTANTIATE_TEST_SUITE_P(Rows, GetOffsetTest,
                         ::testing::Values(OffsetCase{"Origin", 0, 0, {0, 0}},
                                           OffsetCase{"OddRowOne", 1, 2, {-0.75f, -0.5f}},
                                           OffsetCase{"EvenRowTwo", 2, 1, {-0.375f, -0.875f}},
                                           OffsetCase{"OddRowThree", 3, 0, {0, -1.375f}},
                                           OffsetCase{"NegativeOddRow", -1, 0, {0, -0.5f}}),
                         [](const auto& p) { return p.param.name; });

// Fixes the numbers of the camps, so a reordered or inserted entry fails here.
TEST(EmCampTypeTest, TheCampsKeepTheirValuesAndTheMessagesForwardDeclaration) {
  EXPECT_EQ(static_cast<int>(EmCampType::None), 0);
  EXPECT_EQ(static_cast<int>(EmCampType::Friend), 1);
  EXPECT_EQ(static_cast<int>(EmCampType::Enemy), 2);
  EXPECT_EQ(static_cast<int>(EmCampType::All), 3);
  const UIEventBattleTotalHpChanged message(EmCampType::Enemy, 120);
  EXPECT_EQ(message.CampType, EmCampType::Enemy);
  // A forward declaration of an enum has to agree with the definition on the underlying type, so a
  // change of that type must be made in both places.
  static_assert(std::is_same_v<std::underlying_type_t<EmCampType>, int>);
}

TEST_F(GameMapControllerTest, ALevelWithoutATerrainRuleRaisesNamingTheTable) {
  EnemyTerrain({"1;0"}, 1);
  // The rule table holds only ID 7, while the level asks for row 1, so the lookup fails although
  // the terrain itself exists.
  te.Resources().AddText("ConfGenRuleLineup",
                         "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n"
                         "7,41,1,,,,\n");
  PlayerIsland({PlayerCell(0, -1)});
  GameMapController& map = Scene();
  map.OnLevelInit();
  // Caught by hand because the message is checked too: it must name the table and the missing row.
  // ADD_FAILURE covers the case that nothing is thrown.
  try {
    map.LoadData();
    ADD_FAILURE() << "no error";
  } catch (const MissingConfRowError& e) {
    EXPECT_EQ(std::string(e.what()), "ConfGenRuleLineup has no row 1");
  }
  EXPECT_TRUE(map.mapGridViews.empty()) << "nothing half built";
}

}  // namespace
}  // namespace leveltest
