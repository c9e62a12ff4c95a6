/*
 * Turns two sources of cell data, the player's stored layout and the enemy's terrain table, into
 * one list of build records, and each record into a stack of tiles with its stairs, scenery, shake
 * record and path node. LoadTerrain drives this from parsing through building to splitting the
 * island, and a non-empty mapGridViews tells it that the terrain already stands. The cell
 * containers, all keyed by cell position, are the shared state: building fills them, queries and
 * recolouring read them, and teardown empties them together with the path nodes. They must be
 * emptied before a rebuild, because otherwise LoadTerrain only recolours what is there.
 */
#include "game/level/GameMapController.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfScenery.h"
#include "game/config/ConstUtils.h"
#include "game/config/MissingConfRowError.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexInt.h"
#include "game/level/IslandMove.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/storage/UserComponent.h"

using CsvConfigeData::ConfIsLandTerrain;
using CsvConfigeData::ConfScenery;

namespace {

// Enemy terrains are read this many columns wide at most (the tables hold 11; beyond them every
// column reads as a plain cell).
constexpr int kMaxTerrainColumns = 64;

std::string Cell(engine::Vector2Int c) {
  return engine::Format("({0}, {1})", c.x, c.y);
}

// Joins the class name and the number into the table to read, so terrain 3 is read from
// "ConfIsLandTerrain3".
std::string TableName(std::string_view rowClass, int id) {
  return engine::Format("{0}{1}", std::string(rowClass), id);
}

// Gives 0 without a user or profile; the value only goes into the missing-row error, so it never
// selects a terrain.
int ProfileLevel() {
  const UserComponent* user = GameClient::User().Get();
  return user && user->UserInfo ? user->UserInfo->level() : 0;
}

}  // namespace

// Each link of the chain may be absent, and the first null one makes the result null.
GameMapController* GameMapController::OfLevel() {
  const LevelComponent* level = GameClient::Level().Get();
  const GameLevelModule* module = level ? level->LevelModule() : nullptr;
  return module ? module->MapMgr().Get() : nullptr;
}

// ---- Level hooks.

void GameMapController::OnLevelInit() {
  // The flag survives a lobby visit that ended without a battle. The tiles still stand then, and
  // clearing the containers would lose track of them and make LoadTerrain build a second set.
  if (isReady_) return;
  mapGridViews.clear();
  stairObjs.clear();
  mapGridGroups.clear();
  mapGridForShake.clear();
  EnemyTerrain.clear();
  PlayerTerrain.clear();
}

void GameMapController::LoadData() {
  LoadTerrain();
}

void GameMapController::Prepare(std::function<void()> readyCall) {
  // Set before the callback runs, since the callback checks whether all the managers are ready and
  // this one has to count.
  isReady_ = true;
  if (readyCall) readyCall();
}

void GameMapController::OnBattleEnd(bool isWin) {
  SetMapGridWinnerColor(isWin);
}

void GameMapController::OnLevelEnd(bool enteredBattle) {
  // Without a battle the terrain and the ready flag both stay, so the next lobby entry reuses the
  // tiles and merely recolours them.
  if (!enteredBattle) return;
  isReady_ = false;
  DestroyTerrain_New();
  EnemyTerrain.clear();
  PlayerTerrain.clear();
}

// ---- Parsing.

void GameMapController::LoadTerrain() {
  // Standing tiles may still show the winner's colour or an earlier state, so they go back to
  // their camp colours instead of being rebuilt.
  if (!mapGridViews.empty()) {
    SetMapGridCampColor();
    return;
  }
  if (!hexGridParentTran || !playerHexParent) {
    engine::Debug::LogError("GameMapController: the island roots are not set; no terrain is built");
    return;
  }
  // The template is tested once up front, before the path nodes are dropped, so a missing asset
  // logs one error instead of one for each tile.
  if (!AssetUtils::XLoad<engine::Prefab>(HexGridAddress)) {
    engine::Debug::LogError(std::string("GameMapController: no tile template '") + HexGridAddress +
                            "'; no terrain is built");
    return;
  }
  // Starts from an empty node grid, as building a cell adds its node; nodes left from an earlier
  // terrain would otherwise mix with the new ones.
  HexGridManager::UnInit();
  HexGridManager::Init();
  std::vector<MapGridCreateInfo> records = ParseTerrain();
  CreateHexGridTetris(std::move(records), mapScenery_);
  // Comes after building, when the tiles are already children of the player's root and can move
  // with it.
  IslandMove::SplitIsland(playerHexParent, true);
}

std::vector<MapGridCreateInfo> GameMapController::ParseTerrain() {
  // The scenery map is shared by both parsers, so it is emptied here once and not inside either of
  // them.
  mapScenery_.clear();
  ParsePlayerTerrainNegativeCoordinate();
  // A copy, because PlayerTerrain itself must survive for the cell queries. The player's records
  // go first, which decides who wins when both islands list the same cell.
  std::vector<MapGridCreateInfo> result = PlayerTerrain;
  ParseConfigTerrain(EnemyTerrain, EmCampType::Enemy);
  result.insert(result.end(), EnemyTerrain.begin(), EnemyTerrain.end());
  return result;
}

void GameMapController::ParsePlayerTerrainNegativeCoordinate() {
  PlayerTerrain.clear();
  MapGridManager& maps = MapGridManager::Instance();
  const int mapId = maps.CurMapID();
  const MapGridManager::MapLineup* cells = maps.GetMapDataList(mapId);
  if (!cells) {
    engine::Debug::LogWarning(
        engine::Format("GameMapController: map {0} has no stored layout; the player's island "
                       "has no cell",
                       mapId));
    return;
  }
  PlayerTerrain.reserve(cells->size());
  for (const UserUnitGridData& cell : *cells) {
    MapGridCreateInfo& record = PlayerTerrain.emplace_back();
    record.Init(cell.Pos.x, cell.Pos.y, cell.Floor, cell.Stairs, EmCampType::Friend, true);
    // The first scenery stored for a position is kept, in line with the builder, which also keeps
    // the first record of a repeated cell.
    if (cell.HasScene() && !mapScenery_.Contains(cell.Pos)) mapScenery_.Set(cell.Pos, *cell.Scene);
  }
}

// "3;1,4;tree" gives 3 floors, stairs 1 and 4 and the scenery "tree". An empty text, or a single
// field other than "999", leaves the defaults: one floor, no stairs, no scenery. With two or more
// fields, a floor that is not a number becomes 0, and the builder then makes no tile. Stair pieces
// that do not parse are dropped.
std::optional<GameMapController::CellText> GameMapController::ParseCellText(std::string_view text) {
  CellText cell;
  if (text.empty()) return cell;
  const std::vector<std::string_view> fields = FormatUtils::Split(text, ';');
  if (fields[0] == "999") return std::nullopt;
  if (fields.size() >= 2) {
    cell.floor = FormatUtils::TryParseInt(fields[0]).value_or(0);
    if (fields[1] != "0") {
      for (std::string_view piece : FormatUtils::Split(fields[1], ','))
        if (const auto stair = FormatUtils::TryParseInt(piece)) cell.stairs.push_back(*stair);
    }
  }
  if (fields.size() >= 3) cell.scenery = std::string(fields[2]);
  return cell;
}

void GameMapController::ParseConfigTerrain(std::vector<MapGridCreateInfo>& terrainList, EmCampType campType) {
  MapGridManager& maps = MapGridManager::Instance();
  const auto rule = maps.LevelTerrainConfig();
  // A level without a rule row has no terrain to fall back on, so loading stops here, before
  // terrainList is touched.
  if (!rule) throw MissingConfRowError(CsvConfigeData::ConfGenRuleLineup::TypeName, ProfileLevel());
  const int terrainId = campType == EmCampType::Enemy ? rule->TerrainID : rule->PlayerTerrainID;
  // The table class holds one table name at a time, so the name must be set before GetAll reads
  // the rows.
  ConfIsLandTerrain::ResetTableName(TableName(ConfIsLandTerrain::TypeName, terrainId));
  const auto rows = ConfIsLandTerrain::GetAll();
  terrainList.clear();
  int columns = maps.GetTerrainColumnLimit(terrainId);
  if (columns > kMaxTerrainColumns) {
    engine::Debug::LogError(engine::Format("GameMapController: terrain {0} claims {1} columns; {2} are read", terrainId,
                                           columns, kMaxTerrainColumns));
    columns = kMaxTerrainColumns;
  }
  for (const auto& row : rows) {
    // Row IDs and table columns count from 1 while cells count from 0: the row with ID 3, column
    // 2, becomes cell (1, 2).
    const int y = HexInt::Sub(row->ID, 1);
    for (int c = 0; c < columns; ++c) {
      const std::optional<CellText> cell = ParseCellText(row->GetColInfo(c + 1));
      // A "999" cell is a hole: it gets no record, and so no tile and no path node.
      if (!cell) continue;
      if (!cell->scenery.empty()) mapScenery_.Set({c, y}, cell->scenery);
      terrainList.emplace_back().Init(c, y, cell->floor, cell->stairs, campType, true);
    }
  }
}

// ---- Building.

void GameMapController::CreateHexGridTetris(std::vector<MapGridCreateInfo> gridInfoList,
                                            const CellMap<std::string>& paresScenery) {
  // The sort has to be stable: within a row the player's records stay ahead of the enemy's, so on
  // a shared cell the player's is built and the enemy's is skipped as a duplicate.
  std::stable_sort(gridInfoList.begin(), gridInfoList.end(),
                   [](const MapGridCreateInfo& a, const MapGridCreateInfo& b) { return a.HexPos.y < b.HexPos.y; });
  // Only the first and last records after sorting are looked at. If their x values are 4 and 10,
  // cols is 11 and the layout's origin lies at x = -4.125. The sum is 64-bit so that adding 1
  // cannot overflow.
  const std::int64_t cols =
      gridInfoList.empty() ? 0
                           : std::int64_t{std::max(gridInfoList.front().HexPos.x, gridInfoList.back().HexPos.x)} + 1;
  hexLayout = Layout(Layout::pointy, ConstUtils::HexGridSize, Point(-0.375 * static_cast<double>(cols), 0));
  mapGridViews.reserve(gridInfoList.size());
  mapGridForShake.reserve(gridInfoList.size());
  static const std::string kNone;
  for (const MapGridCreateInfo& record : gridInfoList) {
    const std::string* scenery = paresScenery.Find(record.HexPos);
    CreatOneGridTetris(hexLayout, record, scenery ? *scenery : kNone);
  }
}

void GameMapController::CreatOneGridTetris(const Layout& layout, const MapGridCreateInfo& gridInfo,
                                           const std::string& sceneryName) {
  const engine::Vector2Int cell = gridInfo.HexPos;
  // The shake records double as the list of cells already taken, because a cell gets its record
  // before its first tile is made.
  if (mapGridForShake.Contains(cell)) {
    engine::Debug::LogWarning("GameMapController: cell " + Cell(cell) + " is listed twice; the later one is skipped");
    return;
  }
  int floors = gridInfo.Floor;
  if (floors < 1) {
    engine::Debug::LogWarning(
        engine::Format("GameMapController: cell {0} has {1} floors; no tile is built", Cell(cell), floors));
    return;
  }
  if (floors > MaxCellFloors) {
    engine::Debug::LogError(
        engine::Format("GameMapController: cell {0} has {1} floors; {2} are built", Cell(cell), floors, MaxCellFloors));
    floors = MaxCellFloors;
  }
  // The camp picks the root, and with it the island the tiles move with and the walk that later
  // destroys them.
  const bool enemy = gridInfo.CampType == EmCampType::Enemy;
  const engine::Ref<engine::Transform> parent = enemy ? hexGridParentTran : playerHexParent;
  auto shake = std::make_shared<IslandShakeBase>();
  mapGridForShake.Set(cell, shake);

  engine::Ref<engine::SceneObject> top;
  engine::Ref<MapGridView> topView;
  for (int f = 1; f <= floors; ++f) {
    engine::Ref<engine::SceneObject> tile = CreatSingleGrid(layout, cell.x, cell.y, parent, f);
    if (!tile) return;
    engine::Ref<MapGridView> view = tile->GetComponent<MapGridView>();
    if (enemy) {
      // Enemy tiles have their collider switched off; the player's visible floors keep theirs.
      if (engine::Ref<engine::Collider> collider = MapGridView::TileCollider(*tile)) collider->SetEnabled(false);
    }
    shake->AddFloor(tile);
    view->HexPos = cell;
    if (!enemy) {
      // Taken by reference, so the group made for the first floor is stored in the map and found
      // again by the higher floors of the same cell.
      std::shared_ptr<HexGridGroup>& group = mapGridGroups[cell];
      if (!group) {
        group = std::make_shared<HexGridGroup>();
        group->Init(cell, HexGrid_height);
      }
      view->InitMapEdit(f, group, HexGrid_height);
      if (f == 1) {
        // The invisible floor 0 of the map editor: a copy of floor 1 in its place.
        engine::Ref<engine::SceneObject> zero = engine::Instantiate(*tile, parent, true);
        zero->SetName("zero");
        engine::Ref<MapGridView> zeroView = zero->GetComponent<MapGridView>();
        // The copy was taken from a view already set up as floor 1, so it is set up again under
        // index 0. Its collider and mesh then go off, as it stands exactly where floor 1 does.
        zeroView->InitMapEdit(0, group, HexGrid_height);
        group->InitZeroFloor(zeroView);
        zeroView->SetCollider(false);
        zeroView->SetMesh(false);
      }
      if (gridInfo.IsVisible) group->InitAddFloor(f, view);
    }
    top = tile;
    topView = view;
  }

  // Runs after the loop so that the shake record already holds every floor of the cell. From here
  // on top and topView are set, since at least one floor was built.
  shake->SwitchGridMaterial(gridInfo.CampType == EmCampType::Friend, true, true);
  CreateScenery(engine::MakeRef(top->GetTransform()), sceneryName);
  std::vector<int> entrances;
  entrances.reserve(gridInfo.Stairs.size());
  const engine::Vector3 topPosition = top->GetTransform().Position();
  for (const int d : gridInfo.Stairs) {
    // Stair directions count from 1 in the records, but the path node takes them from 0, so
    // direction 3 becomes entrance 2.
    entrances.push_back(HexInt::Sub(d, 1));
    if (engine::Ref<engine::SceneObject> stair = CreatSingleStair(parent, topPosition, d)) shake->AddStair(stair);
  }
  topView->Init(cell.x, cell.y, floors, gridInfo.Stairs, gridInfo.CampType, gridInfo.IsVisible, sceneryName);
  // A hidden cell still gets its view and its node, so lookups find it, but the node sits on the
  // unwalkable layer and the top tile is inactive.
  int walkLayer = ConstUtils::HexGrid_WalkLayer;
  if (!gridInfo.IsVisible) {
    top->SetActive(false);
    walkLayer = ConstUtils::HexGrid_UnWalkLayer;
  }
  mapGridViews.Set(cell, topView);
  HexGridManager::AddHexNode(cell, floors, std::move(entrances), walkLayer);
  topView->RefreshWalkLayer(walkLayer);
}

engine::Ref<engine::SceneObject> GameMapController::CreatSingleGrid(const Layout& layout, int r, int q,
                                                                    engine::Ref<engine::Transform> parent, int floor) {
  const engine::Vector2 p = HexExtension::HexToPixel(layout, {r, q});
  engine::Ref<engine::SceneObject> tile = AssetUtils::XLoadSceneObject(HexGridAddress);
  if (!tile) {
    engine::Debug::LogError(std::string("GameMapController: no tile template '") + HexGridAddress + "'");
    return {};
  }
  // The builder uses the view of each returned tile without a check, so a tile lacking one is
  // destroyed here and reported as a failure.
  if (!tile->GetComponent<MapGridView>()) {
    engine::Debug::LogError(std::string("GameMapController: the tile template '") + HexGridAddress +
                            "' has no MapGridView");
    engine::Destroy(*tile);
    return {};
  }
  // Must precede the placement below, which multiplies by the measured height.
  SetHexGrid_height(*tile);
  engine::Transform& t = tile->GetTransform();
  if (parent) t.SetParent(parent, true);
  t.SetPosition({p.x, HexGrid_height * static_cast<float>(floor - 1), p.y});
  tile->SetName(engine::Format("{0},{1},{2}", r, q, HexInt::Sub(HexInt::Neg(r), q)));
  return tile;
}

engine::Ref<engine::SceneObject> GameMapController::CreateScenery(engine::Ref<engine::Transform> parentTran,
                                                                  std::string_view name) {
  if (name.empty() || !parentTran) return {};
  // The name is tested first, so a tile without an anchor is only reported when there is something
  // to place on it.
  engine::Ref<engine::Transform> anchor = MapGridView::SceneryAnchor(parentTran->GetSceneObject());
  if (!anchor) {
    engine::Debug::LogWarning("GameMapController: tile " + parentTran->GetSceneObject().Name() +
                              " has no HexGridScene; scenery '" + std::string(name) + "' is not placed");
    return {};
  }
  return MapGridView::CreateScenery(anchor, name);
}

engine::Ref<engine::SceneObject> GameMapController::CreatSingleStair(engine::Ref<engine::Transform> parent,
                                                                     engine::Vector3 pos, int diriction) {
  if (diriction == 0) return {};
  engine::Ref<engine::SceneObject> stair = AssetUtils::XLoadSceneObject(StairAddress);
  if (!stair) {
    engine::Debug::LogWarning(std::string("GameMapController: no stair template '") + StairAddress + "'");
    return {};
  }
  engine::Transform& t = stair->GetTransform();
  if (parent) t.SetParent(parent, true);
  t.SetPosition(pos);
  // Each direction is 60 degrees further round: 1 gives 210 and 2 gives 270. The product is taken
  // in 64 bits because the direction comes straight from data and could overflow an int.
  const float yaw = static_cast<float>(std::int64_t{diriction} * 60 + 150);
  t.SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  stair->SetName("Stair");
  // Recorded so that DestroyTerrain can find the stairs, which mapGridViews does not hold.
  stairObjs.push_back(stair);
  return stair;
}

void GameMapController::SetHexGrid_height(const engine::SceneObject& tile) {
  // A positive height means the tile has been measured, and it is kept across rebuilds. A failed
  // measurement leaves the value at -1, so the next tile tries again.
  if (HexGrid_height > 0) return;
  engine::Ref<MapGridView> view = tile.GetComponent<MapGridView>();
  const engine::MeshRenderer* renderer = view ? view->meshRenderer.Get() : nullptr;
  if (!renderer) {
    engine::Debug::LogWarning("GameMapController: the tile has no mesh renderer to measure");
    return;
  }
  const engine::Vector3 extents = renderer->GetBounds().extents;
  // Extents are half sizes, hence the doubling.
  HexGrid_height = 2 * extents.y;
  hexGridWidth_ = 2 * extents.x;
  hexGridLength_ = 2 * extents.z;
}

// ---- Queries and colours.

MapGridCreateInfo* GameMapController::PlayerRecord(engine::Vector2Int cell) {
  // A linear search that returns the first match. The pointer goes into PlayerTerrain, so it holds
  // only until that list is next filled or cleared.
  for (MapGridCreateInfo& record : PlayerTerrain)
    if (record.HexPos == cell) return &record;
  return nullptr;
}

bool GameMapController::Walkable(engine::Vector2Int cell) {
  const HexPathNode* node = HexGridManager::GetHexNode(cell);
  // A cell without a node counts as not walkable.
  return node != nullptr && node->walkLayer == ConstUtils::HexGrid_WalkLayer;
}

MapGridView* GameMapController::GetFreeGridView() {
  for (const MapGridCreateInfo& record : PlayerTerrain) {
    if (!record.IsVisible || mapScenery_.Contains(record.HexPos) || !Walkable(record.HexPos)) continue;
    const engine::Ref<MapGridView>* view = mapGridViews.Find(record.HexPos);
    return view ? view->Get() : nullptr;
  }
  return nullptr;
}

// Only cells of the player's island can be empty; an enemy cell without a player record at the
// same position gives false.
bool GameMapController::GridIsEmpty(const MapGridView& view) {
  const MapGridCreateInfo* record = PlayerRecord(view.HexPos);
  if (!record || !record->IsVisible || !Walkable(view.HexPos)) return false;
  return !mapScenery_.Contains(view.HexPos);
}

void GameMapController::SetMapGridCampColor() {
  for (const auto& [cell, view] : mapGridViews) {
    const auto* shake = mapGridForShake.Find(cell);
    // Views can outlive their scene objects in the map, so dead ones are passed over here and in
    // the winner recolouring.
    if (!view || !shake || !*shake) continue;
    (*shake)->SwitchGridMaterial(view->CampType == EmCampType::Friend, false, false);
  }
}

void GameMapController::SetMapGridWinnerColor(bool isWin) {
  // Passes the result where the camp recolouring passes whether the tile is the player's, so both
  // islands take one look: the player's after a win, the enemy's after a loss.
  for (const auto& [cell, view] : mapGridViews) {
    const auto* shake = mapGridForShake.Find(cell);
    if (!view || !shake || !*shake) continue;
    (*shake)->SwitchGridMaterial(isWin, false, false);
  }
}

// ---- Teardown.

void GameMapController::DestroyTerrain_New() {
  // The index runs upward over the child list, so this relies on Destroy not removing the child
  // from that list at once.
  auto destroyChildren = [](const engine::Ref<engine::Transform>& root, const engine::Ref<engine::Transform>& keep) {
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
      engine::Transform& child = root->GetChild(i);
      if (keep.Get() == &child) continue;
      engine::Destroy(child.GetSceneObject());
    }
  };
  // Going through the roots also reaches the lower floors and the zero floors, which no entry of
  // mapGridViews points to. The unit parents are spared because they hold the battle's unit
  // models.
  destroyChildren(playerHexParent, playerUnitsParent);
  destroyChildren(hexGridParentTran, enemyUnitsParent);
  stairObjs.clear();
  mapGridViews.clear();
  mapGridGroups.clear();
  PlayerTerrain.clear();
  mapGridForShake.clear();
  HexGridManager::UnInit();
}

void GameMapController::DestroyTerrain() {
  // Goes by the containers instead of the roots, so it reaches the top tiles and the recorded
  // stairs, and PlayerTerrain keeps its records.
  for (const auto& [cell, view] : mapGridViews)
    if (view) engine::Destroy(view->GetSceneObject());
  for (const auto& stair : stairObjs)
    if (stair) engine::Destroy(*stair);
  stairObjs.clear();
  mapGridViews.clear();
  mapGridGroups.clear();
  mapGridForShake.clear();
  HexGridManager::UnInit();
}

void GameMapController::SwitchIsland(int index) {
  // The order matters. The split is undone while the old island stands, the teardown empties
  // mapGridViews so that LoadTerrain really builds, and the map ID changes before the parser reads
  // it. The enemy island is rebuilt as well.
  IslandMove::SplitIsland(playerHexParent, false);
  DestroyTerrain_New();
  MapGridManager::Instance().SetCurMapID(index);
  LoadTerrain();
}

// ---- Without a caller in the game.

void GameMapController::ParsePlayerTerrain() {
  PlayerTerrain.clear();
  MapGridManager& maps = MapGridManager::Instance();
  const auto rows = maps.GetMapRowDataDic(maps.CurMapID());
  if (!rows) return;
  const int n = static_cast<int>(rows->size());
  int k = 0;
  for (const auto& [rowY, cells] : *rows) {
    // Rows are numbered from the far end: of 4 rows the first gets y = 3 and the last y = 0.
    const int y = n - 1 - k;
    for (const UserUnitGridData& cell : cells) {
      PlayerTerrain.emplace_back().Init(cell.Pos.x, y, cell.Floor, cell.Stairs, EmCampType::Friend, true);
      if (cell.HasScene() && !mapScenery_.Contains(cell.Pos)) mapScenery_.Set(cell.Pos, *cell.Scene);
    }
    ++k;
  }
}

CellMap<std::string> GameMapController::ParesScenery() {
  CellMap<std::string> scenery;
  ConfScenery::ResetTableName(TableName(ConfScenery::TypeName, 1));
  const auto rows = ConfScenery::GetAll();
  // At most 11 columns are read, even if the player's terrain allows more.
  const int columns = std::min(MapGridManager::Instance().PlayerTerrainValidRow(), 11);
  int y = 0;
  // Walks the rows backwards, so the last table row becomes y = 0.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it, ++y) {
    for (int i = 0; i < columns; ++i) {
      std::string text = (*it)->GetColInfo(i + 1);
      if (!text.empty()) scenery.Set({i, y}, std::move(text));
    }
  }
  return scenery;
}

engine::Vector2 GameMapController::GetOffset(int row, int col, float size) {
  // With size 1, s is 2 and a is 1.5. Row 4 gives v = 2 × 3.5 = 7, and row 5 gives v = 2 × 1.5 + 3
  // × 2 = 9. For column 4 the results are (-3, -3.5) and (-3, -4.5).
  const float s = 2 * size;
  const float a = 0.75f * s;
  const int h = row / 2;
  const float v =
      row % 2 == 0 ? static_cast<float>(h) * (s + a) : static_cast<float>(h) * a + static_cast<float>(h + 1) * s;
  return {-0.5f * a * static_cast<float>(col), -0.5f * v};
}
