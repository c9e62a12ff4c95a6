#pragma once

#include "game/tasks/ConditionBase.h"

// Goods gained, by goods id: Args[0] is the counter's key, Args[1] the required value.
class AccumulatedResGoldCondition : public Functions::Condition::ConditionBase {
 public:
  AccumulatedResGoldCondition() : ConditionBase(EmConditionType::AccumulatedGold) {}
  int GetCurrentNumber(int conditionID) override;
  int GetRequiredNumber(int conditionID) override;
  // Empties the whole counter, every key.
  void ClearLocalData(int conditionID) override;
};
