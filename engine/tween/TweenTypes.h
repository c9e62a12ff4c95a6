#pragma once

namespace engine {

class TypeRegistry;

// Registers the tween enums (eases and loop types) for data files.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
