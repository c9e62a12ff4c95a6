#pragma once
// Batch generator of enemy island terrains: for each terrain rule it draws how many cells each
// row gets (filling the rule's `island`), builds the rows with the cells centred, scatters forest
// decorations over them and writes "AutoGenTerrains/ConfIsLandTerrain<ID>.csv" in the table
// folder. A rule with Row below 1 and cells to place, or with Column outside 3..11, is logged as
// an error and skipped.

#include <memory>
#include <string>
#include <vector>

#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfIsLandTerrain.h"
#include "tools/authoring/RangeDraw.h"

class MapReadQuickly {
 public:
  // The smallest row size of the latest split.
  int minPrivate = 0;
  // Row sizes and decorations are drawn from it.
  RangeDraw draw = EngineRangeDraw();

  // Editor folders under the application's data folder; nothing reads them.
  static const std::string& EditIslandTerrainPath();
  static const std::string& ExportEditIslandTerrainPath();

  // Fills `island` and writes the terrain table of each rule, in order; returns the IDs of the
  // rules skipped as unusable.
  std::vector<int> CreatTerrain(const std::vector<std::shared_ptr<ConfBatchTerrainRule>>& rules);
  // Why a rule cannot be generated (empty when it can).
  static std::string RuleFault(const ConfBatchTerrainRule& rule);

  // Row sizes for `cellCount` cells in at most `maxRow` rows of up to `maxCol` cells, joined by
  // ";" (empty for no cells). Sets minPrivate.
  std::string SplitGridNum(int cellCount, int maxRow, int maxCol);
  // Places a remainder smaller than the minimum row: spread over the earlier rows, or the last
  // row lifted to the minimum by taking cells from the fullest rows; true when done.
  bool CheckEmpty(std::vector<int>& sizes, int remainder, int maxCol);

  // Builds, decorates and writes the terrain table of a rule whose `island` is set; returns it.
  std::vector<CsvConfigeData::ConfIsLandTerrain> CreatOneLevelTerrain(const ConfBatchTerrainRule& rule);
  // Row `row` with `count` cells centred in `maxCol` columns ("1;0", else "999"); adds row * 100 +
  // column of each row end to `ends` and of each other cell to `inner`.
  CsvConfigeData::ConfIsLandTerrain CreatOneTerrain(int row, int maxCol, int count, std::vector<int>& ends,
                                                    std::vector<int>& inner);
  // Appends ";Forest_ice" to a cell that has text and no forest yet.
  void AddForest(CsvConfigeData::ConfIsLandTerrain& terrain, int col);

  // Writes folder + "/" + fileName + ".csv": the header line, then each row's cells separated by
  // "," and ended by a line feed. Cells are written as they are (no quoting).
  static void Save(const std::string& folder, const std::string& fileName, const std::string& header,
                   const std::vector<std::vector<std::string>>& rows);

  // Not built by the generator: no rows.
  std::string SplitGridNumCircle(int cellCount, int maxRow, int maxCol);
  // Reads nothing.
  void ReadData(std::vector<CsvConfigeData::ConfIsLandTerrain>& rows, const std::string& path,
                const std::string& fileName);
};
