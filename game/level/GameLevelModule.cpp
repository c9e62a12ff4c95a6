#include "game/level/GameLevelModule.h"

void GameLevelModule::Initialization() {
  if (isInit) return;
  isInit = true;
}

// Both ticks walk the level managers, which are not registered with the module yet.
void GameLevelModule::Update() {}

void GameLevelModule::LateUpdate() {}
