/*
 * Puts a losing unit's agent in status Idle, requesting no animation of its own.
 */
#include "game/battle/UnitStateSettleFailed.h"

#include "game/battle/UnitAgent.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

void UnitStateSettleFailed::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Idle);
}

}  // namespace EasyBattleSystem
