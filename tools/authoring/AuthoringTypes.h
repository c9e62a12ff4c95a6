#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the components of the authoring tools (hex test, art scripts, timeline player).
void RegisterAuthoringTypes(engine::TypeRegistry& registry);
