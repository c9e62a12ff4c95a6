/*
 * Lets the CSV reader fill unit kind objects by looking up each header name in the list that
 * DescribeColumns builds.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One unit kind, keyed by its kind id (`BaseID`).
class ConfUnitBasic : public BaseConfData<ConfUnitBasic> {
 public:
  static constexpr std::string_view TypeName = "ConfUnitBasic";

  int ID = 0;
  std::string Name;
  int Type = 0;
  int AtkType = 0;
  // When conversion yields no value the reader assigns 0; a CsvError instead ends the whole read,
  // with line and column added to its message.
  float MoveSpeed = 0.f;
  float SelectRange = 0.f;
  float AtkRange = 0.f;
  float BodyX = 0.f;
  float BodyY = 0.f;
  float BodyZ = 0.f;
  int Occupation = 0;
  int AffectedNum = 0;
  float TriggerAngle = 0.f;

  // The string is the column name in the table, so a member can be renamed without touching the
  // tables as long as its string stays.
  static void DescribeColumns(CsvHandle::Refect<ConfUnitBasic>& r) {
    r.Add("ID", &ConfUnitBasic::ID).Add("Name", &ConfUnitBasic::Name).Add("Type", &ConfUnitBasic::Type);
    r.Add("AtkType", &ConfUnitBasic::AtkType).Add("MoveSpeed", &ConfUnitBasic::MoveSpeed);
    r.Add("SelectRange", &ConfUnitBasic::SelectRange).Add("AtkRange", &ConfUnitBasic::AtkRange);
    r.Add("BodyX", &ConfUnitBasic::BodyX).Add("BodyY", &ConfUnitBasic::BodyY);
    r.Add("BodyZ", &ConfUnitBasic::BodyZ).Add("Occupation", &ConfUnitBasic::Occupation);
    r.Add("AffectedNum", &ConfUnitBasic::AffectedNum).Add("TriggerAngle", &ConfUnitBasic::TriggerAngle);
  }
};

}  // namespace CsvConfigeData
