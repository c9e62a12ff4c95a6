#pragma once

namespace engine {

class TypeRegistry;

// Component, Behaviour, Transform and the Space enum.
void RegisterSceneTypes(TypeRegistry& registry);

}  // namespace engine
