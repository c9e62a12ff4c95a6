#pragma once
// The registry of condition kinds: one object per progress value. Tells a condition's current and
// required value and whether it is met.

#include <map>
#include <memory>

#include "game/shell/LazySingleton.h"
#include "game/tasks/ConditionBase.h"
#include "game/tasks/EmConditionType.h"
#include "game/tasks/EmOperator.h"

namespace Functions::Condition {

class ConditionManager : public LazySingleton<ConditionManager> {
 public:
  // Shared with the tasks that use a kind, so a task never outlives its kind.
  std::map<EmConditionType, std::shared_ptr<ConditionBase>> conditions;

  // A new registry with the five kinds.
  void Initialization();
  // Keeps the first object registered for a type.
  void RegisterCondition(std::shared_ptr<ConditionBase> condition);
  // Id 0: true without a row; a negative id: false; else the row's kind decides (false for a type
  // without kind).
  bool CheckCondition(int conditionID);
  // 0 when the row's type has no kind.
  int GetRequiredNum(int conditionID);
  // The kind registered for the row's type; null when none.
  std::shared_ptr<ConditionBase> GetConditionBase(int conditionID);
  // compareNum (the current value) op requiredNum; false for an operator outside 0..5.
  static bool Compare(int requiredNum, int compareNum, EmOperator op);
};

}  // namespace Functions::Condition
