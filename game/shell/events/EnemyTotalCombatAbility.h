#pragma once
// The enemy units' total combat ability, after loading them.

class EnemyTotalCombatAbility {
 public:
  explicit EnemyTotalCombatAbility(int totalCombatAbilityValue) : totalCombatAbility(totalCombatAbilityValue) {}

  int totalCombatAbility = 0;
};
