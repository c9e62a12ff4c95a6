/*
 * Describes skill lines to the CSV reader as a mix of whole numbers, floats and one text column.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One hero skill.
class ConfSkillModel : public BaseConfData<ConfSkillModel> {
 public:
  static constexpr std::string_view TypeName = "ConfSkillModel";

  int ID = 0;
  std::string Name;
  // Not the same column as ID: Refect::Find compares names exactly, case included, so the header
  // "Id" fills this field and "ID" the other one.
  int Id = 0;
  int Lv = 0;
  int Dmg = 0;
  int X = 0;
  int Y = 0;
  int Z = 0;
  float TriggerRatio = 0.f;
  int AffectedNum = 0;
  float BuffId = 0.f;
  float BulletSpeed = 0.f;

  static void DescribeColumns(CsvHandle::Refect<ConfSkillModel>& r) {
    r.Add("ID", &ConfSkillModel::ID).Add("Name", &ConfSkillModel::Name).Add("Id", &ConfSkillModel::Id);
    r.Add("Lv", &ConfSkillModel::Lv).Add("Dmg", &ConfSkillModel::Dmg).Add("X", &ConfSkillModel::X);
    r.Add("Y", &ConfSkillModel::Y).Add("Z", &ConfSkillModel::Z);
    r.Add("TriggerRatio", &ConfSkillModel::TriggerRatio).Add("AffectedNum", &ConfSkillModel::AffectedNum);
    r.Add("BuffId", &ConfSkillModel::BuffId).Add("BulletSpeed", &ConfSkillModel::BulletSpeed);
  }
};

}  // namespace CsvConfigeData
