#pragma once
// The layout of the player's island per map: built from the player terrain tables on the first
// run, stored per map as compact JSON in StorageMapGridInfo, read back at start-up, grown by the
// award cells of won levels; answers the size questions about both islands.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/mapgrid/UserUnitGridData.h"
#include "game/shell/LazySingleton.h"
#include "game/storage/StorageMapGridInfo.h"

class MapGridManager : public LazySingleton<MapGridManager> {
 public:
  using MapLineup = std::vector<UserUnitGridData>;
  // Map id to its live list. A list keeps its place while other maps come and go, so a pointer
  // from GetMapDataList stays valid.
  using MapLineupDic = std::map<int, MapLineup>;

  // One cell group of the map editor, as SaveEditMapLineup takes it.
  struct EditGridGroup {
    int effectFloor = 0;
    std::vector<int> stair;
    engine::Vector2Int cell;
    // The scenery of the group's top tile view.
    std::optional<std::string> topScene;
  };

  // Binds the storage module, reads the stored layouts and builds the default layout of every map
  // of the profile that has none.
  void Initialization();
  // Reads every stored layout (storage order). An empty text is skipped; a text the reader
  // rejects is logged with its map id, its preference value kept aside, and skipped.
  void ParseLocalData();
  // The default layout of every map of the profile's map list (AddMapLineup: known maps stay).
  void NewUserDefaultLineup();
  // Adds and stores the map's list unless the map is known.
  void AddMapLineup(int mapId, MapLineup list);
  // Replaces and stores the map's list when the map is known.
  void UpdateMapLineup(int mapId, MapLineup list);
  // Writes every map's text anew, in map id order.
  void ForceSaveAll();
  // The map editor's save: the current map refilled from the groups with floors above 0.
  void SaveEditMapLineup(const std::vector<EditGridGroup>& mapGridGroups);

  // The live list of a map; null when the map has none.
  MapLineup* GetMapDataList(int mapId);
  // Sorts the map's list in place by row, then column.
  void SortMapData(int mapId);
  // The map's cells grouped by row, rows ascending (sorts the live list first).
  std::optional<std::map<int, MapLineup>> GetMapRowDataDic(int mapId);

  // Appends the award cells of `level` missing from the map, sends "GetRes" and stores the map.
  bool SaveAwardGrid(int level, int mapId);
  // The cells the current map lacks at `level`; none when the level's cell count is reached.
  std::optional<MapLineup> ParseAwardGrid(int level);
  // Debug level change: every map back to its default, then the award cells of the profile's level.
  bool GmChangeLevelSaveAwardGrid();

  // The profile's current map.
  int CurMapID() const;
  void SetCurMapID(int value);
  // The lineup rule row of the profile's level (built-in resources); null when absent.
  std::shared_ptr<CsvConfigeData::ConfGenRuleLineup> LevelTerrainConfig() const;
  // Rows of the player's island; sorts the current map's list by row, descending.
  int PlayerTerrainValidRow();
  // Columns of the player's island; both sort the current map's list by column, ascending.
  int PlayerTerrainValidColumn();
  int PlayerTerrainColumnLimit();
  // Rows of the enemy terrain table of the current level.
  int EnemyTerrainRowLimit() const;
  // Columns of the enemy terrain of the current level.
  int EnemyTerrainColLimit() const;
  int TotalMapGridValidRow();
  int GetTerrainColumnLimit(int terrainID) const;
  // The largest row id of the terrain table with a cell among its first Column columns; 0 for none.
  int RefreshPlayerTerrainRowLimit(int terrainID) const;

  const MapLineupDic& UnitsDic() const { return unitsDic_; }

  // The default layout of one map from "ConfPlayerIsLandTerrain" + map id and the map's size.
  static MapLineup DefaultMapLineup(int mapId);
  // A stored map text: none for an empty text or JSON null; engine::json::Error when the reader
  // rejects it.
  static std::optional<MapLineup> ReadMapLineup(std::string_view text);
  // The stored form of a map: compact JSON.
  static std::string MapLineupText(const MapLineup& list);

 private:
  LocalStorage::StorageMapGridInfo& Storage() const;
  MapLineup* Find(int mapId);
  void Store(int mapId, const MapLineup& list);
  // Appends the cells whose position the list lacks; the number appended.
  static int AppendMissing(MapLineup& list, const MapLineup& cells);
  int LastColumnAfterSort();

  LocalStorage::StorageMapGridInfo* _storageMapGridInfo = nullptr;
  MapLineupDic unitsDic_;
};
