#pragma once
// Starts the asset-system loader and raises GameClient::isBattleLauncherDone at once: the
// launch never waits for the asset system; the loader's completion only marks it again.

#include "engine/core/Ref.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/tasks/Task.h"
#include "game/shell/GameEngineLoaderStartup.h"

class BattleComponent : public engine::FrameworkComponent {
 public:
  // The loader found under this component's object.
  engine::Ref<GameEngineLoaderStartup> _gameEngineLoaderStartup;

  // The loader's completion handler.
  void OnLoaderStarUp();

 protected:
  // Finds the loader (inactive ones included), listens to its completion, activates it and
  // marks the launcher done.
  void Start() override;

 private:
  engine::Task<> OnInitialized();
};
