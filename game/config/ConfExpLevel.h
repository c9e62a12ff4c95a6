/*
 * Gives the experience figure of a level through Get, which matches the ID column rather than the
 * row's position and returns null for an unknown level.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// Experience needed to leave a level.
class ConfExpLevel : public BaseConfData<ConfExpLevel> {
 public:
  static constexpr std::string_view TypeName = "ConfExpLevel";

  int ID = 0;
  int Exp = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfExpLevel>& r) {
    r.Add("ID", &ConfExpLevel::ID).Add("Exp", &ConfExpLevel::Exp);
  }
};

}  // namespace CsvConfigeData
