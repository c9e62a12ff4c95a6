/*
 * Registers UserComponent by name with the engine's type registry and declares FrameworkComponent
 * as its base.
 */
#include "game/storage/StorageTypes.h"

#include "game/storage/UserComponent.h"

void RegisterStorageTypes(engine::TypeRegistry& registry) {
  registry.Component<UserComponent>(
      "UserComponent", [](engine::TypeBuilder<UserComponent>& t) { t.Base<engine::FrameworkComponent>(); });
}
