#include "game/shell/BundleLoadPipeline.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"

engine::Task<engine::Ref<engine::Object>> BundleLoadPipeline::InternalLoadAsset(std::string address, AssetType type,
                                                                                engine::CancellationToken ctk) {
  (void)ctk;
  engine::Ref<engine::Prefab> prefab = co_await engine::AssetStore::Current().LoadAsync<engine::Prefab>(address);
  co_return type.from(engine::Ref<engine::Object>(prefab));
}
