/*
 * Sets the level up for the lobby, opens the panels once the level reports ready, and leads on to
 * the battle, the lineup editor or the dispatch state. Entry loads the scene unless "BackToLobby"
 * is true; the ready message then moves the camera and shows the UI, the first time after a splash
 * delay. Lineup and dispatch clicks change state at once, while a battle click waits in a flag
 * until OnUpdate also sees the level ready. OnLeave ends a running drag before it unsubscribes.
 */
#include "game/shell/GameState_Lobby.h"

#include <memory>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/tween/TweenApi.h"
#include "game/barracks/DragManager.h"
#include "game/battle/UIBattleDialog.h"
#include "game/config/CameraConfig.h"
#include "game/level/GameLevelModule.h"
#include "game/lobby/UIMainDialog.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/DialogUtil.h"
#include "game/shell/GameClient.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameState_Battle.h"
#include "game/shell/GameState_Dispatch.h"
#include "game/shell/GameState_EditLineup.h"
#include "game/shell/PlatformAPI.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "game/shell/events/LobbyDrayUnitEvent.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "game/shell/events/UIEventLobbyClickBattle.h"
#include "game/shell/events/UIEventLobbyClickDispatch.h"
#include "game/shell/events/UIEventLobbyClickLineup.h"

namespace {

constexpr const char* kWho = "GameState_Lobby";

// The level is set up for the lobby.
void EnterLobbyLevel() {
  if (GameLevelModule* module = GameStateKit::LevelModule(kWho)) module->OnEnterLobby();
}

}  // namespace

void GameState_Lobby::OnEnter(engine::fsm::Fsm<GamePlay>& fsm) {
  m_fsm = &fsm;
  // Both flags are cleared, so neither a ready level nor a click of an earlier visit can start a
  // battle in this one.
  isLevelMgrReady = false;
  isLobbyClickBattle = false;
  // Unset and false both load the scene; only true skips it.
  const bool loadScene = !fsm.GetData<bool>("BackToLobby").value_or(false);
  // Subscribed before the level is set up below, so a ready message sent during that set-up is
  // received.
  GameStateKit::Subscribe(this, &GameState_Lobby::OnLobbyOpenReadyEventHandler);
  GameStateKit::Subscribe(this, &GameState_Lobby::OnUIClickBattleEventHandler);
  GameStateKit::Subscribe(this, &GameState_Lobby::OnUIClickLineupEventHandler);
  GameStateKit::Subscribe(this, &GameState_Lobby::OnUIClickDispatchEventHandler);
  GameStateKit::Subscribe(this, &GameState_Lobby::LobbyDisableDray);
  GameStateKit::Subscribe(this, &GameState_Lobby::LobbyDrayUnit);
  if (loadScene) {
    if (engine::Ref<SceneComponent> scene = GameClient::Scene()) {
      scene->EnterSceneMain(&EnterLobbyLevel);
    } else {
      engine::Debug::LogError("GameState_Lobby: GameClient.Scene is not set; GameMain is not loaded");
      EnterLobbyLevel();
    }
  } else {
    EnterLobbyLevel();
  }
  GameStateKit::Guarded([] { MusicListener::PlayMainSceneBackGround(); });
}

void GameState_Lobby::OnLobbyOpenReadyEventHandler(const StateEventLevelReady&) {
  // The flag is not cleared on entry, so later visits skip the splash delay.
  if (isFinishLoading) {
    EnterMainSceneSuccess();
    isLevelMgrReady = true;
    return;
  }
  isFinishLoading = true;
  const std::weak_ptr<const char> alive = life_.Watch();
  engine::tween::CallAfter(
      SplashDelay,
      [this, alive] {
        // The callback holds a bare this; the weak mark tells whether the state still exists when
        // the delay ends.
        if (alive.expired()) return;
        // Guarded, so that a failing platform call does not keep the lobby from opening.
        GameStateKit::Guarded([] { AppSdk::PlatformAPI::PlatformAPI::API()->HidePlatformSplash(); });
        EnterMainSceneSuccess();
        isLevelMgrReady = true;
      },
      engine::TimeBase::Unscaled);
}

void GameState_Lobby::EnterMainSceneSuccess() {
  if (const CameraConfig* config = CameraConfig::Instance()) {
    const int rows = MapGridManager::Instance().TotalMapGridValidRow();
    GameStateKit::PlayCamera(kWho, config->GetLobbyInfo(rows), config->TransitionDuration);
  } else {
    engine::Debug::LogError("GameState_Lobby: no CameraConfig; the camera does not move");
  }
  OpenLobbyUI();
}

void GameState_Lobby::OpenLobbyUI() {
  using Com::Qarn::Dialogs::DialogShowOption;
  using Com::Qarn::Dialogs::DialogUtil;
  // The main dialog stands for both: while it is showing, neither is opened again and the handle
  // from the earlier call is used.
  if (!DialogUtil::IsDialogShowing<UIMainDialog>()) {
    uiMainDialog = DialogUtil::ShowDialog<UIMainDialog>(DialogShowOption::kToast);
    DialogUtil::ShowDialog<UIBattleDialog>(DialogShowOption::kToast);
  }
  if (UIMainDialog* dialog = uiMainDialog.Get()) {
    dialog->FlushRedPoint();
    dialog->PlayBtnCanvasAnim(true);
  }
}

// Only noted, since the level may not be ready yet: a click during the splash delay takes effect
// in an update after it.
void GameState_Lobby::OnUIClickBattleEventHandler(const UIEventLobbyClickBattle&) { isLobbyClickBattle = true; }

void GameState_Lobby::OnUIClickLineupEventHandler(const UIEventLobbyClickLineup&) {
  if (!m_fsm || m_fsm->CurrentState() != this) return;
  ChangeState<GameState_EditLineup>(*m_fsm);
}

void GameState_Lobby::OnUIClickDispatchEventHandler(const UIEventLobbyClickDispatch&) {
  // Once one click has changed the state, a second one handled later must not change it again from
  // here.
  if (!m_fsm || m_fsm->CurrentState() != this) return;
  ChangeState<GameState_Dispatch>(*m_fsm);
}

void GameState_Lobby::LobbyDisableDray(const LobbyDisableDrayEvent& e) { allowDray = e.allowDrag; }

void GameState_Lobby::LobbyDrayUnit(const LobbyDrayUnitEvent& e) {
  engine::Ref<CameraComponent> camera = GameClient::Camera();
  engine::Ref<Camkit::Cameras::CameraPerspective> controller =
      camera ? camera->CameraPerspective() : engine::Ref<Camkit::Cameras::CameraPerspective>();
  if (!controller) {
    engine::Debug::LogWarning("GameState_Lobby: no touch camera controller to hold still during a drag");
    return;
  }
  // True holds the camera still during a drag, false lets it move again.
  controller->SetDisableMoves(e.isLobbyDrayUnit);
}

void GameState_Lobby::OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float, float) {
  if (allowDray) DragManager::DragUnitLobby();
  // If the drag call has already led to another state, a pending battle click must not start a
  // further change.
  if (fsm.CurrentState() != this) return;
  if (isLevelMgrReady && isLobbyClickBattle) ChangeState<GameState_Battle>(fsm);
}

void GameState_Lobby::EndLobbyDrag() {
  if (!DragManager::currentDrayUnitView.IsSet()) return;
  if (DragManager::isDragging) DragManager::ChangeDrayUnit(nullptr);
  // OnLeave calls this while LobbyDrayUnit is still subscribed, so the message gives the camera
  // its movement back.
  GameStateKit::Publish(LobbyDrayUnitEvent(false));
  DragManager::Clean();
}

void GameState_Lobby::OnLeave(engine::fsm::Fsm<GamePlay>&, bool isShutdown) {
  // Guarded, so that the subscriptions are dropped even when ending the drag throws.
  GameStateKit::Guarded([this] { EndLobbyDrag(); });
  GameStateKit::Unsubscribe(this, &GameState_Lobby::OnLobbyOpenReadyEventHandler);
  GameStateKit::Unsubscribe(this, &GameState_Lobby::OnUIClickBattleEventHandler);
  GameStateKit::Unsubscribe(this, &GameState_Lobby::OnUIClickLineupEventHandler);
  GameStateKit::Unsubscribe(this, &GameState_Lobby::OnUIClickDispatchEventHandler);
  GameStateKit::Unsubscribe(this, &GameState_Lobby::LobbyDisableDray);
  GameStateKit::Unsubscribe(this, &GameState_Lobby::LobbyDrayUnit);
  // The panels slide out for a battle or the editor, not when the game shuts down.
  if (isShutdown) return;
  if (UIMainDialog* dialog = uiMainDialog.Get()) dialog->PlayBtnCanvasAnim(false);
}
