#pragma once
// The asset-bundle manager as the asset-system loader drives it: its switches and its
// asynchronous version initialisation. AssetStoreBundleManager is the engine's asset store.

#include "engine/assets/AssetStore.h"
#include "engine/tasks/Task.h"

class IAssetBundleManager {
 public:
  virtual ~IAssetBundleManager() = default;
  virtual void SetLoggable(bool on) = 0;
  virtual void SetVerifyMode(engine::AssetVerifyMode mode) = 0;
  virtual void SetAutoUpdate(bool on) = 0;
  // Reads the version file and indexes the bundles; the result tells whether it was usable.
  virtual engine::Task<bool> InitializeAsync() = 0;
};

// Forwards to engine::AssetStore::Current().
class AssetStoreBundleManager final : public IAssetBundleManager {
 public:
  void SetLoggable(bool on) override { engine::AssetStore::Current().SetLoggable(on); }
  void SetVerifyMode(engine::AssetVerifyMode mode) override { engine::AssetStore::Current().SetVerifyMode(mode); }
  void SetAutoUpdate(bool on) override { engine::AssetStore::Current().SetAutoUpdate(on); }
  engine::Task<bool> InitializeAsync() override { return engine::AssetStore::Current().InitializeAsync(); }
};
