/*
 * Maps a condition table to typed rows, cached per class by the base. If loading through Get
 * throws, the table is not marked as loaded, so the next lookup tries again.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One completion condition.
class ConfCondition : public BaseConfData<ConfCondition> {
 public:
  static constexpr std::string_view TypeName = "ConfCondition";

  int ID = 0;
  int Type = 0;
  int Operator = 0;
  // A list read from a single column.
  std::vector<int> Args;

  static void DescribeColumns(CsvHandle::Refect<ConfCondition>& r) {
    r.Add("ID", &ConfCondition::ID).Add("Type", &ConfCondition::Type).Add("Operator", &ConfCondition::Operator);
    r.Add("Args", &ConfCondition::Args);
  }
};

}  // namespace CsvConfigeData
