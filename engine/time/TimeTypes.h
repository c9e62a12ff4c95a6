#pragma once

namespace engine {

class TypeRegistry;

// The TimeBase enum.
void RegisterTimeTypes(TypeRegistry& registry);

}  // namespace engine
