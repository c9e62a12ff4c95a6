/*
 * Maps the Type of a condition's row to one shared kind object and lets that object answer. A
 * check or a required-number query loads the row by id, finds the kind in conditions and passes
 * the same id on. Initialization has to fill the map first: while it is empty, a positive id with
 * a row counts as unmet and requires 0.
 */
#include "game/tasks/ConditionManager.h"

#include "game/tasks/AccumulateAddUnitsCondition.h"
#include "game/tasks/AccumulatedKillCondition.h"
#include "game/tasks/AccumulatedResGoldCondition.h"
#include "game/tasks/CommonLevelCondition.h"
#include "game/tasks/ExpLvCondition.h"

namespace Functions::Condition {

void ConditionManager::Initialization() {
  // Without this, a second run would keep the old objects, because emplace does not replace an
  // existing key.
  conditions.clear();
  RegisterCondition(std::make_shared<CommonLevelCondition>());
  RegisterCondition(std::make_shared<AccumulatedKillCondition>());
  RegisterCondition(std::make_shared<AccumulatedResGoldCondition>());
  RegisterCondition(std::make_shared<ExpLvCondition>());
  RegisterCondition(std::make_shared<AccumulateAddUnitsCondition>());
}

void ConditionManager::RegisterCondition(std::shared_ptr<ConditionBase> condition) {
  if (!condition) return;
  // Read before the pointer is moved into the map.
  const EmConditionType type = condition->emType;
  conditions.emplace(type, std::move(condition));
}

bool ConditionManager::CheckCondition(int conditionID) {
  // Settled before the lookup, since Row throws for an id that has no row.
  if (conditionID == 0) return true;
  if (conditionID < 0) return false;
  const auto kind = GetConditionBase(conditionID);
  return kind != nullptr && kind->IsSatisfied(conditionID);
}

int ConditionManager::GetRequiredNum(int conditionID) {
  const auto kind = GetConditionBase(conditionID);
  return kind ? kind->GetRequiredNumber(conditionID) : 0;
}

std::shared_ptr<ConditionBase> ConditionManager::GetConditionBase(int conditionID) {
  const auto row = ConditionBase::Row(conditionID);
  auto it = conditions.find(static_cast<EmConditionType>(row->Type));
  return it == conditions.end() ? nullptr : it->second;
}

// The required value comes first in the parameters but stands on the right: Compare(10, 12,
// GreaterThan) tests 12 > 10 and is true.
bool ConditionManager::Compare(int requiredNum, int compareNum, EmOperator op) {
  switch (op) {
    case EmOperator::EqualTo:
      return compareNum == requiredNum;
    case EmOperator::NotEqualTo:
      return compareNum != requiredNum;
    case EmOperator::GreaterThan:
      return compareNum > requiredNum;
    case EmOperator::GreaterThanOrEqual:
      return compareNum >= requiredNum;
    case EmOperator::LessThan:
      return compareNum < requiredNum;
    case EmOperator::LessThanOrEqual:
      return compareNum <= requiredNum;
  }
  return false;
}

}  // namespace Functions::Condition
