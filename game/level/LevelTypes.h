#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the camps, the island map controller and the island behaviour.
void RegisterLevelTypes(engine::TypeRegistry& registry);
