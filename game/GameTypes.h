#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the types of the game's folders.
void RegisterGameTypes(engine::TypeRegistry& registry);
