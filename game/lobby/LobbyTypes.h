#pragma once

#include "engine/core/TypeRegistry.h"

// The lobby's component types: the main dialog and its card, coin, title and strip widgets.
void RegisterLobbyTypes(engine::TypeRegistry& registry);
