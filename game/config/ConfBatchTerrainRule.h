/*
 * Holds terrain sizes and counts as rows that the base class loads once and looks up by ID. When
 * read through GetByResources, a missing text is logged and leaves the table empty, so lookups
 * return null instead of throwing.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

// Per terrain id: its size and the generator's counts (built-in resources).
class ConfBatchTerrainRule : public BaseConfData<ConfBatchTerrainRule> {
 public:
  static constexpr std::string_view TypeName = "ConfBatchTerrainRule";

  int ID = 0;
  int Row = 0;
  int Column = 0;
  std::string island;
  int DecorationCount = 0;
  int CellCount = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfBatchTerrainRule>& r) {
    r.Add("ID", &ConfBatchTerrainRule::ID).Add("Row", &ConfBatchTerrainRule::Row);
    r.Add("Column", &ConfBatchTerrainRule::Column).Add("island", &ConfBatchTerrainRule::island);
    r.Add("DecorationCount", &ConfBatchTerrainRule::DecorationCount);
    r.Add("CellCount", &ConfBatchTerrainRule::CellCount);
  }
};
