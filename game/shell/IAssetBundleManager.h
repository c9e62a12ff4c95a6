#pragma once
// The asset-bundle manager as the asset-system loader drives it: its switches and its
// asynchronous version initialisation. AssetStoreBundleManager is the engine's asset store.

#include <string_view>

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

// Forwards to engine::AssetStore::Current(). With no engine running the switches are refused and
// the initialisation completes with false (logged once).
class AssetStoreBundleManager final : public IAssetBundleManager {
 public:
  void SetLoggable(bool on) override {
    if (engine::AssetStore* store = Store("SetLoggable")) store->SetLoggable(on);
  }
  void SetVerifyMode(engine::AssetVerifyMode mode) override {
    if (engine::AssetStore* store = Store("SetVerifyMode")) store->SetVerifyMode(mode);
  }
  void SetAutoUpdate(bool on) override {
    if (engine::AssetStore* store = Store("SetAutoUpdate")) store->SetAutoUpdate(on);
  }
  engine::Task<bool> InitializeAsync() override;

 private:
  static engine::AssetStore* Store(std::string_view call);
};
