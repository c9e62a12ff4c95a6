/*
 * Fills the shared type registry behind a once flag, so repeated or concurrent calls add nothing
 * twice: engine types first, then the base library's, then the game's.
 */
#include "apps/game/TypeSetup.h"

#include <mutex>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game_app {

void RegisterTypesOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    Com::Qarn::AppBase::RegisterBaseLibTypes(registry);
    RegisterGameTypes(registry);
  });
}

}  // namespace game_app
