#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the camps, the level managers, the island behaviour and the battle's HP and rage bars.
void RegisterLevelTypes(engine::TypeRegistry& registry);
