/*
 * Holds the text cells of one island row in eleven separate fields and also offers them as an
 * indexed list of member pointers. Code that has a column number can thereby reach the matching
 * field without a switch.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"
#include "game/config/IslandRowColumns.h"

namespace CsvConfigeData {

// Scenery object names of one island row (tables "ConfScenery" + number).
class ConfScenery : public BaseConfData<ConfScenery>, public IslandRowColumns<ConfScenery, std::string, 11> {
 public:
  static constexpr std::string_view TypeName = "ConfScenery";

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

  static void DescribeColumns(CsvHandle::Refect<ConfScenery>& r) { DescribeIslandColumns(r); }

  // The column fields in column order.
  static const std::array<std::string ConfScenery::*, 11>& Columns() {
    // Position i holds field i + 1, so row.*Columns()[0] is Col1. Fewer than 11 entries would
    // still compile and leave null member pointers at the end.
    static const std::array<std::string ConfScenery::*, 11> columns{
        &ConfScenery::Col1, &ConfScenery::Col2,  &ConfScenery::Col3, &ConfScenery::Col4,
        &ConfScenery::Col5, &ConfScenery::Col6,  &ConfScenery::Col7, &ConfScenery::Col8,
        &ConfScenery::Col9, &ConfScenery::Col10, &ConfScenery::Col11};
    return columns;
  }
};

}  // namespace CsvConfigeData
