#pragma once
// One kind of progress value of the conditions. A kind reads its current value from the profile
// and its required value from the condition's row, afresh at every call; it keeps no state.

#include <cstddef>
#include <memory>

#include "game/config/ConfCondition.h"
#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageUserInfo.h"
#include "game/tasks/EmConditionType.h"

namespace Functions::Condition {

class ConditionBase {
 public:
  explicit ConditionBase(EmConditionType type) : emType(type) {}
  virtual ~ConditionBase() = default;

  EmConditionType emType;

  virtual int GetCurrentNumber(int conditionID);
  // The row's operator applied to the current and the required value; an unknown operator is false.
  virtual bool IsSatisfied(int conditionID);
  // Args[0] of the row.
  virtual int GetRequiredNumber(int conditionID);
  virtual void UpdateCurrentNumber(int conditionID, int cur);
  virtual void ClearLocalData(int conditionID);

  // The ConfCondition row of the id; MissingConfRowError when there is none.
  static std::shared_ptr<const CsvConfigeData::ConfCondition> Row(int conditionID);
  // Args[index] of the row; std::out_of_range naming the row when it has fewer.
  static int Arg(const CsvConfigeData::ConfCondition& row, std::size_t index);
  // The profile (GameClient::User() must be set and loaded).
  static LocalStorage::StorageUserInfo& Profile();
  // The counter's value at the key; 0 when absent.
  static int Count(const LocalStorage::StorageDictionary<int, int>& counter, int key);
};

}  // namespace Functions::Condition
