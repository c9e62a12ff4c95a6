/*
 * Takes the level straight from the profile, whatever the condition id.
 */
#include "game/tasks/ExpLvCondition.h"

int ExpLvCondition::GetCurrentNumber(int /*conditionID*/) {
  return Profile().expLv();
}
