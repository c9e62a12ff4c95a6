/*
 * Keeps the player's island layouts in memory, one cell list per map, and writes them as JSON text
 * into the storage module. Initialization must run first: it binds that module, reads the stored
 * texts and fills gaps with layouts from the config tables. Editing and level awards change a list
 * and store it again. The row and column limits come from the same lists or from the terrain
 * tables, and some of those queries reorder the list in place. The current map and level are read
 * from the profile.
 */
#include "game/mapgrid/MapGridManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/core/MissingObjectError.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/random/Random.h"
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfPlayerIsLandTerrain.h"
#include "game/config/GameConfig.h"
#include "game/config/JsonTextSerializer.h"
#include "game/config/MissingConfRowError.h"
#include "game/shell/BIComponent.h"
#include "game/shell/FormatUtils.h"
#include "game/shell/GameClient.h"
#include "game/storage/StorageComponent.h"
#include "game/storage/UserComponent.h"

using CsvConfigeData::ConfIsLandTerrain;
using CsvConfigeData::ConfLevels;
using CsvConfigeData::ConfMap;
using CsvConfigeData::ConfPlayerIsLandTerrain;
using LocalStorage::StorageMapGridInfo;

namespace {

using MapLineup = MapGridManager::MapLineup;

// This helper and the two after it turn a missing profile, storage or user record into an
// exception, so the methods below can use the references without checks.
UserComponent& Profile() {
  engine::Ref<UserComponent> user = GameClient::User();
  if (!user) throw engine::MissingObjectError("GameClient.User is not set");
  return *user;
}

LocalStorage::StorageComponent& StorageComponent() {
  LocalStorage::StorageComponent* storage = Profile().StorageComponent();
  if (!storage) throw engine::MissingObjectError("UserComponent has no open storage");
  return *storage;
}

LocalStorage::StorageUserInfo& UserInfo() {
  UserComponent& user = Profile();
  if (!user.UserInfo) throw engine::MissingObjectError("UserComponent.UserInfo is not loaded");
  return *user.UserInfo;
}

// Two's complement arithmetic without overflow: stored positions and table ids may be anything.
int Negated(int v) {
  // Negating as unsigned keeps the smallest int defined: it maps to itself, while 3 becomes -3.
  return static_cast<int>(0u - static_cast<unsigned>(v));
}
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

std::string TableName(std::string_view rowClass, int id) {
  return engine::Format("{0}{1}", std::string(rowClass), id);
}

// A stored map text: JSON null reads as no list.
struct StoredLineup {
  std::optional<MapLineup> cells;
};

void from_json(const engine::json::Json& j, StoredLineup& stored) {
  if (j.is_null()) {
    stored.cells.reset();
    return;
  }
  if (!j.is_array()) throw engine::json::Error("a map layout is not a JSON array");
  // The cells are gathered in a local list first, so a bad cell throws before the result is
  // touched.
  MapLineup cells;
  cells.reserve(j.size());
  for (const engine::json::Json& cell : j) cells.push_back(cell.get<UserUnitGridData>());
  stored.cells = std::move(cells);
}

// One cell text of a player terrain row: "floor;stairs;scene", "999" for no cell.
std::optional<UserUnitGridData> ParseCell(const std::string& text, engine::Vector2Int pos) {
  // An empty text is a plain cell: one floor, no stairs, no scene. "2;1,4;Tree" gives floor 2,
  // stairs 1 and 4 and the scene "Tree". A single field other than "999" also leaves the defaults.
  int floor = 1;
  std::vector<int> stairs;
  std::string scene;
  if (!text.empty()) {
    const auto fields = FormatUtils::Split(text, ';');
    if (fields[0] == "999") return std::nullopt;
    if (fields.size() >= 2) {
      floor = FormatUtils::TryParseInt(fields[0]).value_or(0);
      // "0" stands for no stairs; pieces that are not numbers are skipped.
      if (fields[1] != "0")
        for (std::string_view piece : FormatUtils::Split(fields[1], ','))
          if (const auto stair = FormatUtils::TryParseInt(piece)) stairs.push_back(*stair);
      if (fields.size() >= 3) scene = std::string(fields[2]);
    }
  }
  return UserUnitGridData(floor, stairs, pos, std::move(scene));
}

}  // namespace

LocalStorage::StorageMapGridInfo& MapGridManager::Storage() const {
  if (!_storageMapGridInfo) throw std::logic_error("MapGridManager: Initialization has not bound StorageMapGridInfo");
  return *_storageMapGridInfo;
}

MapGridManager::MapLineup* MapGridManager::Find(int mapId) {
  auto it = unitsDic_.find(mapId);
  return it == unitsDic_.end() ? nullptr : &it->second;
}

void MapGridManager::Store(int mapId, const MapLineup& list) {
  Storage().GridLineup().SetItem(mapId, MapLineupText(list));
}

void MapGridManager::Initialization() {
  _storageMapGridInfo = StorageComponent().GetStorage<StorageMapGridInfo>(StorageMapGridInfo::StorageModukeKey);
  if (!_storageMapGridInfo) throw engine::MissingObjectError("StorageMapGridInfo cannot be loaded");
  ParseLocalData();
  // One map of the profile without a layout is enough to run the defaults. That is harmless for
  // the others, because AddMapLineup does not replace a layout that exists.
  bool missing = unitsDic_.empty();
  for (int mapId : UserInfo().mapList().Items()) missing = missing || Find(mapId) == nullptr;
  if (missing) NewUserDefaultLineup();
}

void MapGridManager::ParseLocalData() {
  unitsDic_.clear();
  for (const auto& [mapId, text] : Storage().GridLineup().Pairs()) {
    std::optional<MapLineup> list;
    try {
      list = ReadMapLineup(text);
    } catch (const engine::json::Error& e) {
      // The entry stays in the module untouched and its whole stored value is kept aside; the map
      // goes on as if it had no layout.
      const std::string backupKey = StorageComponent().KeepUnreadableText(StorageMapGridInfo::StorageModukeKey);
      engine::Debug::LogError(engine::Format(
          "The stored layout of map {0} in {1} cannot be read ({2}); its stored text is kept under {3} and the map "
          "is skipped",
          mapId, StorageMapGridInfo::StorageModukeKey, std::string(e.what()), backupKey));
      // If the profile lists this map, Initialization then builds a default layout and stores it
      // over the unreadable entry, which is why the text had to be kept first.
      continue;
    }
    // A stored null leaves the map without an entry, so it counts as missing.
    if (!list) continue;
    unitsDic_.emplace(mapId, std::move(*list));
  }
}

MapGridManager::MapLineup MapGridManager::DefaultMapLineup(int mapId) {
  const auto map = ConfMap::Get(mapId);
  if (!map) throw MissingConfRowError(ConfMap::TypeName, mapId);
  const int size = map->Size;
  // The row class serves one table at a time, so the map's own table must be selected before its
  // rows are read.
  ConfPlayerIsLandTerrain::ResetTableName(TableName(ConfPlayerIsLandTerrain::TypeName, mapId));
  MapLineup list;
  for (const auto& row : ConfPlayerIsLandTerrain::GetAll()) {
    for (int c = 1; c <= size; ++c) {
      // Table columns count from 1 and cells from 0, and rows run towards negative y: column 3 of
      // row 2 becomes (2, -2).
      if (auto cell = ParseCell(row->GetColInfo(c), {c - 1, Negated(row->ID)})) list.push_back(std::move(*cell));
    }
  }
  return list;
}

void MapGridManager::NewUserDefaultLineup() {
  // A copy: adding a map never changes the profile's list, but the list is the profile's.
  const std::vector<int> mapList = UserInfo().mapList().Items();
  for (int mapId : mapList) AddMapLineup(mapId, DefaultMapLineup(mapId));
}

void MapGridManager::AddMapLineup(int mapId, MapLineup list) {
  // An existing layout wins and is not stored again. The list may have been moved into the map, so
  // the text is made from the entry and not from the parameter.
  const auto [it, added] = unitsDic_.try_emplace(mapId, std::move(list));
  if (added) Store(mapId, it->second);
}

void MapGridManager::UpdateMapLineup(int mapId, MapLineup list) {
  MapLineup* current = Find(mapId);
  // A map without a layout is ignored; only AddMapLineup creates entries.
  if (!current) return;
  *current = std::move(list);
  Store(mapId, *current);
}

void MapGridManager::ForceSaveAll() {
  auto& stored = Storage().GridLineup();
  // Everything is rewritten from memory, so stored entries of maps that are not loaded disappear
  // here.
  stored.Clear();
  for (const auto& [mapId, list] : unitsDic_) stored.Add(mapId, MapLineupText(list));
}

void MapGridManager::SaveEditMapLineup(const std::vector<EditGridGroup>& mapGridGroups) {
  const int mapId = CurMapID();
  MapLineup* list = Find(mapId);
  if (!list) throw std::out_of_range(engine::Format("MapGridManager: map {0} has no layout", mapId));
  list->clear();
  for (const EditGridGroup& group : mapGridGroups)
    if (group.effectFloor > 0) list->emplace_back(group.effectFloor, group.stair, group.cell, group.topScene);
  Store(mapId, *list);
}

MapGridManager::MapLineup* MapGridManager::GetMapDataList(int mapId) {
  return Find(mapId);
}

void MapGridManager::SortMapData(int mapId) {
  MapLineup* list = Find(mapId);
  if (!list) return;
  // Orders by y, then x. As rows have negative y, the row furthest from 0 comes first: (0, -2)
  // stands before (0, -1).
  std::stable_sort(list->begin(), list->end(), [](const UserUnitGridData& a, const UserUnitGridData& b) {
    return a.Pos.y != b.Pos.y ? a.Pos.y < b.Pos.y : a.Pos.x < b.Pos.x;
  });
}

std::optional<std::map<int, MapGridManager::MapLineup>> MapGridManager::GetMapRowDataDic(int mapId) {
  const MapLineup* list = Find(mapId);
  if (!list) return std::nullopt;
  // Sorting happens in place, so `list` stays valid, and each row below is filled in rising x. The
  // rows are copies; changing them does not change the layout.
  SortMapData(mapId);
  std::map<int, MapLineup> rows;
  for (const UserUnitGridData& cell : *list) rows[cell.Pos.y].push_back(cell);
  return rows;
}

int MapGridManager::AppendMissing(MapLineup& list, const MapLineup& cells) {
  int appended = 0;
  for (const UserUnitGridData& cell : cells) {
    const bool present =
        std::any_of(list.begin(), list.end(), [&cell](const UserUnitGridData& c) { return c.Pos == cell.Pos; });
    if (present) continue;
    list.push_back(cell);
    ++appended;
  }
  return appended;
}

// The number of cells the map has is also the index of the next entry to award: with 10 cells and
// a GridsNum of 13, entries 10, 11 and 12 of TerrainGridList are taken. An equal count gives no
// value, and a map with more cells gives an empty list.
std::optional<MapGridManager::MapLineup> MapGridManager::ParseAwardGrid(int level) {
  const int mapId = CurMapID();
  const MapLineup* cells = GetMapDataList(mapId);
  if (!cells) throw std::out_of_range(engine::Format("MapGridManager: map {0} has no layout", mapId));
  const auto conf = ConfLevels::Get(level);
  if (!conf) throw MissingConfRowError(ConfLevels::TypeName, level);
  std::int64_t index = static_cast<std::int64_t>(cells->size());
  const std::int64_t gridsNum = conf->GridsNum;
  if (gridsNum == index) return std::nullopt;
  const auto decorated = std::count_if(cells->begin(), cells->end(), [](const UserUnitGridData& c) { return c.HasScene(); });
  // Cells that already have a scene count towards the level's trees: a TreeNum of 5 with 3
  // decorated cells puts a random decoration on the first 2 new cells. A negative rest adds none.
  std::int64_t trees = static_cast<std::int64_t>(conf->TreeNum) - decorated;
  MapLineup result;
  if (index >= gridsNum) return result;
  const GameConfig* config = GameConfig::Instance();
  if (!config) throw engine::MissingObjectError("GameConfig settings are missing");
  const std::vector<std::string>& grids = config->TerrainGridList;
  const std::vector<std::string>& decorations = config->TerrainDecorationList;
  for (; index < gridsNum; ++index) {
    if (index >= static_cast<std::int64_t>(grids.size()))
      throw std::out_of_range(engine::Format("GameConfig.TerrainGridList has no entry {0}", index));
    const auto parts = FormatUtils::Split(grids[static_cast<std::size_t>(index)], ',');
    // A skipped entry still uses up its index, so the award can be shorter than the difference.
    if (parts.size() < 2) continue;
    const int x = FormatUtils::TryParseInt(parts[0]).value_or(0);
    const int y = FormatUtils::TryParseInt(parts[1]).value_or(0);
    std::optional<std::string> scene;
    if (trees > 0) {
      if (decorations.empty()) throw std::out_of_range("GameConfig.TerrainDecorationList is empty");
      scene = decorations[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(decorations.size())))];
      --trees;
    }
    // The entry "3,4" becomes (3, -5), the form DefaultMapLineup gives to column 4 of row 5.
    result.emplace_back(1, std::vector<int>{}, engine::Vector2Int{x, Negated(WrappingAdd(y, 1))}, std::move(scene));
  }
  return result;
}

bool MapGridManager::SaveAwardGrid(int level, int mapId) {
  MapLineup* list = Find(mapId);
  if (!list) throw std::out_of_range(engine::Format("MapGridManager: map {0} has no layout", mapId));
  const auto award = ParseAwardGrid(level);
  if (!award || award->empty()) return false;
  const int appended = AppendMissing(*list, *award);
  // When every awarded position is taken already, nothing is reported or stored.
  if (appended == 0) return false;
  // The level before the given one is reported, so level 5 with 3 new cells sends "level:4
  // grid:3". The subtraction is done in 64 bits so that it cannot overflow.
  const std::string payload = engine::Format("level:{0} grid:{1}", static_cast<std::int64_t>(level) - 1, appended);
  if (engine::Ref<BIComponent> bi = GameClient::BI())
    bi->SendEvent("GetRes", payload);
  else
    engine::Debug::LogError("GameClient.BI is not set: the analytics event GetRes (" + payload + ") is not sent");
  Store(mapId, *list);
  return true;
}

bool MapGridManager::GmChangeLevelSaveAwardGrid() {
  // The layouts must be reset first, because ParseAwardGrid counts the current map's cells to find
  // where the award starts. The defaults are stored even when the method then returns false.
  unitsDic_.clear();
  NewUserDefaultLineup();
  const int mapId = CurMapID();
  const MapLineup* current = Find(mapId);
  if (!current) throw std::out_of_range(engine::Format("MapGridManager: map {0} has no layout", mapId));
  // The award is added to a copy, and UpdateMapLineup puts it in place and stores it in one step.
  MapLineup list = *current;
  const auto award = ParseAwardGrid(UserInfo().level());
  const int added = award ? AppendMissing(list, *award) : 0;
  if (added == 0) return false;
  UpdateMapLineup(mapId, std::move(list));
  return true;
}

int MapGridManager::CurMapID() const {
  return UserInfo().mapId();
}

void MapGridManager::SetCurMapID(int value) {
  UserInfo().SetmapId(value);
}

std::shared_ptr<CsvConfigeData::ConfGenRuleLineup> MapGridManager::LevelTerrainConfig() const {
  return CsvConfigeData::ConfGenRuleLineup::GetByResources(UserInfo().level());
}

int MapGridManager::PlayerTerrainValidRow() {
  MapLineup* list = Find(CurMapID());
  if (!list || list->empty()) return 0;
  // Sorted by falling y, the last cell is the furthest row, and its negated y is the row number:
  // -6 gives 6. The list keeps this order afterwards, so callers must not rely on an earlier
  // sorting.
  std::stable_sort(list->begin(), list->end(),
                   [](const UserUnitGridData& a, const UserUnitGridData& b) { return a.Pos.y > b.Pos.y; });
  return Negated(list->back().Pos.y);
}

int MapGridManager::LastColumnAfterSort() {
  MapLineup* list = Find(CurMapID());
  if (!list || list->empty()) return 0;
  std::stable_sort(list->begin(), list->end(),
                   [](const UserUnitGridData& a, const UserUnitGridData& b) { return a.Pos.x < b.Pos.x; });
  // The largest x counts from 0, so one is added to get a number of columns: 7 gives 8. This too
  // leaves the list in its new order.
  return WrappingAdd(list->back().Pos.x, 1);
}

int MapGridManager::PlayerTerrainValidColumn() {
  return LastColumnAfterSort();
}

int MapGridManager::PlayerTerrainColumnLimit() {
  return LastColumnAfterSort();
}

int MapGridManager::EnemyTerrainRowLimit() const {
  const auto rule = LevelTerrainConfig();
  if (!rule) throw MissingConfRowError(CsvConfigeData::ConfGenRuleLineup::TypeName, UserInfo().level());
  ConfIsLandTerrain::ResetTableName(TableName(ConfIsLandTerrain::TypeName, rule->TerrainID));
  // Counts every row of the level's terrain table, including rows without cells;
  // RefreshPlayerTerrainRowLimit looks at the cells instead.
  return static_cast<int>(ConfIsLandTerrain::GetAll().size());
}

int MapGridManager::EnemyTerrainColLimit() const {
  const auto rule = LevelTerrainConfig();
  if (!rule) throw MissingConfRowError(CsvConfigeData::ConfGenRuleLineup::TypeName, UserInfo().level());
  return GetTerrainColumnLimit(rule->TerrainID);
}

int MapGridManager::TotalMapGridValidRow() {
  return WrappingAdd(PlayerTerrainValidRow(), EnemyTerrainRowLimit());
}

int MapGridManager::GetTerrainColumnLimit(int terrainID) const {
  const auto rule = ConfBatchTerrainRule::GetByResources(terrainID);
  if (!rule) throw MissingConfRowError(ConfBatchTerrainRule::TypeName, terrainID);
  return rule->Column;
}

int MapGridManager::RefreshPlayerTerrainRowLimit(int terrainID) const {
  const int columns = GetTerrainColumnLimit(terrainID);
  ConfIsLandTerrain::ResetTableName(TableName(ConfIsLandTerrain::TypeName, terrainID));
  std::optional<int> largest;
  for (const auto& row : ConfIsLandTerrain::GetAll()) {
    bool hasCell = false;
    // A row counts as soon as one of its columns is not "999", and the loop stops there. The
    // result is the largest such row ID, or 0 when no row has a cell.
    for (int c = 1; c <= columns && !hasCell; ++c) hasCell = FormatUtils::Split(row->GetColInfo(c), ';')[0] != "999";
    if (hasCell && (!largest || row->ID > *largest)) largest = row->ID;
  }
  return largest.value_or(0);
}

std::optional<MapGridManager::MapLineup> MapGridManager::ReadMapLineup(std::string_view text) {
  std::optional<StoredLineup> stored = JsonTextSerializer::LoadJsonText<StoredLineup>(text);
  // A text that yields no value and a stored null both come back as no list, and ParseLocalData
  // skips them alike.
  if (!stored) return std::nullopt;
  return std::move(stored->cells);
}

std::string MapGridManager::MapLineupText(const MapLineup& list) {
  return JsonTextSerializer::ConvertToJson(list, true);
}
