/*
 * Describes a level's row and leaves loading, caching and lookup by ID to the base class. GetAll
 * keeps the order of the file, so its last element gives the highest level only while the table's
 * lines are sorted by ascending ID; nothing here sorts them.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One level; the last row's ID is the highest level.
class ConfLevels : public BaseConfData<ConfLevels> {
 public:
  static constexpr std::string_view TypeName = "ConfLevels";

  int ID = 0;
  int LineupID = 0;
  int EnemyMapID = 0;
  int PlayerMapID = 0;
  int SceneryID = 0;
  float LimitTime = 0.f;
  std::string AwardRes;
  int GridsNum = 0;
  int TreeNum = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfLevels>& r) {
    r.Add("ID", &ConfLevels::ID).Add("LineupID", &ConfLevels::LineupID);
    r.Add("EnemyMapID", &ConfLevels::EnemyMapID).Add("PlayerMapID", &ConfLevels::PlayerMapID);
    r.Add("SceneryID", &ConfLevels::SceneryID).Add("LimitTime", &ConfLevels::LimitTime);
    r.Add("AwardRes", &ConfLevels::AwardRes).Add("GridsNum", &ConfLevels::GridsNum);
    r.Add("TreeNum", &ConfLevels::TreeNum);
  }
};

}  // namespace CsvConfigeData
