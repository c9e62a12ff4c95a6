#include "game/shell/GamePlay.h"

#include "engine/test/OnReset.h"

std::unique_ptr<GamePlay> GamePlay::instance;

GamePlay& GamePlay::Instance() {
  if (!instance) {
    static const bool resetRegistered = [] {
      engine::test::OnReset([] { ResetInstanceForTesting(); });
      return true;
    }();
    (void)resetRegistered;
    instance = std::make_unique<GamePlay>();
  }
  return *instance;
}

void GamePlay::ResetInstanceForTesting() { instance.reset(); }
