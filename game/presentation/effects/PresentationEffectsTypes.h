#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the effect components and the path enumerations.
void RegisterPresentationEffectsTypes(engine::TypeRegistry& registry);
