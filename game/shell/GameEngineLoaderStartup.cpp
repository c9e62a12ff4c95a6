#include "game/shell/GameEngineLoaderStartup.h"

#include "engine/scene/Scenes.h"
#include "engine/tasks/WithCancellation.h"
#include "game/shell/BattleSystemLauncher.h"

void GameEngineLoaderStartup::SetBundleManager(std::shared_ptr<IAssetBundleManager> manager) {
  if (manager) manager_ = std::move(manager);
}

void GameEngineLoaderStartup::Start() {
  StartRoutine(StartUp());
}

void GameEngineLoaderStartup::Update() {
  manager_->SetLoggable(loggable);
}

engine::Routine GameEngineLoaderStartup::StartUp() {
  // A failed copy ends the start-up here (the engine logs it): completed is never raised.
  BattleSystemLauncher::OnInitialize();
  engine::Scenes::KeepAcrossSceneLoads(GetSceneObject());
  // Held here: the manager outlives a replacement made while the initialisation runs.
  const std::shared_ptr<IAssetBundleManager> manager = manager_;
  manager->SetVerifyMode(verifyMode);
  manager->SetAutoUpdate(autoUpdate);
  // A failed initialisation is the manager's to report; the start-up goes on.
  co_await engine::WithCancellation(manager->InitializeAsync(), LifetimeToken());
  completed.Invoke();
}
