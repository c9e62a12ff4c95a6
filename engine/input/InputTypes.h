#pragma once

namespace engine {

class TypeRegistry;

// The touch phase and key enumerations and the screen-depth and finger-filter structs.
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace engine
