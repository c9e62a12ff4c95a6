#include "game/shell/GamePlay.h"

#include "engine/core/Lifecycle.h"

std::unique_ptr<GamePlay> GamePlay::instance;

GamePlay& GamePlay::Instance() {
  if (!instance) {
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
