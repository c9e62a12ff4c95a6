/*
 * Switches the touch camera off on entry, moves the camera to the level's lineup view and puts the
 * level into lineup editing; updates then drive the drag while allowDrag is on. Back leaves for
 * the lobby, and OnLeave undoes what OnEnter did to the subscriptions and the touch camera.
 */
#include "game/shell/GameState_EditLineup.h"

#include "engine/log/Debug.h"
#include "game/barracks/DragManager.h"
#include "game/config/CameraConfig.h"
#include "game/level/GameLevelModule.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/GamePlay.h"
#include "game/shell/GameStateKit.h"
#include "game/shell/GameState_Lobby.h"
#include "game/shell/events/DisableDrayEvent.h"
#include "game/shell/events/UIEventLobbyBack.h"

namespace {
constexpr const char* kWho = "GameState_EditLineup";
}  // namespace

GameLevelModule* GameState_EditLineup::levelModule() const { return GameStateKit::LevelModule(kWho); }

void GameState_EditLineup::OnEnter(engine::fsm::Fsm<GamePlay>& fsm) {
  m_fsm = &fsm;
  engine::Ref<CameraComponent> camera = GameClient::Camera();
  // Fetched on each entry and kept, so that OnLeave switches on the same controller that was
  // switched off here.
  cameraPerspective = camera ? camera->CameraPerspective() : engine::Ref<Camkit::Cameras::CameraPerspective>();
  if (cameraPerspective)
    cameraPerspective->SetEnabled(false);
  else
    engine::Debug::LogError("GameState_EditLineup: no touch camera controller");
  ChangeCameraPosition();
  // Guarded, so a failing level does not keep the Back subscription below from being made.
  if (GameLevelModule* module = levelModule()) GameStateKit::Guarded([module] { module->EditLineup(); });
  GameStateKit::Subscribe(this, &GameState_EditLineup::BackLobby);
  GameStateKit::Subscribe(this, &GameState_EditLineup::ModifyAllowDragValue);
}

void GameState_EditLineup::ChangeCameraPosition() {
  const CameraConfig* config = CameraConfig::Instance();
  if (!config) {
    engine::Debug::LogError("GameState_EditLineup: no CameraConfig; the camera does not move");
    return;
  }
  const GameLevelModule* module = levelModule();
  // Without a level module the lineup view is looked up for level -1.
  const int level = module ? module->currentLevelId() : -1;
  GameStateKit::PlayCamera(kWho, config->GetLineUpInfo(level), config->TransitionDuration);
}

void GameState_EditLineup::ModifyAllowDragValue(const DisableDrayEvent& e) { allowDrag = e.allowDrag; }

void GameState_EditLineup::BackLobby(const UIEventLobbyBack&) {
  if (!m_fsm || m_fsm->CurrentState() != this) return;
  // The lobby's entry reads this key and then sets up the level without loading the scene.
  m_fsm->SetData("BackToLobby", true);
  ChangeState<GameState_Lobby>(*m_fsm);
}

void GameState_EditLineup::OnUpdate(engine::fsm::Fsm<GamePlay>&, float, float) {
  if (allowDrag) DragManager::DragUnit();
}

void GameState_EditLineup::OnLeave(engine::fsm::Fsm<GamePlay>&, bool) {
  GameStateKit::Unsubscribe(this, &GameState_EditLineup::BackLobby);
  GameStateKit::Unsubscribe(this, &GameState_EditLineup::ModifyAllowDragValue);
  // Done on a shutdown as well; the handle is empty when the entry found no controller.
  if (cameraPerspective) cameraPerspective->SetEnabled(true);
}
