/*
 * Reads progress from the profile's killed-units counter, where a unit never counted gives 0.
 */
#include "game/tasks/AccumulatedKillCondition.h"

int AccumulatedKillCondition::GetCurrentNumber(int conditionID) {
  return Count(Profile().accumulatedKillUnits(), Arg(*Row(conditionID), 0));
}

int AccumulatedKillCondition::GetRequiredNumber(int conditionID) {
  return Arg(*Row(conditionID), 1);
}

// Conditions on other unit keys lose their progress too, since they share this dictionary.
void AccumulatedKillCondition::ClearLocalData(int /*conditionID*/) {
  Profile().accumulatedKillUnits().Clear();
}
