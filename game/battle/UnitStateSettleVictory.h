#pragma once
// A living unit of the winning camp after the battle: the victory pose until it dies or goes.

#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateSettleVictory : public UnitStateBase {
 public:
  // Status Victory; the model's trigger Victory.
  void OnEnter(UnitFsm& fsm) override;
};

}  // namespace EasyBattleSystem
