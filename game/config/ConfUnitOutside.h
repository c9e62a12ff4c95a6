#pragma once

#include <string>
#include <string_view>

#include "game/config/BaseConfData.h"

namespace CsvConfigeData {

// What an enemy unit key pays when it dies in battle.
class ConfUnitOutside : public BaseConfData<ConfUnitOutside> {
 public:
  static constexpr std::string_view TypeName = "ConfUnitOutside";

  int ID = 0;
  int DeathAwardCoinCount = 0;
  int CombatAbility = 0;
  int RewardExp = 0;

  static void DescribeColumns(CsvHandle::Refect<ConfUnitOutside>& r) {
    r.Add("ID", &ConfUnitOutside::ID).Add("DeathAwardCoinCount", &ConfUnitOutside::DeathAwardCoinCount);
    r.Add("CombatAbility", &ConfUnitOutside::CombatAbility).Add("RewardExp", &ConfUnitOutside::RewardExp);
  }
};

}  // namespace CsvConfigeData
