#pragma once
// After a battle: the result dialog, the gold of the battle flown to the lobby, then back to the
// lobby, the level torn down on the way out. After a quit it returns at once, without a dialog.

#include "engine/framework/FsmState.h"

class GamePlay;
class StateEventSettlementFinish;

class GameState_Settlement : public engine::fsm::FsmState<GamePlay> {
 public:
  // The result shown.
  bool isWin = false;
  // The settlement may return to the lobby.
  bool isFinished = false;

  engine::fsm::Fsm<GamePlay>* m_fsm = nullptr;

  // Publishes UIEventGameVictory with the battle's gold (the coins the result paid), once.
  void OnSettlementFinishEventHandler(const StateEventSettlementFinish& e);
  // "BackToLobby" = true, then the lobby.
  void BackToLobby();

  // The gold the result paid: the battle's dropped coins, plus on a win the award of the level
  // just played (the current level once the last one is finished, else the one before it).
  static int SettlementGold(bool isWin);

 protected:
  void OnEnter(engine::fsm::Fsm<GamePlay>& fsm) override;
  void OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool isShutdown) override;
};
