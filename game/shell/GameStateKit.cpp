/*
 * Looks up the scene's bus, the level module and the camera for the game states at the moment of
 * the call and keeps no copy of them. Absence gives null or, for the camera, a logged error, and
 * the calling state goes on.
 */
#include "game/shell/GameStateKit.h"

#include <string>

#include "engine/log/Debug.h"
#include "game/config/BattleSceneCameraInfo.h"
#include "game/level/GameLevelModule.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"

namespace GameStateKit {

SceneEventBus* Bus() {
  engine::Ref<EventBusObj> holder = EventBusObj::Instance();
  if (!holder) return nullptr;
  return holder->MyEventBus.Get();
}

GameLevelModule* LevelModule(std::string_view who) {
  GameLevelModule* module = GameLevelModule::Running();
  if (!module) engine::Debug::LogError(std::string(who) + ": GameClient.Level has no level module");
  return module;
}

void PlayCamera(std::string_view who, const BattleSceneCameraInfo& preset, float duration) {
  // A std::exception from the lookup or the move is logged here; another thrown type reaches the
  // caller.
  try {
    engine::Ref<CameraComponent> camera = GameClient::Camera();
    if (!camera) {
      engine::Debug::LogError(std::string(who) + ": GameClient.Camera is not set; the camera does not move");
      return;
    }
    camera->PlayCameraAnimation(preset, duration, {});
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string(who) + ": the camera does not move: " + error.what());
  }
}

}  // namespace GameStateKit
