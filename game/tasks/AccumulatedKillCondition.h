#pragma once

#include "game/tasks/ConditionBase.h"

// Enemy units killed, by unit key: Args[0] is the counter's key, Args[1] the required value.
class AccumulatedKillCondition : public Functions::Condition::ConditionBase {
 public:
  AccumulatedKillCondition() : ConditionBase(EmConditionType::AccumulatedKill) {}
  int GetCurrentNumber(int conditionID) override;
  int GetRequiredNumber(int conditionID) override;
  // Empties the whole counter, every key.
  void ClearLocalData(int conditionID) override;
};
