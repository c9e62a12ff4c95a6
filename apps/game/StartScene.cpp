#include "apps/game/StartScene.h"

#include "engine/scene/Scenes.h"

namespace game_app {

namespace {
// The start scene holds nothing yet.
void BuildStartScene() {}
}  // namespace

void RegisterStartScene() {
  engine::Scenes::Register(kStartSceneName, 0, BuildStartScene);
}

}  // namespace game_app
