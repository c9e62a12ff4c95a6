/*
 * Reads progress from the profile's gained-units counter, where a unit never counted gives 0.
 */
#include "game/tasks/AccumulateAddUnitsCondition.h"

int AccumulateAddUnitsCondition::GetCurrentNumber(int conditionID) {
  return Count(Profile().accumulatedGetUnits(), Arg(*Row(conditionID), 0));
}

int AccumulateAddUnitsCondition::GetRequiredNumber(int conditionID) {
  return Arg(*Row(conditionID), 1);
}

void AccumulateAddUnitsCondition::ClearLocalData(int /*conditionID*/) {
  // The id is ignored, so every condition on this counter starts again from 0.
  Profile().accumulatedGetUnits().Clear();
}
