#pragma once
// The lineup editor: the camera moves to the lineup view, the level's units leave the island
// (nothing is torn down), the player drags units while the editor allows it, and Back returns to
// the lobby.

#include "engine/core/Ref.h"
#include "engine/framework/FsmState.h"

class GamePlay;
class GameLevelModule;
class UIEventLobbyBack;
class DisableDrayEvent;

namespace Camkit::Cameras {
class CameraPerspective;
}

class GameState_EditLineup : public engine::fsm::FsmState<GamePlay> {
 public:
  // Unit dragging in the editor is on; not reset on entry.
  bool allowDrag = false;
  // The touch camera controller, off while the editor's camera move runs.
  engine::Ref<Camkit::Cameras::CameraPerspective> cameraPerspective;

  engine::fsm::Fsm<GamePlay>* m_fsm = nullptr;

  // GameClient::Level()'s level module; null when there is none.
  GameLevelModule* levelModule() const;

  void ModifyAllowDragValue(const DisableDrayEvent& e);
  // "BackToLobby" = true, then the lobby at once.
  void BackLobby(const UIEventLobbyBack& e);
  // The lineup view of the current level.
  void ChangeCameraPosition();

 protected:
  void OnEnter(engine::fsm::Fsm<GamePlay>& fsm) override;
  void OnUpdate(engine::fsm::Fsm<GamePlay>& fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(engine::fsm::Fsm<GamePlay>& fsm, bool isShutdown) override;
};
