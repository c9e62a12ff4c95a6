#pragma once
// A living unit of the losing camp after the battle: it stands until it dies or goes.

#include "game/battle/UnitStateBase.h"

namespace EasyBattleSystem {

class UnitStateSettleFailed : public UnitStateBase {
 public:
  // Status Idle.
  void OnEnter(UnitFsm& fsm) override;
};

}  // namespace EasyBattleSystem
