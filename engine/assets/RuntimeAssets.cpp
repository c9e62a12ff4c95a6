/*
 * Sweeps out owned objects that are no longer alive, and supplies a function-local static store,
 * hooked once to the lifecycle reset, when there is no current one.
 */
#include "engine/assets/RuntimeAssets.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"

namespace engine {

void RuntimeAssets::FreeDestroyed() {
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->IsAlive(); });
}

RuntimeAssets& RuntimeAssets::InUse() {
  if (RuntimeAssets* current = Current()) return *current;
  static RuntimeAssets fallback;
  static const bool hooked = Lifecycle::OnReset([] { fallback.objects_.clear(); });
  (void)hooked;
  return fallback;
}

}  // namespace engine
