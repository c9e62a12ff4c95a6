#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"
#include "game/config/IslandRowColumns.h"

namespace CsvConfigeData {

// Enemy lineup of one island row: the unit key on each cell, 0 for none (tables "ConfIsLandLineup" + level id).
class ConfIsLandLineup : public BaseConfData<ConfIsLandLineup>, public IslandRowColumns<ConfIsLandLineup, int, 11> {
 public:
  static constexpr std::string_view TypeName = "ConfIsLandLineup";

  int ID = 0;
  int Col1 = 0;
  int Col2 = 0;
  int Col3 = 0;
  int Col4 = 0;
  int Col5 = 0;
  int Col6 = 0;
  int Col7 = 0;
  int Col8 = 0;
  int Col9 = 0;
  int Col10 = 0;
  int Col11 = 0;

  // Sets column 1 to 11; other numbers are ignored.
  void SetColInfo(int col, int value) { SetColumn(col, value); }

  static void DescribeColumns(CsvHandle::Refect<ConfIsLandLineup>& r) { DescribeIslandColumns(r); }

  // The column fields in column order.
  static const std::array<int ConfIsLandLineup::*, 11>& Columns() {
    static const std::array<int ConfIsLandLineup::*, 11> columns{
        &ConfIsLandLineup::Col1, &ConfIsLandLineup::Col2,  &ConfIsLandLineup::Col3, &ConfIsLandLineup::Col4,
        &ConfIsLandLineup::Col5, &ConfIsLandLineup::Col6,  &ConfIsLandLineup::Col7, &ConfIsLandLineup::Col8,
        &ConfIsLandLineup::Col9, &ConfIsLandLineup::Col10, &ConfIsLandLineup::Col11};
    return columns;
  }
};

}  // namespace CsvConfigeData
