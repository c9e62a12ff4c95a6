#include "engine/assets/RuntimeAssets.h"

#include <algorithm>

namespace engine {

namespace {
RuntimeAssets* g_current = nullptr;
}

void RuntimeAssets::FreeDestroyed() {
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->IsAlive(); });
}

RuntimeAssets& RuntimeAssets::Current() {
  static RuntimeAssets fallback;
  return g_current ? *g_current : fallback;
}

void RuntimeAssets::SetCurrent(RuntimeAssets* assets) {
  g_current = assets;
}

}  // namespace engine
