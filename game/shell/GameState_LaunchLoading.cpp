/*
 * Marks loading as finished on entry, so the first update changes to the lobby; the change is left
 * to OnUpdate, outside the entry hook.
 */
#include "game/shell/GameState_LaunchLoading.h"

#include "game/shell/GamePlay.h"
#include "game/shell/GameState_Lobby.h"

void GameState_LaunchLoading::OnEnter(engine::fsm::Fsm<GamePlay>& fsm) {
  m_fsm = &fsm;
  finishLoading = true;
}

void GameState_LaunchLoading::OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float, float) {
  if (finishLoading) ChangeState<GameState_Lobby>(fsm);
}

void GameState_LaunchLoading::OnLeave(engine::fsm::Fsm<GamePlay>&, bool) { finishLoading = false; }
