/*
 * Takes the profile's level as progress and leaves the required number to ConditionBase's default.
 */
#include "game/tasks/CommonLevelCondition.h"

int CommonLevelCondition::GetCurrentNumber(int /*conditionID*/) {
  return Profile().level();
}
