#pragma once

namespace engine {

class TypeRegistry;

// The Timing enum of the loop's continuation points.
void RegisterLoopTypes(TypeRegistry& registry);

}  // namespace engine
