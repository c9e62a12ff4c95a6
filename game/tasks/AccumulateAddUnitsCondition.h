#pragma once

#include "game/tasks/ConditionBase.h"

// Units gained, by unit key: Args[0] is the counter's key, Args[1] the required value.
class AccumulateAddUnitsCondition : public Functions::Condition::ConditionBase {
 public:
  AccumulateAddUnitsCondition() : ConditionBase(EmConditionType::AccumulateAddBarrackUnit) {}
  int GetCurrentNumber(int conditionID) override;
  int GetRequiredNumber(int conditionID) override;
  // Empties the whole counter, every key.
  void ClearLocalData(int conditionID) override;
};
