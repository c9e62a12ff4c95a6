#pragma once
// The machine's first state: hands over to the lobby on its first update.

#include "engine/framework/FsmState.h"

class GamePlay;

class GameState_LaunchLoading : public engine::fsm::FsmState<GamePlay> {
 public:
  // Set on entry, cleared on leave.
  bool finishLoading = false;

  engine::fsm::Fsm<GamePlay>* m_fsm = nullptr;

 protected:
  void OnEnter(engine::fsm::Fsm<GamePlay>& fsm) override;
  void OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool isShutdown) override;
};
