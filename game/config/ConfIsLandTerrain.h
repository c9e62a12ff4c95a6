#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"
#include "game/config/IslandRowColumns.h"

namespace CsvConfigeData {

// Terrain of one island row: each cell's text "floor;stairs;scenery", "999" for no cell (tables "ConfIsLandTerrain" +
// terrain id). An empty cell reads as an empty text.
class ConfIsLandTerrain : public BaseConfData<ConfIsLandTerrain>,
                          public IslandRowColumns<ConfIsLandTerrain, std::string, 11> {
 public:
  static constexpr std::string_view TypeName = "ConfIsLandTerrain";
  static constexpr int MaxSize = 11;
  static int GetMaxSize() { return MaxSize; }

  int ID = 0;
  std::string Col1;
  std::string Col2;
  std::string Col3;
  std::string Col4;
  std::string Col5;
  std::string Col6;
  std::string Col7;
  std::string Col8;
  std::string Col9;
  std::string Col10;
  std::string Col11;

  ConfIsLandTerrain() = default;
  // A row of the authoring tools: its id and the first six cells.
  ConfIsLandTerrain(int id, std::string c1, std::string c2, std::string c3, std::string c4, std::string c5,
                    std::string c6)
      : ID(id),
        Col1(std::move(c1)),
        Col2(std::move(c2)),
        Col3(std::move(c3)),
        Col4(std::move(c4)),
        Col5(std::move(c5)),
        Col6(std::move(c6)) {}
  // Sets the id and every cell to one text.
  void InitData(int id, const std::string& text) {
    ID = id;
    SetEveryColumn(text);
  }
  // Sets column 1 to 11; other numbers are ignored.
  void SetColInfo(int col, std::string value) { SetColumn(col, std::move(value)); }

  static void DescribeColumns(CsvHandle::Refect<ConfIsLandTerrain>& r) { DescribeIslandColumns(r); }

  // The column fields in column order.
  static const std::array<std::string ConfIsLandTerrain::*, 11>& Columns() {
    static const std::array<std::string ConfIsLandTerrain::*, 11> columns{
        &ConfIsLandTerrain::Col1, &ConfIsLandTerrain::Col2,  &ConfIsLandTerrain::Col3, &ConfIsLandTerrain::Col4,
        &ConfIsLandTerrain::Col5, &ConfIsLandTerrain::Col6,  &ConfIsLandTerrain::Col7, &ConfIsLandTerrain::Col8,
        &ConfIsLandTerrain::Col9, &ConfIsLandTerrain::Col10, &ConfIsLandTerrain::Col11};
    return columns;
  }
};

}  // namespace CsvConfigeData
