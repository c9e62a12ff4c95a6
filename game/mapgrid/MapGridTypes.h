#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the tile view, its edit states and the map-edit controller.
void RegisterMapGridTypes(engine::TypeRegistry& registry);
