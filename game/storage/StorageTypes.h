#pragma once

#include "engine/core/TypeRegistry.h"

// Registers the profile component.
void RegisterStorageTypes(engine::TypeRegistry& registry);
