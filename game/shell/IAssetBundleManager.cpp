/*
 * Calls go to the engine's current asset store, looked up anew each time, so no pointer to it is
 * kept.
 */
#include "game/shell/IAssetBundleManager.h"

#include <string>

#include "engine/core/NoEngine.h"

namespace {
// A coroutine, so a caller without a store still gets a task it can await.
engine::Task<bool> NotInitialized() {
  co_return false;
}
}  // namespace

engine::AssetStore* AssetStoreBundleManager::Store(std::string_view call) {
  engine::AssetStore* store = engine::AssetStore::Current();
  if (!store) {
    engine::RefuseWithoutEngine("assets", "AssetStoreBundleManager::" + std::string(call),
                                "the asset bundles are not touched");
  }
  return store;
}

engine::Task<bool> AssetStoreBundleManager::InitializeAsync() {
  if (engine::AssetStore* store = Store("InitializeAsync")) return store->InitializeAsync();
  return NotInitialized();
}
