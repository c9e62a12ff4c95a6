#pragma once
// The player's units' combat ability was summed again.

class PlayerTotalCombatAbility {
 public:
  explicit PlayerTotalCombatAbility(int totalCombatAbilityValue) : totalCombatAbility(totalCombatAbilityValue) {}

  int totalCombatAbility = 0;
};
