#pragma once

namespace engine {

class TypeRegistry;

// Animator (fields "controller", "speed") and the parameter kinds.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
