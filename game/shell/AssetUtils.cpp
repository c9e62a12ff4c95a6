#include "game/shell/AssetUtils.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/NoEngine.h"
#include "engine/log/Debug.h"

std::optional<std::string> AssetUtils::XLoadTextAsset(std::string_view address) {
  std::optional<std::string> text;
  if (engine::AssetStore* store = engine::AssetStore::Current()) {
    text = store->LoadText(address);
  } else {
    engine::RefuseWithoutEngine("assets", "AssetUtils::XLoadTextAsset(\"" + std::string(address) + "\")",
                                "no asset is loaded");
  }
  if (!text) engine::Debug::Log(" 要加载的Text资源 不存在， please 检查路径 " + std::string(address) + " 是否正确");
  return text;
}
