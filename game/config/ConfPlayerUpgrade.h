/*
 * Pairs the columns of a player level table with typed fields, so that CsvHelper can fill one
 * object per data line.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// What an experience level allows.
class ConfPlayerUpgrade : public BaseConfData<ConfPlayerUpgrade> {
 public:
  static constexpr std::string_view TypeName = "ConfPlayerUpgrade";

  int ID = 0;
  // A cell with several ids must be quoted: "101,102" gives {101, 102}. An empty cell gives an
  // empty list.
  std::vector<int> TaskIds;
  int LineupLimit = 0;
  int GridNum = 0;
  int UnitMaxLv = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfPlayerUpgrade>& r) {
    r.Add("ID", &ConfPlayerUpgrade::ID).Add("TaskIds", &ConfPlayerUpgrade::TaskIds);
    r.Add("LineupLimit", &ConfPlayerUpgrade::LineupLimit).Add("GridNum", &ConfPlayerUpgrade::GridNum);
    r.Add("UnitMaxLv", &ConfPlayerUpgrade::UnitMaxLv);
  }
};

}  // namespace CsvConfigeData
