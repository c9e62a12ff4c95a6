/*
 * Loads the prefab at an address from the current asset store and lets the requested type convert
 * it from a plain object reference. The address is taken by value, so the coroutine owns it while
 * it waits for the load.
 */
#include "game/shell/BundleLoadPipeline.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"

engine::Task<engine::Ref<engine::Object>> BundleLoadPipeline::InternalLoadAsset(std::string address, AssetType type,
                                                                                engine::CancellationToken ctk) {
  (void)ctk;
  engine::AssetStore* store = engine::AssetStore::Current();
  if (!store) throw engine::AssetLoadError("Asset '" + address + "' could not be loaded: no engine is running");
  engine::Ref<engine::Prefab> prefab = co_await store->LoadAsync<engine::Prefab>(address);
  co_return type.from(engine::Ref<engine::Object>(prefab));
}
