/*
 * Waits for the back message and returns to the lobby, setting "BackToLobby" so that the lobby
 * enters without loading its scene again.
 */
#include "game/shell/GameState_Dispatch.h"

#include "game/shell/GamePlay.h"
#include "game/shell/GameStateKit.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/events/UIEventLobbyBack.h"

void GameState_Dispatch::OnEnter(engine::fsm::Fsm<GamePlay>& fsm) {
  m_fsm = &fsm;
  GameStateKit::Subscribe(this, &GameState_Dispatch::BackLobby);
}

void GameState_Dispatch::BackLobby(const UIEventLobbyBack&) {
  // A message handled after the state was left changes nothing.
  if (!m_fsm || m_fsm->CurrentState() != this) return;
  m_fsm->SetData("BackToLobby", true);
  ChangeState<GameState_Lobby>(*m_fsm);
}

void GameState_Dispatch::OnLeave(engine::fsm::Fsm<GamePlay>&, bool) {
  GameStateKit::Unsubscribe(this, &GameState_Dispatch::BackLobby);
}
