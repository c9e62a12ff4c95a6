/*
 * Reads progress from the profile's gained-goods counter, where an id never counted gives 0.
 */
#include "game/tasks/AccumulatedResGoldCondition.h"

int AccumulatedResGoldCondition::GetCurrentNumber(int conditionID) {
  return Count(Profile().accumulatedGetRes(), Arg(*Row(conditionID), 0));
}

int AccumulatedResGoldCondition::GetRequiredNumber(int conditionID) {
  return Arg(*Row(conditionID), 1);
}

// Resets progress for all goods ids, not just the one this condition names.
void AccumulatedResGoldCondition::ClearLocalData(int /*conditionID*/) {
  Profile().accumulatedGetRes().Clear();
}
