/*
 * Registers the scene's base types with a type registry: Component, the Behaviour and Transform
 * built on it, and the Space enum.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Space.h"
#include "engine/scene/Transform.h"

namespace engine {

void RegisterSceneTypes(TypeRegistry& registry) {
  registry.Component<Component>("Component");
  registry.Component<Behaviour>("Behaviour", [](TypeBuilder<Behaviour>& t) { t.Base<Component>(); });
  // Every scene object has its Transform; it is never added.
  if (TypeInfo* transform =
          registry.Component<Transform>("Transform", [](TypeBuilder<Transform>& t) { t.Base<Component>(); })) {
    // The type stays registered without a maker; the SceneObject constructor makes the Transform
    // itself.
    transform->create = nullptr;
  }
  registry.Enum<Space>("Space", {{"World", Space::World}, {"Self", Space::Self}});
}

}  // namespace engine
