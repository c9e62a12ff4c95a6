/*
 * Supplies player map rows by ID. The rows are shared pointers into one table, so a change made
 * through one is seen by every other holder.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One player map.
class ConfMap : public BaseConfData<ConfMap> {
 public:
  static constexpr std::string_view TypeName = "ConfMap";

  int ID = 0;
  int UnlockExpLv = 0;
  int Size = 0;
  std::string Icon;

  static void DescribeColumns(CsvHandle::Refect<ConfMap>& r) {
    r.Add("ID", &ConfMap::ID).Add("UnlockExpLv", &ConfMap::UnlockExpLv).Add("Size", &ConfMap::Size);
    r.Add("Icon", &ConfMap::Icon);
  }
};

}  // namespace CsvConfigeData
