/*
 * Creates the one GamePlay on first use and builds its main state machine on request. Instance()
 * makes the object, OnStart() hands six states to the state-machine component and starts the
 * first, and the destructor has that same component destroy the machine.
 */
#include "game/shell/GamePlay.h"

#include <utility>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/framework/FsmComponent.h"
#include "engine/log/Debug.h"
#include "game/shell/GameClient.h"
#include "game/shell/GameState_Battle.h"
#include "game/shell/GameState_Dispatch.h"
#include "game/shell/GameState_EditLineup.h"
#include "game/shell/GameState_LaunchLoading.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/GameState_Settlement.h"

std::unique_ptr<GamePlay> GamePlay::instance;

GamePlay& GamePlay::Instance() {
  if (!instance) {
    // The static local registers the reset hook once, so an instance made anew after a reset adds
    // no second hook.
    static const bool resetRegistered = [] {
      engine::Lifecycle::OnReset([] { ResetInstanceForTesting(); });
      return true;
    }();
    (void)resetRegistered;
    instance = std::make_unique<GamePlay>();
  }
  return *instance;
}

void GamePlay::ResetInstanceForTesting() { instance.reset(); }

GamePlay::~GamePlay() {
  if (m_fsm && fsmComponent_) fsmComponent_->DestroyFsm(m_fsm);
}

void GamePlay::OnStart() {
  // When the component is unset below, m_fsm stays unset too, so a later call can still build the
  // machine.
  if (m_fsm.IsSet()) return;
  engine::Ref<engine::FsmComponent> fsm = GameClient::Fsm();
  if (!fsm) {
    engine::Debug::LogError("GamePlay: GameClient.Fsm is not set; GameMainFsm is not built");
    return;
  }
  std::vector<std::unique_ptr<engine::fsm::FsmState<GamePlay>>> states;
  states.push_back(std::make_unique<GameState_LaunchLoading>());
  states.push_back(std::make_unique<GameState_Lobby>());
  states.push_back(std::make_unique<GameState_Battle>());
  states.push_back(std::make_unique<GameState_Settlement>());
  states.push_back(std::make_unique<GameState_EditLineup>());
  states.push_back(std::make_unique<GameState_Dispatch>());
  fsmComponent_ = fsm;
  m_fsm = fsm->CreateFsm<GamePlay>(FsmName, *this, std::move(states));
  // Started only after m_fsm is assigned, so Fsm() is already set while the first state enters.
  m_fsm->Start<GameState_LaunchLoading>();
}
