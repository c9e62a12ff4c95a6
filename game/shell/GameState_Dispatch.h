#pragma once
// The dispatch screen's state; nothing in the game opens it. Back returns to the lobby.

#include "engine/framework/FsmState.h"

class GamePlay;
class UIEventLobbyBack;

class GameState_Dispatch : public engine::fsm::FsmState<GamePlay> {
 public:
  engine::fsm::Fsm<GamePlay>* m_fsm = nullptr;

  // "BackToLobby" = true, then the lobby at once.
  void BackLobby(const UIEventLobbyBack& e);

 protected:
  void OnEnter(engine::fsm::Fsm<GamePlay>& fsm) override;
  void OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool isShutdown) override;
};
