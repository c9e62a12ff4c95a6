/*
 * Supplies what a unit's states share: creating the set, binding each to its view and agent, and
 * reacting to death and battle end. OnInit must run first, since the other hooks use Player
 * without a check. OnEnter and OnLeave bracket the time a state listens to the view's events, so
 * only the current state answers them. Derived states call these base hooks before their own work.
 */
#include "game/battle/UnitStateBase.h"

#include "game/battle/UnitAgent.h"
#include "game/battle/UnitStateAttack.h"
#include "game/battle/UnitStateDead.h"
#include "game/battle/UnitStateIdle.h"
#include "game/battle/UnitStateRun.h"
#include "game/battle/UnitStateSettleFailed.h"
#include "game/battle/UnitStateSettleVictory.h"
#include "game/battle/UnitStateSkill.h"
#include "game/battle/UnitView.h"

namespace EasyBattleSystem {

std::vector<std::unique_ptr<engine::fsm::FsmState<UnitView>>> UnitStateBase::CreateStates() {
  std::vector<std::unique_ptr<engine::fsm::FsmState<UnitView>>> states;
  states.push_back(std::make_unique<UnitStateIdle>());
  states.push_back(std::make_unique<UnitStateRun>());
  states.push_back(std::make_unique<UnitStateAttack>());
  states.push_back(std::make_unique<UnitStateSkill>());
  states.push_back(std::make_unique<UnitStateDead>());
  states.push_back(std::make_unique<UnitStateSettleVictory>());
  states.push_back(std::make_unique<UnitStateSettleFailed>());
  return states;
}

void UnitStateBase::OnInit(UnitFsm& fsm) {
  m_fsm = &fsm;
  Player = &fsm.GetOwner();
  Agent = Player->Agent();
}

void UnitStateBase::OnEnter(UnitFsm& /*fsm*/) {
  // Each handler is bound through a pointer to a virtual method, so an override such as the attack
  // state's OnAnimationCallBack is the one that runs. OnLeave has to pass the same pairs to remove
  // them.
  Player->onUnitDie.Add({this, &UnitStateBase::OnUnitDie});
  Player->onAnimationFrameCall.Add({this, &UnitStateBase::OnAnimationCallBack});
  Player->onBattleEnd.Add({this, &UnitStateBase::OnBattleEnd});
  IsLeave = false;
}

void UnitStateBase::OnUpdate(UnitFsm& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void UnitStateBase::OnLeave(UnitFsm& /*fsm*/, bool /*isShutdown*/) {
  Player->onUnitDie.Remove({this, &UnitStateBase::OnUnitDie});
  Player->onAnimationFrameCall.Remove({this, &UnitStateBase::OnAnimationCallBack});
  Player->onBattleEnd.Remove({this, &UnitStateBase::OnBattleEnd});
  IsLeave = true;
}

void UnitStateBase::OnUnitDie() {
  // ChangeTo does nothing once the machine is destroyed, so a late event is harmless here.
  ChangeTo<UnitStateDead>();
}

void UnitStateBase::OnAnimationCallBack(std::string /*args*/) {}

void UnitStateBase::OnBattleEnd(bool isPlayerWin) {
  if (isPlayerWin)
    ChangeTo<UnitStateSettleVictory>();
  else
    ChangeTo<UnitStateSettleFailed>();
}

int UnitStateBase::KindType() const {
  // -1 matches none of Soldier 0, Camp 1 and Hero 2, so a unit without a kind falls through checks
  // by type.
  return Agent && Agent->BasicModel() ? Agent->BasicModel()->Type : -1;
}

}  // namespace EasyBattleSystem
