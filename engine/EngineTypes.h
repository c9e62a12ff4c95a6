#pragma once

#include "engine/core/TypeRegistry.h"

namespace engine {

// Registers the types of every engine folder (the app and the test mains call it once).
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
