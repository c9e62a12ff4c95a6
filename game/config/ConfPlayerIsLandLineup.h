/*
 * Reads the starting lineup, one island row per table line with eleven integer cells. The base
 * class loads and indexes the rows, while the column helper gets at the cells through the member
 * pointers that Columns lists.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"
#include "game/config/IslandRowColumns.h"

namespace CsvConfigeData {

// Starting lineup of a new player, one island row (placed at row minus ID).
class ConfPlayerIsLandLineup : public BaseConfData<ConfPlayerIsLandLineup>,
                               public IslandRowColumns<ConfPlayerIsLandLineup, int, 11> {
 public:
  static constexpr std::string_view TypeName = "ConfPlayerIsLandLineup";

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

  static void DescribeColumns(CsvHandle::Refect<ConfPlayerIsLandLineup>& r) { DescribeIslandColumns(r); }

  // The column fields in column order.
  static const std::array<int ConfPlayerIsLandLineup::*, 11>& Columns() {
    // Position counts: index 0 is Col1 and index 10 is Col11. The length matches the 11 given to
    // IslandRowColumns, and a forgotten entry would leave a null member pointer at the end.
    static const std::array<int ConfPlayerIsLandLineup::*, 11> columns{
        &ConfPlayerIsLandLineup::Col1,  &ConfPlayerIsLandLineup::Col2, &ConfPlayerIsLandLineup::Col3,
        &ConfPlayerIsLandLineup::Col4,  &ConfPlayerIsLandLineup::Col5, &ConfPlayerIsLandLineup::Col6,
        &ConfPlayerIsLandLineup::Col7,  &ConfPlayerIsLandLineup::Col8, &ConfPlayerIsLandLineup::Col9,
        &ConfPlayerIsLandLineup::Col10, &ConfPlayerIsLandLineup::Col11};
    return columns;
  }
};

}  // namespace CsvConfigeData
