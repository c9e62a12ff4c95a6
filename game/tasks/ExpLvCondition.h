#pragma once

#include "game/tasks/ConditionBase.h"

// The player's experience level against Args[0].
class ExpLvCondition : public Functions::Condition::ConditionBase {
 public:
  ExpLvCondition() : ConditionBase(EmConditionType::ExpLv) {}
  int GetCurrentNumber(int conditionID) override;
};
