/*
 * Binds the terrain size columns to fields so that the base class can load and index them.
 * ConfBatchTerrainRule has similar fields, but each row class keeps its own table, so loading or
 * renaming one leaves the other untouched.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// Terrain generator sizes.
class ConfGenRuleTerrain : public BaseConfData<ConfGenRuleTerrain> {
 public:
  static constexpr std::string_view TypeName = "ConfGenRuleTerrain";

  int ID = 0;
  int Row = 0;
  int Column = 0;
  int CellCount = 0;
  int DecorationCount = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfGenRuleTerrain>& r) {
    r.Add("ID", &ConfGenRuleTerrain::ID).Add("Row", &ConfGenRuleTerrain::Row);
    r.Add("Column", &ConfGenRuleTerrain::Column).Add("CellCount", &ConfGenRuleTerrain::CellCount);
    r.Add("DecorationCount", &ConfGenRuleTerrain::DecorationCount);
  }
};

}  // namespace CsvConfigeData
