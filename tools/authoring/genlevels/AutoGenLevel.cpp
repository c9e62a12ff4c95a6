/*
 * Turns each lineup rule into a table of units standing on terrain cells. Both entry points pass
 * their rules to GenLevelData, which gets the free cells by area from the terrain table and the
 * wanted units by area from the rule text, then moves cells out of the free lists as units take
 * them. The chosen cells collect in a map of rows, which is completed, written as CSV and
 * returned. Reading a terrain repoints the shared terrain table, so rules are handled one after
 * another.
 */
#include "tools/authoring/genlevels/AutoGenLevel.h"

#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/MissingConfRowError.h"
#include "tools/authoring/AuthoringDataError.h"
#include "tools/authoring/ResourceTables.h"
#include "tools/authoring/TextPieces.h"
#include "tools/authoring/profile/ProfileUtils.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

using CsvConfigeData::ConfGenRuleLineup;
using CsvConfigeData::ConfIsLandLineup;
using CsvConfigeData::ConfIsLandTerrain;

namespace {

template <class V>
std::string AreaMapJson(const std::map<int, std::vector<V>>& areas) {
  engine::json::Json object = engine::json::Json::object();
  for (const auto& [area, list] : areas) {
    engine::json::Json items = engine::json::Json::array();
    for (const auto& item : list) items.push_back(item);
    object[std::to_string(area)] = std::move(items);
  }
  return engine::json::WriteCompact(object);
}

}  // namespace

void AutoGenLevel::GenAll() {
  for (const auto& rule : authoring::RequireAllByResources<ConfGenRuleLineup>()) GenLevelData(*rule);
}

// Reads the rule table through ProfileUtils, which logs and returns none when it is missing; that
// becomes an exception here. When no rule has this terrain id, nothing is written.
void AutoGenLevel::GenByMap(int mapId) {
  const auto rules = Pelvo::Utils::ProfileUtils::ReadCSVFile<ConfGenRuleLineup>("ConfGenRuleLineup");
  if (!rules) throw AuthoringDataError("table ConfGenRuleLineup is missing from the built-in resources");
  for (const auto& rule : *rules)
    if (rule.TerrainID == mapId) GenLevelData(rule);
}

std::vector<ConfIsLandLineup> AutoGenLevel::GenLevelData(const ConfGenRuleLineup& rule) {
  AreaGrids grids = ParseConfigTerrain(rule.TerrainID);
  const AreaUnits units = ParseConfigLineupRule(rule);
  engine::Debug::Log(" 解析地形格子数据  gridsDic=" + AreaMapJson(grids));
  engine::Debug::Log(" 解析士兵阵容数据  unitDic=" + AreaMapJson(units));

  std::map<int, ConfIsLandLineup> rows;  // by row ID
  // Areas are served from the rear forwards, and cells are borrowed only from lower numbers. Rear
  // units that overflow therefore take middle cells before the middle area's own entries are
  // placed.
  for (int area = EmAreaCount; area >= 1; --area) {
    const auto entries = units.find(area);
    if (entries == units.end()) continue;
    for (const UnitLineupInfo& entry : entries->second) {
      // The area is chosen once per entry. With 3 free cells, an entry of 5 places 3 units and
      // ends; the next entry of this area then starts its search one area lower.
      int k = area;
      while (k >= 1 && grids[k].empty()) {
        engine::Debug::LogFormat(" 本组格子全部占用 无格子可用 areaId=={0}", k);
        --k;
      }
      if (k < 1) {
        engine::Debug::LogErrorFormat(" 全部格子筛选 无格子可用 TerrainID=={0}", rule.TerrainID);
        break;  // the rest of this area finds no cell either
      }
      std::vector<GridInfo>& free = grids[k];
      for (int n = 0; n < entry.Num && !free.empty(); ++n) {
        const int count = static_cast<int>(free.size());
        int pick = draw(0, count);
        if (pick < 0 || pick >= count) pick = 0;  // a draw outside [0, count) takes the first cell
        GridInfo& cell = free[static_cast<std::size_t>(pick)];
        // The first unit on a row creates its record; later units on that row fill further columns
        // of the same record.
        auto [it, made] = rows.try_emplace(cell.Row);
        if (made) it->second.ID = cell.Row;
        it->second.SetColInfo(cell.Col, entry.BaseId);
        cell.IsEmpty = false;
        // Erased last because `cell` refers into this vector. Left in the list, the cell could be
        // drawn again and its unit overwritten.
        free.erase(free.begin() + pick);
      }
    }
  }

  // Fills gaps with rows that have only an ID: units on rows 2 and 4 add rows 1 and 3, so four
  // rows are written. Without any placed unit the list stays empty and the file gets just its
  // header.
  if (!rows.empty()) {
    const int last = rows.rbegin()->first;
    for (int id = 1; id <= last; ++id) {
      auto [it, made] = rows.try_emplace(id);
      if (made) it->second.ID = id;
    }
  }
  std::vector<ConfIsLandLineup> table;
  table.reserve(rows.size());
  for (auto& [id, row] : rows) table.push_back(std::move(row));
  Pelvo::Utils::ProfileUtils::WriteFileToCSV(engine::Format("AutoGenLineups/ConfIsLandLineup{0}", rule.ID), table);
  return table;
}

AutoGenLevel::AreaGrids AutoGenLevel::ParseConfigTerrain(int terrainId) {
  const std::string name = engine::Format("{0}{1}{2}", terrainPathPrefix, "ConfIsLandTerrain", terrainId);
  // One row type serves many terrain files, so its table name must be switched before the rows are
  // read. With the default prefix, id 5 reads "AutoGenTerrains/ConfIsLandTerrain5".
  ConfIsLandTerrain::ResetTableName(name);
  const auto terrain = authoring::RequireAllByResources<ConfIsLandTerrain>();
  const auto rule = GetTerrainRuleConfig(terrainId);
  if (!rule) throw MissingConfRowError("ConfBatchTerrainRule", terrainId);
  const int columns = rule->Column;

  const int rowCount = static_cast<int>(terrain.size());
  const auto parts = DivideRowParts(rowCount);
  engine::Debug::LogFormat(" 地形ID={0}, 地形有效行数：{1}, 计算分块Arr={2}", terrainId, rowCount,
                           engine::json::WriteCompact(engine::json::Json(parts)));

  AreaGrids grids;
  // Creates a list for each area up front, so an area without free cells still appears, empty, in
  // the log.
  for (int area = 1; area <= EmAreaCount; ++area) grids[area];
  for (int i = 0; i < rowCount; ++i) {
    const ConfIsLandTerrain& row = *terrain[static_cast<std::size_t>(i)];
    // Areas are contiguous blocks of rows in table order, not by row ID: 7 rows split 3, 2, 2, so
    // indices 0 to 2 are front, 3 and 4 middle, 5 and 6 rear.
    const EmArea area = i < parts[0] ? EmArea::Front : (i >= parts[0] + parts[1] ? EmArea::Rear : EmArea::Mid);
    for (int col = 1; col <= columns; ++col) {
      const std::string text = row.GetColInfo(col);
      if (text.empty()) continue;  // no text: no cell (also beyond the row's columns)
      const auto pieces = authoring::SplitPieces(text, ';');
      // Past this test, "1;2" yields a free cell while "1;2;7" does not, because its third piece
      // is filled.
      if (pieces[0] == "999") continue;
      if (pieces.size() >= 3 && !pieces[2].empty()) continue;  // a scene object stands there
      grids[static_cast<int>(area)].push_back({row.ID, col, true});
    }
  }
  return grids;
}

AutoGenLevel::AreaUnits AutoGenLevel::ParseConfigLineupRule(const ConfGenRuleLineup& rule) {
  AreaUnits units;
  // Points into the rule's own strings, so it must not outlive the call.
  struct Column {
    EmArea area;
    const char* name;
    const std::string* text;
  };
  const Column columns[] = {{EmArea::Front, "AreaFront", &rule.AreaFront},
                            {EmArea::Mid, "AreaMid", &rule.AreaMid},
                            {EmArea::Rear, "AreaRear", &rule.AreaRear}};
  for (const Column& column : columns) {
    try {
      units[static_cast<int>(column.area)] = ParseAreaLineup(*column.text);
    } catch (const AuthoringDataError& e) {
      // The inner parser knows just the text, so the row and column are added here for whoever has
      // to correct the table.
      throw AuthoringDataError("ConfGenRuleLineup row " + std::to_string(rule.ID) + ", " + column.name + ": " +
                               e.what());
    }
  }
  return units;
}

// "101:3,205:1" gives {101, 3} and {205, 1}; empty text gives no entries. A count of 0 is kept and
// later places nothing.
std::vector<UnitLineupInfo> AutoGenLevel::ParseAreaLineup(std::string_view text) {
  std::vector<UnitLineupInfo> entries;
  if (text.empty()) return entries;
  for (const auto part : authoring::SplitPieces(text, ',')) {
    const auto pieces = authoring::SplitPieces(part, ':');
    if (pieces.size() != 2) {
      engine::Debug::LogError("字段数量不匹配, 请重新配置数据!");
      continue;
    }
    const auto baseId = authoring::ParseInt(pieces[0]);
    const auto num = authoring::ParseInt(pieces[1]);
    if (!baseId || !num)
      throw AuthoringDataError("'" + std::string(baseId ? pieces[1] : pieces[0]) + "' of '" + std::string(part) +
                               "' is not a number");
    entries.push_back({*baseId, *num});
  }
  return entries;
}

std::array<int, EmAreaCount> AutoGenLevel::DivideRowParts(int rowCount) {
  std::array<int, EmAreaCount> parts{};
  if (rowCount <= 0) return parts;
  // The first rowCount % 3 parts get one row more: 8 rows give 3, 3, 2, and 2 rows give 1, 1, 0,
  // which leaves the rear without cells.
  for (int i = 0; i < EmAreaCount; ++i)
    parts[static_cast<std::size_t>(i)] = rowCount / EmAreaCount + (i < rowCount % EmAreaCount ? 1 : 0);
  return parts;
}

std::shared_ptr<ConfBatchTerrainRule> AutoGenLevel::GetTerrainRuleConfig(int terrainId) {
  return ConfBatchTerrainRule::GetByResources(terrainId);
}

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
