#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the settings classes, their value records and enumerations, so that the settings
// assets bind from data.
void RegisterConfigTypes(engine::TypeRegistry& registry);
