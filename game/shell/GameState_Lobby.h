#pragma once
// The lobby: the level is set up for the next battle ("GameMain" is loaded on the first entry of
// the run only), the lobby dialogs open when the level is ready, the player drags units on the
// island, and the battle, lineup and dispatch buttons lead to their states.

#include "engine/core/Ref.h"
#include "engine/framework/FsmState.h"
#include "game/shell/GameStateKit.h"

class GamePlay;
class UIMainDialog;
class StateEventLevelReady;
class UIEventLobbyClickBattle;
class UIEventLobbyClickLineup;
class UIEventLobbyClickDispatch;
class LobbyDisableDrayEvent;
class LobbyDrayUnitEvent;

class GameState_Lobby : public engine::fsm::FsmState<GamePlay> {
 public:
  // Real seconds between the run's first level-ready and the hidden platform splash.
  static constexpr float SplashDelay = 0.5f;

  // The level is ready and the lobby dialogs are open.
  bool isLevelMgrReady = false;
  // The battle button was pressed (kept until the level is ready).
  bool isLobbyClickBattle = false;
  // The first level-ready of the run has been handled; never cleared.
  bool isFinishLoading = false;
  // The lobby's main dialog; unset when it could not be shown.
  engine::Ref<UIMainDialog> uiMainDialog;
  // Lobby unit dragging is on; not reset on entry.
  bool allowDray = true;

  engine::fsm::Fsm<GamePlay>* m_fsm = nullptr;

  void OnLobbyOpenReadyEventHandler(const StateEventLevelReady& e);
  void OnUIClickBattleEventHandler(const UIEventLobbyClickBattle& e);
  void OnUIClickLineupEventHandler(const UIEventLobbyClickLineup& e);
  void OnUIClickDispatchEventHandler(const UIEventLobbyClickDispatch& e);
  void LobbyDisableDray(const LobbyDisableDrayEvent& e);
  void LobbyDrayUnit(const LobbyDrayUnitEvent& e);

  // The lobby camera move, then the lobby dialogs.
  void EnterMainSceneSuccess();
  // Shows UIMainDialog and UIBattleDialog unless the main dialog is showing, then refreshes its
  // red dot and slides its button panels in.
  void OpenLobbyUI();

 protected:
  void OnEnter(engine::fsm::Fsm<GamePlay>& fsm) override;
  void OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool isShutdown) override;

 private:
  // A unit picked in the lobby goes back and the drag ends before the lobby is left.
  void EndLobbyDrag();

  GameStateKit::LifeMark life_;
};
