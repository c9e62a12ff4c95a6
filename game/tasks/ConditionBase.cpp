/*
 * Decides whether a configured condition is met and gives the concrete conditions their shared
 * helpers. IsSatisfied fetches the row, asks the virtual methods for the required and the current
 * number and compares them by the row's operator, so a subclass only has to supply the numbers. A
 * missing row or argument throws instead of counting as not met.
 */
#include "game/tasks/ConditionBase.h"

#include <stdexcept>
#include <string>

#include "game/config/MissingConfRowError.h"
#include "game/tasks/ConditionManager.h"
#include "game/tasks/EmOperator.h"
#include "game/tasks/TaskContext.h"

namespace Functions::Condition {

int ConditionBase::GetCurrentNumber(int /*conditionID*/) {
  return 0;
}

bool ConditionBase::IsSatisfied(int conditionID) {
  const auto row = Row(conditionID);
  const int required = GetRequiredNumber(conditionID);
  const int current = GetCurrentNumber(conditionID);
  // The required number goes first; swapping the two would turn an ordering comparison round.
  return ConditionManager::Compare(required, current, static_cast<EmOperator>(row->Operator));
}

int ConditionBase::GetRequiredNumber(int conditionID) {
  // Conditions that keep a counter key in Args[0] override this to read Args[1]. The temporary row
  // pointer lives until the statement ends, long enough for Arg to return its int.
  return Arg(*Row(conditionID), 0);
}

void ConditionBase::UpdateCurrentNumber(int /*conditionID*/, int /*cur*/) {}

void ConditionBase::ClearLocalData(int /*conditionID*/) {}

std::shared_ptr<const CsvConfigeData::ConfCondition> ConditionBase::Row(int conditionID) {
  auto row = CsvConfigeData::ConfCondition::Get(conditionID);
  if (!row) throw MissingConfRowError(CsvConfigeData::ConfCondition::TypeName, conditionID);
  return row;
}

int ConditionBase::Arg(const CsvConfigeData::ConfCondition& row, std::size_t index) {
  if (index >= row.Args.size())
    throw std::out_of_range(std::string(CsvConfigeData::ConfCondition::TypeName) + " row " + std::to_string(row.ID) +
                            " has no Args[" + std::to_string(index) + "]");
  return row.Args[index];
}

LocalStorage::StorageUserInfo& ConditionBase::Profile() {
  // Gives the live profile, not a copy, so clearing a counter through it changes the stored data.
  // The profile must have been opened before.
  return *TaskContext::User().UserInfo;
}

int ConditionBase::Count(const LocalStorage::StorageDictionary<int, int>& counter, int key) {
  // Stays 0 when the key has no entry, so progress that has not begun is not an error.
  int value = 0;
  counter.TryGetValue(key, value);
  return value;
}

}  // namespace Functions::Condition
