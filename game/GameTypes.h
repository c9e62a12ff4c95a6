#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the types of the game's folders.
void RegisterGameTypes(engine::TypeRegistry& registry);

// Hands the game's start-up hooks (the debug options' registration with the panel) to the
// current engine, which runs them once, after its first scene load. The app calls it before
// booting.
void RegisterGameStartupHooks();
