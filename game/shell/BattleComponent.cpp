/*
 * Finds the loader below this object, subscribes to it and switches it on, then raises the
 * launcher flag in the same Start call whether or not a loader was found. A later completion
 * passes through OnLoaderStarUp to OnInitialized, which only sets that flag again.
 */
#include "game/shell/BattleComponent.h"

#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/GameClient.h"

void BattleComponent::Start() {
  _gameEngineLoaderStartup = GetComponentInChildren<GameEngineLoaderStartup>(true);
  if (_gameEngineLoaderStartup) {
    // The handler is added before the object is activated, so a completion raised during
    // activation is not missed.
    _gameEngineLoaderStartup->completed.Add({this, &BattleComponent::OnLoaderStarUp});
    _gameEngineLoaderStartup->GetSceneObject().SetActive(true);
  } else {
    // The launch goes on without the asset system rather than waiting for it for ever.
    engine::Debug::LogError("BattleComponent: no GameEngineLoaderStartup under '" + GetSceneObject().Name() + "'");
  }
  GameClient::isBattleLauncherDone = true;
}

void BattleComponent::OnLoaderStarUp() {
  OnInitialized().Forget();
}

engine::Task<> BattleComponent::OnInitialized() {
  GameClient::isBattleLauncherDone = true;
  co_return;
}
