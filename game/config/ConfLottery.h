/*
 * Ties the lottery columns to fields, from which the base class builds one shared row per ID. A
 * repeated ID makes the whole load fail with ConfLoadError, so no row silently replaces another.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// A chest lottery.
class ConfLottery : public BaseConfData<ConfLottery> {
 public:
  static constexpr std::string_view TypeName = "ConfLottery";

  int ID = 0;
  std::string ChestName;
  std::string ChestCost;
  float RateLevel_First = 0.f;
  float RateLevel_Second = 0.f;

  static void DescribeColumns(CsvHandle::Refect<ConfLottery>& r) {
    r.Add("ID", &ConfLottery::ID).Add("ChestName", &ConfLottery::ChestName);
    r.Add("ChestCost", &ConfLottery::ChestCost).Add("RateLevel_First", &ConfLottery::RateLevel_First);
    r.Add("RateLevel_Second", &ConfLottery::RateLevel_Second);
  }
};

}  // namespace CsvConfigeData
