/*
 * Turns sea area lines into row objects; the two costs and the rate stay text here.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One sea area of the sea exploration.
class ConfSeaArea : public BaseConfData<ConfSeaArea> {
 public:
  static constexpr std::string_view TypeName = "ConfSeaArea";

  int ID = 0;
  int areaType = 0;
  int type = 0;
  // Text with commas must be quoted in the table; otherwise each comma starts a new cell and the
  // following columns shift.
  std::string cost;
  int costTime = 0;
  std::string rate;
  std::string cost_vip;

  static void DescribeColumns(CsvHandle::Refect<ConfSeaArea>& r) {
    r.Add("ID", &ConfSeaArea::ID).Add("areaType", &ConfSeaArea::areaType).Add("type", &ConfSeaArea::type);
    r.Add("cost", &ConfSeaArea::cost).Add("costTime", &ConfSeaArea::costTime).Add("rate", &ConfSeaArea::rate);
    r.Add("cost_vip", &ConfSeaArea::cost_vip);
  }
};

}  // namespace CsvConfigeData
