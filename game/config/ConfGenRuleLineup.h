#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// Per level: the terrain tables of both islands and the lineup generator's area rules (built-in resources).
class ConfGenRuleLineup : public BaseConfData<ConfGenRuleLineup> {
 public:
  static constexpr std::string_view TypeName = "ConfGenRuleLineup";

  int ID = 0;
  int TerrainID = 0;
  int PlayerTerrainID = 0;
  std::string AreaFront;
  std::string AreaMid;
  std::string AreaRear;
  std::string AreaBuilding;

  static void DescribeColumns(CsvHandle::Refect<ConfGenRuleLineup>& r) {
    r.Add("ID", &ConfGenRuleLineup::ID).Add("TerrainID", &ConfGenRuleLineup::TerrainID);
    r.Add("PlayerTerrainID", &ConfGenRuleLineup::PlayerTerrainID);
    r.Add("AreaFront", &ConfGenRuleLineup::AreaFront).Add("AreaMid", &ConfGenRuleLineup::AreaMid);
    r.Add("AreaRear", &ConfGenRuleLineup::AreaRear).Add("AreaBuilding", &ConfGenRuleLineup::AreaBuilding);
  }
};

}  // namespace CsvConfigeData
