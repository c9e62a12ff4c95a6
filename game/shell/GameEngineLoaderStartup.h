#pragma once
// Starts the asset-bundle manager once its scene object is activated (by BattleComponent): the
// hot-update copy, the manager's switches, its version initialisation, then `completed`. The
// manager's logging switch follows `loggable` every frame.

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Routine.h"
#include "game/shell/IAssetBundleManager.h"

class GameEngineLoaderStartup : public engine::Behaviour {
 public:
  bool loggable = false;
  bool autoUpdate = true;
  engine::AssetVerifyMode verifyMode = engine::AssetVerifyMode::Size;
  // Raised once, when the manager's initialisation has ended.
  engine::Event<> completed;

  // The manager this loader drives; the engine's asset store unless replaced before the start.
  IAssetBundleManager& BundleManager() const { return *manager_; }
  void SetBundleManager(std::shared_ptr<IAssetBundleManager> manager);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartUp();

  std::shared_ptr<IAssetBundleManager> manager_ = std::make_shared<AssetStoreBundleManager>();
};
