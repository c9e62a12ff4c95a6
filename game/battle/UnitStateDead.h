#pragma once
// A unit dying: status Dead, its cell freed and its machine destroyed, the model back to its pool,
// and in battle the death effect and sound.

#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateDead : public UnitStateBase {
 public:
  // Effects by kind and camp; soldiers' effects are lifted this far.
  static constexpr const char* FriendSoldierEffect = "Soldier_Die_B";
  static constexpr const char* EnemySoldierEffect = "Soldier_Die_R";
  static constexpr const char* BuildingEffect = "BuildingDestruction";
  static constexpr float SoldierEffectLift = 0.3f;

  // The kind's Type (Soldier 0, Camp 1, Hero 2).
  int emType = 0;

  void OnEnter(UnitFsm& fsm) override;
  // The death effect of the kind at the recorded death position; none for heroes.
  void GenUnitDieEffect();
};

}  // namespace EasyBattleSystem
