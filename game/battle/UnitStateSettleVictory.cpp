/*
 * Gives a winning unit status Victory and plays the matching animation, skipping whichever of
 * agent or model is absent.
 */
#include "game/battle/UnitStateSettleVictory.h"

#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

void UnitStateSettleVictory::OnEnter(UnitFsm& fsm) {
  UnitStateBase::OnEnter(fsm);
  if (Agent) Agent->ChangeUnitStatus(EmAliveStatus::Victory);
  if (UnitComponent* model = Player->ModelComponent().Get()) model->PlayAnimation(EmAnimatorParameters::Victory, 1.f);
}

}  // namespace EasyBattleSystem
