#pragma once

#include "game/tasks/ConditionBase.h"

// The player's current level against Args[0].
class CommonLevelCondition : public Functions::Condition::ConditionBase {
 public:
  CommonLevelCondition() : ConditionBase(EmConditionType::PveLevel) {}
  int GetCurrentNumber(int conditionID) override;
};
