/*
 * Reads a starting island as rows of six text cells. One table is held at a time for the class:
 * ResetTableName selects another map's table, and the next lookup replaces the rows, though
 * pointers already handed out stay valid.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"
#include "game/config/IslandRowColumns.h"

namespace CsvConfigeData {

// Starting island of a player map, one row (tables "ConfPlayerIsLandTerrain" + map id).
class ConfPlayerIsLandTerrain : public BaseConfData<ConfPlayerIsLandTerrain>,
                                public IslandRowColumns<ConfPlayerIsLandTerrain, std::string, 6> {
 public:
  // Used only until ResetTableName sets a name, such as this text followed by 3 for map 3.
  static constexpr std::string_view TypeName = "ConfPlayerIsLandTerrain";

  int ID = 0;
  std::string Col1;
  std::string Col2;
  std::string Col3;
  std::string Col4;
  std::string Col5;
  std::string Col6;

  static void DescribeColumns(CsvHandle::Refect<ConfPlayerIsLandTerrain>& r) { DescribeIslandColumns(r); }

  // The column fields in column order.
  static const std::array<std::string ConfPlayerIsLandTerrain::*, 6>& Columns() {
    // Index 0 is Col1 and index 5 is Col6.
    static const std::array<std::string ConfPlayerIsLandTerrain::*, 6> columns{
        &ConfPlayerIsLandTerrain::Col1, &ConfPlayerIsLandTerrain::Col2, &ConfPlayerIsLandTerrain::Col3,
        &ConfPlayerIsLandTerrain::Col4, &ConfPlayerIsLandTerrain::Col5, &ConfPlayerIsLandTerrain::Col6};
    return columns;
  }
};

}  // namespace CsvConfigeData
