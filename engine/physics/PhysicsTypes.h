#pragma once

namespace engine {

class TypeRegistry;

// Collider and the box, sphere and mesh colliders.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
