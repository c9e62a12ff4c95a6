/*
 * Supplies the values of a unit at one level; no separate level column is bound, so the key has to
 * carry it.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// One unit kind at one level, keyed by the unit key BaseID * 100 + Lv.
class ConfUnitGrowth : public BaseConfData<ConfUnitGrowth> {
 public:
  static constexpr std::string_view TypeName = "ConfUnitGrowth";

  // By the key formula, kind 12 at level 3 is 1203. Levels must stay below 100, or kind 12 at
  // level 100 would share 1300 with kind 13 at level 0.
  int ID = 0;
  std::string Name;
  int MaxHp = 0;
  int Atk = 0;
  float AtkSpeed = 0.f;
  float AtkCDTime = 0.f;
  int Rage = 0;
  int CombatAbility = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfUnitGrowth>& r) {
    r.Add("ID", &ConfUnitGrowth::ID).Add("Name", &ConfUnitGrowth::Name).Add("MaxHp", &ConfUnitGrowth::MaxHp);
    r.Add("Atk", &ConfUnitGrowth::Atk).Add("AtkSpeed", &ConfUnitGrowth::AtkSpeed);
    r.Add("AtkCDTime", &ConfUnitGrowth::AtkCDTime).Add("Rage", &ConfUnitGrowth::Rage);
    r.Add("CombatAbility", &ConfUnitGrowth::CombatAbility);
  }
};

}  // namespace CsvConfigeData
