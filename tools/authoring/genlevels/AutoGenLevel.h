#pragma once
// Writes the enemy lineup table of a level: the free cells of a generated terrain are split into
// a front, a middle and a rear area by rows, and each lineup rule entry is placed on random free
// cells of its area, falling back to lower-numbered areas once an area is full.
//
// Output: "AutoGenLineups/ConfIsLandLineup<rule ID>.csv" in the table folder, rows 1 to the last
// row holding a unit, twelve ints per line. A missing input table or terrain rule row raises
// (AuthoringDataError, MissingConfRowError); tables written before stay.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/config/ConfIsLandLineup.h"
#include "tools/authoring/AuthoringDataError.h"
#include "tools/authoring/RangeDraw.h"
#include "tools/authoring/genlevels/EmArea.h"
#include "tools/authoring/genlevels/GridInfo.h"
#include "tools/authoring/genlevels/UnitLineupInfo.h"

namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool {

class AutoGenLevel {
 public:
  using AreaGrids = std::map<int, std::vector<GridInfo>>;        // area 1..3 -> free cells
  using AreaUnits = std::map<int, std::vector<UnitLineupInfo>>;  // area 1..3 -> entries

  std::string terrainPathPrefix = "AutoGenTerrains/";
  // Picks the free cell of each unit.
  RangeDraw draw = EngineRangeDraw();

  // Every rule of the built-in resource table "ConfGenRuleLineup", in file order.
  void GenAll();
  // The rules of "ConfGenRuleLineup" whose TerrainID is `mapId`, in file order.
  void GenByMap(int mapId);
  // Generates and writes one lineup table; returns its rows as written.
  std::vector<CsvConfigeData::ConfIsLandLineup> GenLevelData(const CsvConfigeData::ConfGenRuleLineup& rule);

  // The free cells of terrain `terrainId` by area. Points the terrain row table at
  // terrainPathPrefix + "ConfIsLandTerrain" + id (it stays so for later readers).
  AreaGrids ParseConfigTerrain(int terrainId);
  // Area 1 from AreaFront, 2 from AreaMid, 3 from AreaRear; a non-numeric piece raises
  // AuthoringDataError naming the rule and the column.
  AreaUnits ParseConfigLineupRule(const CsvConfigeData::ConfGenRuleLineup& rule);
  // "unit:count" entries separated by ","; a part without exactly one ':' is logged and skipped,
  // a piece that is not a number raises AuthoringDataError.
  std::vector<UnitLineupInfo> ParseAreaLineup(std::string_view text);
  // Row i (0-based) counts to part i mod 3: 7 rows give 3, 2, 2.
  static std::array<int, EmAreaCount> DivideRowParts(int rowCount);
  // The terrain rule row of that id from the built-in resources; null when absent.
  std::shared_ptr<ConfBatchTerrainRule> GetTerrainRuleConfig(int terrainId);
};

}  // namespace Functions::AAACustomCore::CrossProCommon::Scripts::GenLevelsTool
